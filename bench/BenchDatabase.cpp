/*
 * Gives the benchmarks their database, their clocks and their sample exposures. The frame starts
 * the application, has the file made on first use, opens it under the program's database name and
 * hands it to the benchmark's body. The functions that pick exposures take no database and look it
 * up by that name, so it must be open when they run. For comparison, statements can also be run
 * through isql-fb on the same kind of file with the same login.
 */
#include "bench/BenchDatabase.h"
#include "platform/data/Database.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/os/DatabaseLogin.h"

#include <cstdio>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <sys/time.h>

namespace fire::bench {

fb::ConnectionParams benchParams(const QString& file)
{
    fb::ConnectionParams params;
    params.database = file;
    // As fire-createdb makes a database: the installation's login owns it, so Fire opens it.
    DatabaseLogin::load().applyTo(params);
    return params;
}

namespace {

double milliseconds(const timeval& t)
{
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

// User and system time of the children waited for so far.
double childrenCpuMilliseconds()
{
    // A child's time is added once it has been waited for, so a difference of two readings shows a
    // process only after its end has been collected.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

double cpuClockMilliseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace

double processCpuMilliseconds()
{
    return cpuClockMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

double threadCpuMilliseconds()
{
    return cpuClockMilliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double isqlMilliseconds(const QString& file, const QStringList& statements, double* cpuMs)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("reads.sql"));
    {
        // The block makes sure the script is complete before isql-fb reads it: at its end the text
        // stream is destroyed first and flushes, then the file closes.
        QFile out(script);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        QTextStream text(&out);
        for (const QString& statement : statements)
            text << statement << ";\n";
    }
    const fb::ConnectionParams params = benchParams(file);
    const double cpuBefore = childrenCpuMilliseconds();
    // The time runs from starting isql-fb to its end, so loading the program and connecting are
    // part of it.
    QElapsedTimer timer;
    timer.start();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), params.user, QStringLiteral("-i"),
                script, QStringLiteral("-o"), QProcess::nullDevice(), params.database});
    // The -1 waits without a time limit; a program that could not be started also ends the wait
    // with false. Standard error is not redirected, so its text is there for the message.
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", isql.readAllStandardError().constData());
        return -1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (cpuMs)
        *cpuMs = childrenCpuMilliseconds() - cpuBefore;
    return ms;
}

// With 7 and O'Neil, "ID = :ID AND NAME = :NAME" becomes "ID = 7 AND NAME = 'O''Neil'". Integers
// go in bare, date-times are cut to whole seconds, and other types are written as quoted text, a
// double 1.5 as '1.5'.
QString withLiterals(QString sql, const QList<QPair<QString, QVariant>>& params)
{
    // Longest names first, so that :P1 is not taken for the start of :P10.
    QList<QPair<QString, QVariant>> sorted = params;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [name, value] : sorted) {
        QString literal;
        // Null is asked first, because a null variant can still carry a type and would otherwise
        // be written as a value of that type.
        if (value.isNull())
            literal = QStringLiteral("NULL");
        else if (value.metaType().id() == QMetaType::Int ||
                 value.metaType().id() == QMetaType::LongLong)
            literal = value.toString();
        else if (value.metaType().id() == QMetaType::QDateTime)
            literal = QLatin1Char('\'') +
                      value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                      QLatin1Char('\'');
        else
            literal = QLatin1Char('\'') +
                      value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
        // Replaces every occurrence of the name, in the exact case given; the caller's statement
        // stays as it was, since sql is a copy.
        sql.replace(QLatin1Char(':') + name, literal);
    }
    return sql;
}

std::unique_ptr<Database> openBenchDatabase(const QString& file)
{
    auto db = std::make_unique<Database>(fireDatabase);
    db->setParams(benchParams(file));
    db->open();
    return db;
}

int runOnBenchDatabase(int argc, char** argv, const std::function<void(const QString& file)>& make,
                       const std::function<void(Database& db)>& body)
{
    // QApplication takes the options it knows out of the arguments, so the file name is looked for
    // in what remains.
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <database file>\n", argv[0]);
        return 2;
    }
    // Database errors from making the file, opening it or running the body all end with status 1,
    // while a missing argument gives 2. Exceptions of other types pass through.
    try {
        if (!QFile::exists(args.at(1))) {
            QElapsedTimer making;
            making.start();
            make(args.at(1));
            std::printf("database made in %.1f s\n",
                        static_cast<double>(making.elapsed()) / 1000.0);
        }
        // Opened after make has returned, and destroyed at the end of the try block while the
        // application still exists.
        const auto db = openBenchDatabase(args.at(1));
        body(*db);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

std::vector<Exposure> readExposures(const QString& sql, int limit)
{
    Query q(fireDatabase, sql);
    q.open();
    std::vector<Exposure> all;
    // The columns are taken by place, so the statement must select them in the order of the fields
    // of Exposure. A limit of 0 gives an empty list.
    for (; !q.eof() && int(all.size()) < limit; q.next())
        all.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                       q.field(3).asString(), q.field(4).asString()});
    return all;
}

std::vector<ExposureKey> sampleExposures(int count, int offset)
{
    Query total(fireDatabase, QStringLiteral("SELECT COUNT(*) AS N FROM FIRE_INCIDENT_MASTER"));
    total.open();
    const qint64 rows = total.fieldByName(QStringLiteral("N")).asInteger();
    std::vector<ExposureKey> keys;
    // The order covers all three columns read, so that the same SKIP gives the same key in every
    // run over unchanged data.
    Query pick(fireDatabase,
               QStringLiteral("SELECT FIRST 1 SKIP :SKIP FDID, INCIDENTNO, EXPOSURE "
                              "FROM FIRE_INCIDENT_MASTER ORDER BY INCIDENTNO, EXPOSURE, FDID"));
    for (int i = 0; i < count && rows > 0; ++i) {
        // Closed first, so that open runs the statement again with the new SKIP.
        pick.close();
        // Takes the middle of count equal slices: 1,000 rows and 4 picks give 125, 375, 625 and
        // 875. With an offset of 200 the last would be 1,075 and is held at 999, the last row.
        // More picks than rows repeat keys.
        const qint64 skip = (rows * (2 * i + 1)) / (2 * count) + offset;
        pick.paramByName(QStringLiteral("SKIP")).setValue(int(std::min(skip, rows - 1)));
        pick.open();
        keys.push_back({pick.fieldByName(QStringLiteral("FDID")).asString(),
                        pick.fieldByName(QStringLiteral("INCIDENTNO")).asString(),
                        pick.fieldByName(QStringLiteral("EXPOSURE")).asString()});
    }
    return keys;
}

} // namespace fire::bench
