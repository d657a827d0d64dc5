// The batch audit of one department's year, as Create runs it without the file dialog:
// every exposure audited through one reporter, each outcome recorded in INCIDENTVERIFIED,
// the failures written to the error report, with the engine's counts of its read-write
// commits and page writes. Target: at least 10,000 exposures per second by the wall clock
// with forced writes on.
// The database is made and filled on first use: 100,000 incidents over five years and four
// departments, about one in five written with an error, every module's rows among them,
// casualties on a good share of the fires, one in twenty a structure fire with its
// structure module, one in twenty-five a wildland fire with its wildland module, and a fifth
// of the fires of types 100 to 173 with an arson record.
// Then every exposure of the database is audited through one stream, as the batch audit reads
// a department, beside the engine's raw read of the same tables (one statement per table,
// fetch() only) and beside the audit of each exposure on its own (the texts must be the
// same): target at least 15,000 exposures per second on one core, within 1.5 times the
// engine's time.
// Run by hand:
//   ninja -C build bench_batchaudit
//   QT_QPA_PLATFORM=offscreen build/bench/bench_batchaudit /tmp/batch.fdb [FDID] [year]
//       [texts file]
// With a texts file, every exposure's texts are written there, to compare two builds.
// Beside the raw read: the engine running the stream's own statements again, and the rules
// alone (each exposure audited a second time over the rows the stream holds). Last, the
// engine's own read of the department's year's rows, one statement per table, beside
// Create's time.
#include "bench/AuditRate.h"
#include "bench/BenchDatabase.h"
#include "bench/CommitCounts.h"
#include "bench/IncidentGenerator.h"
#include "incidents/batchaudit/AuditErrorReport.h"
#include "incidents/batchaudit/IncidentAuditRun.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace fire;

namespace {

constexpr int generatedIncidents = 100'000;
constexpr int fiveYears = 5 * 365;
constexpr int failingPercent = 20; // about one in five
// Fires with civilian and with fire-service casualties, more than usual so that the
// casualty rules have rows to read.
constexpr int civilianCasualtyPercent = 30;
constexpr int serviceCasualtyPercent = 15;
constexpr int structurePercent = 5;
constexpr int wildlandPercent = 4;
constexpr int arsonPercent = 20;

int verifiedCount()
{
    Query q(fireDatabase, QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED"));
    q.open();
    return q.field(0).asInteger();
}

// What Create took over the department's year.
struct CreateRun {
    double seconds = -1; // below 0 when the report cannot be made
    int exposures = 0;
};

// The department's year as Create audits it.
CreateRun batchAudit(Database& db, const QString& fdid, int year)
{
    QTemporaryDir folder;
    AuditErrorReport report(folder.filePath(QStringLiteral("IncidentErrors.TXT")));
    QString reason;
    if (!report.create(&reason)) {
        std::fprintf(stderr, "cannot create the report: %s\n", qPrintable(reason));
        return {};
    }
    IncidentAuditRun run;
    run.BeginningDate = QDate(year, 1, 1);
    run.EndingDate = QDate(year, 12, 31);
    const int verifiedBefore = verifiedCount();
    const EngineCounters::Reading before = EngineCounters::read(db);
    const double cpuStarted = bench::processCpuMilliseconds();
    QElapsedTimer clock;
    clock.start();
    const int total = run.countExposures({fdid});
    run.run({fdid}, report);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double cpuSeconds = (bench::processCpuMilliseconds() - cpuStarted) / 1000.0;
    const EngineCounters::Reading counted =
        EngineCounters::between(before, EngineCounters::read(db));
    report.close();
    const double audited = double(run.Audited.size());
    std::printf("%s %d: %d of %d exposures audited in %.2f s: %.0f exposures/s, processor "
                "%.2f s: %.0f exposures/s (target at least 10,000 by the wall clock)\n",
                qPrintable(fdid), year, int(run.Audited.size()), total, seconds, audited / seconds,
                cpuSeconds, cpuSeconds > 0 ? audited / cpuSeconds : 0.0);
    std::printf("  %d with errors (%.0f%%), report %lld bytes, INCIDENTVERIFIED %d -> %d\n",
                int(run.WithErrors.size()),
                run.Audited.isEmpty() ? 0.0 : 100.0 * double(run.WithErrors.size()) / audited,
                QFile(report.fileName()).size(), verifiedBefore, verifiedCount());
    // The commits counted in a second run of its own, which the counter's write cannot slow.
    const double commits = bench::CommitCounts::readWriteCommits(db, 1, [&](int) {
        IncidentAuditRun again;
        again.BeginningDate = run.BeginningDate;
        again.EndingDate = run.EndingDate;
        QTemporaryDir second;
        AuditErrorReport secondReport(second.filePath(QStringLiteral("IncidentErrors.TXT")));
        if (secondReport.create(nullptr))
            again.run({fdid}, secondReport);
    });
    std::printf("  Create: %s\n", qPrintable(bench::CommitCounts::perAction(commits, counted, 1)));
    return {seconds, total};
}

// The index whose first column is the table's ID; empty when it has none.
QString idIndexOf(const QString& table)
{
    Query q(fireDatabase,
            QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I JOIN "
                           "RDB$INDEX_SEGMENTS G ON G.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                           "WHERE I.RDB$RELATION_NAME = :T AND G.RDB$FIELD_NAME = 'ID' AND "
                           "G.RDB$FIELD_POSITION = 0 ORDER BY I.RDB$INDEX_NAME"));
    q.paramByName(QStringLiteral("T")).setValue(table);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// The engine's own read of the department's year: each table the audit reads by the
// exposure's ID in one statement, joined to the year's exposures in the search table's
// (FDID, ALARMDATE) index, every row fetched. What Create's reads cost the engine at best,
// beside Create's wall time.
void printYearBesideEngine(Database& db, const QStringList& tables, const QString& fdid, int year,
                           const CreateRun& create)
{
    QStringList statements;
    for (const QString& table : tables) {
        const QString index = idIndexOf(table);
        if (index.isEmpty())
            continue;
        statements << QStringLiteral(
                          "SELECT T.* FROM INCIDENT_SEARCH S JOIN %1 T ON T.ID = S.ID "
                          "WHERE S.FDID = :FDID AND S.ALARMDATE >= :B AND S.ALARMDATE <= :E "
                          "PLAN JOIN (S INDEX (IX_SEARCH_FDID_ALARM_TYPE), T INDEX "
                          "(%2))")
                          .arg(table, index);
    }
    const QVariantList params{fdid, IncidentAuditRun::beginningBound(QDate(year, 1, 1)),
                              IncidentAuditRun::endingBound(QDate(year, 12, 31))};
    const bench::AuditRate::EngineRead read = bench::AuditRate::fetchEvery(db, statements, params);
    std::printf("the engine's own read of the year's rows of the %lld tables read by the ID (one "
                "statement per table joined to the year's exposures, fetch() only, %lld rows): "
                "%.0f ms, processor %.0f ms; Create %.0f ms; at 10,000 exposures/s Create would "
                "take %.0f ms\n",
                (long long)statements.size(), read.rows, read.wallMs, read.cpuMs,
                create.seconds * 1000.0, create.exposures / 10.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: bench_batchaudit <database file> [FDID] [year] [texts file]\n");
        return 2;
    }
    const QString fdid = args.size() > 2 ? args.at(2) : QStringLiteral("11001");
    const int year = args.size() > 3 ? args.at(3).toInt() : 2026;
    const QString textsFile = args.size() > 4 ? args.at(4) : QString();
    try {
        const fb::ConnectionParams params = bench::benchParams(args.at(1));
        if (!QFile::exists(params.database))
            bench::IncidentGenerator::fillNewDatabase(
                params, generatedIncidents, 20260301u, [](bench::IncidentGenerator& g) {
                    g.setAlarmDays(fiveYears);
                    g.setFailingPercent(failingPercent);
                    g.setModulePercent(IncidentModule::CivilianCasualty, civilianCasualtyPercent);
                    g.setModulePercent(IncidentModule::ServiceCasualty, serviceCasualtyPercent);
                    g.setModulePercent(IncidentModule::Structure, structurePercent);
                    g.setModulePercent(IncidentModule::Wildland, wildlandPercent);
                    g.setModulePercent(IncidentModule::Arson, arsonPercent);
                });
        auto db = bench::openBenchDatabase(args.at(1));

        const CreateRun create = batchAudit(*db, fdid, year);
        if (create.seconds < 0)
            return 1;

        // Every exposure of the database, in the order the batch audit walks a department's
        // (by ID; its report is put back into the incident order afterwards).
        const std::vector<bench::Exposure> exposures = bench::readExposures(
            QStringLiteral("SELECT ID, INCIDENTTYPE, FDID, INCIDENTNO, EXPOSURE FROM "
                           "FIRE_INCIDENT_BASE_INFORMATION ORDER BY ID"));
        QStringList statements;
        bench::AuditRate::printBesideEngine(args.at(1), db, exposures, textsFile, &statements);
        printYearBesideEngine(*db, bench::AuditRate::tablesNamed(statements), fdid, year, create);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
