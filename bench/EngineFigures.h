#pragma once

#include <map>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <vector>

namespace fire::bench {

// What the engine itself needs, measured with its own tools on the same file, beside which a
// benchmark prints the program's time. The file must not be attached by the benchmark while
// they run (the engine is embedded and holds the file for one process at a time).
namespace EngineFigures {

// The statement's text with each named parameter replaced by its value as a literal, for
// isql-fb (the values are the benchmark's own).
QString withLiterals(QString sql, const QList<QPair<QString, QVariant>>& params);

// isql-fb runs each statement runs times, fetching at most rows rows of it (0: every row),
// all in one session; for each statement, the median of its elapsed times in ms after the
// first run (which reads the pages into the cache); with fetches, also each statement's page
// fetches in its last run.
std::vector<double> isqlMedians(const QString& file, const QStringList& statements, int rows,
                                int runs, std::vector<qint64>* fetches = nullptr);

// gstat -i on the table: the index entries (nodes) of each of its indexes, by index name.
std::map<QString, qint64> indexEntries(const QString& file, const QString& table);

// "12.3" with a ratio of program to engine beside it: "12.3 ms  isql 10.1 ms  1.2x".
QString beside(double programMs, double engineMs);

} // namespace EngineFigures

} // namespace fire::bench
