#pragma once

#include <functional>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace fire {
class Database;
}

namespace fire::test {

// The schema of a database as its system tables describe it: one text per object (table,
// view, column, constraint, index, procedure and parameter, function, trigger, generator,
// domain, exception), keyed by kind and name. Names the engine makes up for what a script
// left unnamed (INTEG_12, RDB$PRIMARY3, RDB$45) differ between two databases made in a
// different order, so such objects are keyed by what they are instead. Sources are compared
// with their blank runs folded into one blank.
class SchemaSnapshot {
public:
    static SchemaSnapshot read(Database& db);

    // One line per object that is missing, extra or different in actual, empty when equal.
    static QStringList differences(const SchemaSnapshot& expected, const SchemaSnapshot& actual);

    const QMap<QString, QString>& objects() const { return objects_; }

private:
    void add(const QString& key, const QString& description);

    QMap<QString, QString> objects_;
};

// Hands each row a SELECT reads to take, in one read transaction.
void forEachRow(Database& db, const QString& sql,
                const std::function<void(const QVariantList& row)>& take);

// The number of rows of every table of the database, by table name.
QMap<QString, qint64> tableRowCounts(Database& db);

// The rows of the named tables (every table when none is named), each row its values
// joined by "|", sorted, by table name.
QMap<QString, QStringList> tableRows(Database& db, const QStringList& tables = {});

// One line per row that is missing from or extra in actual, by table; empty when equal.
QStringList rowDifferences(const QMap<QString, QStringList>& expected,
                           const QMap<QString, QStringList>& actual);

} // namespace fire::test
