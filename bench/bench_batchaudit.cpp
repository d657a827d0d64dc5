// The batch audit of one department's year, as Create runs it without the file dialog:
// every exposure audited through one reporter, each outcome recorded in INCIDENTVERIFIED,
// the failures written to the error report. Target: at least 2,000 exposures per second.
// The database is made and filled on first use: 100,000 incidents over five years and four
// departments, about one in five written with an error, every module's rows among them,
// casualties on a good share of the fires, one in twenty a structure fire with its
// structure module, one in twenty-five a wildland fire with its wildland module, and a fifth
// of the fires of types 100 to 173 with an arson record.
// Run by hand:
//   ninja -C build bench_batchaudit
//   QT_QPA_PLATFORM=offscreen build/bench/bench_batchaudit /tmp/batch.fdb [FDID] [year]
#include "bench/BenchDatabase.h"
#include "bench/IncidentGenerator.h"
#include "incidents/batchaudit/AuditErrorReport.h"
#include "incidents/batchaudit/IncidentAuditRun.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_batchaudit <database file> [FDID] [year]\n");
        return 2;
    }
    const QString fdid = args.size() > 2 ? args.at(2) : QStringLiteral("11001");
    const int year = args.size() > 3 ? args.at(3).toInt() : 2026;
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
        const auto db = bench::openBenchDatabase(args.at(1));

        QTemporaryDir folder;
        AuditErrorReport report(folder.filePath(QStringLiteral("IncidentErrors.TXT")));
        QString reason;
        if (!report.create(&reason)) {
            std::fprintf(stderr, "cannot create the report: %s\n", qPrintable(reason));
            return 1;
        }
        IncidentAuditRun run;
        run.BeginningDate = QDate(year, 1, 1);
        run.EndingDate = QDate(year, 12, 31);
        const int verifiedBefore = verifiedCount();
        QElapsedTimer clock;
        clock.start();
        const int total = run.countExposures({fdid});
        run.run({fdid}, report);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        report.close();
        std::printf("%s %d: %d of %d exposures audited in %.2f s: %.0f exposures/s "
                    "(target at least 2,000)\n",
                    qPrintable(fdid), year, int(run.Audited.size()), total, seconds,
                    double(run.Audited.size()) / seconds);
        std::printf("  %d with errors (%.0f%%), report %lld bytes, INCIDENTVERIFIED %d -> %d\n",
                    int(run.WithErrors.size()),
                    run.Audited.isEmpty()
                        ? 0.0
                        : 100.0 * double(run.WithErrors.size()) / double(run.Audited.size()),
                    QFile(report.fileName()).size(), verifiedBefore, verifiedCount());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
