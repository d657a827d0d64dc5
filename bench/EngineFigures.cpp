/*
 * Obtains comparison figures by running the engine's command line tools as child processes and
 * picking numbers out of the text they print. withLiterals turns a parameterized statement into
 * plain text that isqlMedians can put into a script, and indexEntries reads index sizes in the
 * same way. Output without the expected figures raises a runtime_error that carries the tool's own
 * words, and beside sets the program's time against the engine's.
 */
#include "bench/EngineFigures.h"

#include <algorithm>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

namespace fire::bench::EngineFigures {

namespace {

// Quotes within text are doubled, so O'Neil becomes 'O''Neil'. Date-times are cut to whole
// seconds, 32 and 64 bit integers stay bare, and other types go through their text form in quotes.
QString literal(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QDateTime)
        return QLatin1Char('\'') +
               value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QLatin1Char('\'');
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Waits without a time limit, since a benchmark statement may run long. The exit code is not
// looked at: callers judge success by the text, which is why error output is appended to it.
QString run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, args);
    process.write(input);
    // Ends the tool's input, so that isql-fb leaves after the last statement instead of waiting
    // for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error(qPrintable(program + QStringLiteral(" did not finish")));
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

QString user()
{
    return qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
}

} // namespace

QString withLiterals(QString sql, const QList<QPair<QString, QVariant>>& params)
{
    // Longest names first, so that :TYPE1 never eats the start of :TYPE10.
    QList<QPair<QString, QVariant>> sorted = params;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [name, value] : sorted)
        sql.replace(QLatin1Char(':') + name, literal(value), Qt::CaseInsensitive);
    return sql;
}

// isql-fb prints its statistics in script order, so run i of statement s is figure s * runs + i.
// The reading of times and of fetches below both rest on this.
std::vector<double> isqlMedians(const QString& file, const QStringList& statements, int rows,
                                int runs, std::vector<qint64>* fetches)
{
    QByteArray script = "SET STATS ON;\nSET HEADING OFF;\n";
    script += "SET ROWCOUNT " + QByteArray::number(rows) + ";\n";
    // The terminator is added here, so the statements must come without one.
    for (const QString& sql : statements)
        for (int i = 0; i < runs; ++i)
            script += sql.toUtf8() + ";\n";
    QStringList args{QStringLiteral("-q"), QStringLiteral("-user"), user()};
    if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
        args << QStringLiteral("-password") << qEnvironmentVariable("ISC_PASSWORD");
    const QString output = run(QStringLiteral("isql-fb"), args << file, script);
    static const QRegularExpression elapsed(QStringLiteral("Elapsed time\\s*=\\s*([0-9.]+)"));
    std::vector<double> all;
    // isql-fb prints seconds; the medians are in milliseconds.
    for (auto it = elapsed.globalMatch(output); it.hasNext();)
        all.push_back(it.next().captured(1).toDouble() * 1000.0);
    // One missing figure would shift those after it to the wrong statement, so any other count is
    // refused before the list is indexed.
    if (all.size() != size_t(statements.size() * runs))
        throw std::runtime_error(qPrintable(QStringLiteral("isql-fb answered:\n") + output));
    std::vector<double> medians;
    for (qsizetype s = 0; s < statements.size(); ++s) {
        // With 5 runs, statement 1 owns figures 5 to 9 and keeps 6 to 9; index 2 of the four
        // sorted ones, the upper middle, is the median. A single run is kept although it is the
        // first.
        std::vector<double> warm(all.begin() + s * runs + (runs > 1 ? 1 : 0),
                                 all.begin() + (s + 1) * runs);
        std::sort(warm.begin(), warm.end());
        medians.push_back(warm[warm.size() / 2]);
    }
    if (fetches) {
        static const QRegularExpression fetched(QStringLiteral("Fetches\\s*=\\s*([0-9]+)"));
        std::vector<qint64> counted;
        for (auto it = fetched.globalMatch(output); it.hasNext();)
            counted.push_back(it.next().captured(1).toLongLong());
        fetches->clear();
        // Fetch counts are used only when there is one for each time; otherwise each statement
        // gets -1 rather than a number of another run.
        for (qsizetype s = 0; s < statements.size(); ++s)
            fetches->push_back(counted.size() == all.size() ? counted[size_t((s + 1) * runs - 1)]
                                                            : -1);
    }
    return medians;
}

std::map<QString, qint64> indexEntries(const QString& file, const QString& table)
{
    // Debian names the tool fbstat.
    QString gstat = QStandardPaths::findExecutable(QStringLiteral("gstat"));
    if (gstat.isEmpty())
        gstat = QStandardPaths::findExecutable(QStringLiteral("fbstat"));
    if (gstat.isEmpty())
        throw std::runtime_error("neither gstat nor fbstat is installed");
    const QString output = run(gstat, {QStringLiteral("-i"), QStringLiteral("-t"), table,
                                       QStringLiteral("-user"), user(), file});
    // The name stands on one line and its node count on the next, so the pattern spans the line
    // break.
    static const QRegularExpression index(
        QStringLiteral("Index (\\S+) \\(\\d+\\)\\s*\\n[^\\n]*nodes: (\\d+)"));
    std::map<QString, qint64> entries;
    for (auto it = index.globalMatch(output); it.hasNext();) {
        const auto match = it.next();
        entries[match.captured(1)] = match.captured(2).toLongLong();
    }
    // A table for which no index is listed ends here as well, with the tool's answer as the
    // message.
    if (entries.empty())
        throw std::runtime_error(qPrintable(QStringLiteral("gstat answered:\n") + output));
    return entries;
}

// 12.3 ms against 0.4 ms prints the 0.4 as it is, but the ratio as 12.30x and not 30.75x.
QString beside(double programMs, double engineMs)
{
    // isql's clock counts whole milliseconds; below one the ratio is taken against one.
    const double engine = std::max(engineMs, 1.0);
    return QStringLiteral("%1 ms  isql %2 ms  %3x")
        .arg(programMs, 7, 'f', 1)
        .arg(engineMs, 7, 'f', 1)
        .arg(programMs / engine, 5, 'f', 2);
}

} // namespace fire::bench::EngineFigures
