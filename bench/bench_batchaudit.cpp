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

// The department's year as Create audits it. False when the report cannot be made.
bool batchAudit(Database& db, const QString& fdid, int year)
{
    QTemporaryDir folder;
    AuditErrorReport report(folder.filePath(QStringLiteral("IncidentErrors.TXT")));
    QString reason;
    if (!report.create(&reason)) {
        std::fprintf(stderr, "cannot create the report: %s\n", qPrintable(reason));
        return false;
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
    return true;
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

        if (!batchAudit(*db, fdid, year))
            return 1;

        // Every exposure of the database, in the order the batch audit walks a department's
        // (by ID; its report is put back into the incident order afterwards).
        const std::vector<bench::Exposure> exposures = bench::readExposures(
            QStringLiteral("SELECT ID, INCIDENTTYPE, FDID, INCIDENTNO, EXPOSURE FROM "
                           "FIRE_INCIDENT_BASE_INFORMATION ORDER BY ID"));
        bench::AuditRate::printBesideEngine(args.at(1), db, exposures, textsFile);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
