// The NFIRS audit of every exposure of a database filled by gen_incidents, one after the
// other through one reporter, as the batch audit runs it. Target: at least 2,000 exposures
// per second.
// Run by hand:
//   ninja -C build gen_incidents bench_audit
//   build/bench/gen_incidents /tmp/big.fdb 100000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_audit /tmp/big.fdb [count]
#include "bench/BenchDatabase.h"
#include "incidents/audit/TAuditReporter.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

using namespace fire;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_audit <database file from gen_incidents> [count]\n");
        return 2;
    }
    try {
        const auto db = bench::openBenchDatabase(args.at(1));

        const std::vector<bench::Exposure> exposures =
            bench::readExposures(QStringLiteral("SELECT ID, INCIDENTTYPE, FDID, INCIDENTNO, "
                                                "EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION "
                                                "ORDER BY ID"),
                                 args.size() > 2 ? args.at(2).toInt() : INT32_MAX);
        if (exposures.empty()) {
            std::fprintf(stderr, "no incidents in %s: fill it with gen_incidents first\n",
                         qPrintable(args.at(1)));
            return 1;
        }
        TAuditReporter reporter;
        std::map<QString, int> byRule;
        int errorFree = 0;
        QElapsedTimer clock;
        clock.start();
        for (const bench::Exposure& e : exposures) {
            reporter.IncidentId = e.id;
            reporter.IncidentType = e.type;
            reporter.FDID = e.fdid;
            reporter.IncidentNo = e.number;
            reporter.Exposure = e.exposure;
            if (reporter.Audit())
                ++errorFree;
            for (const AuditError& error : reporter.Errors)
                ++byRule[error.rule];
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        std::printf("%zu exposures audited in %.2f s: %.0f exposures/s (target at least 2,000), "
                    "%d error free\n",
                    exposures.size(), seconds, double(exposures.size()) / seconds, errorFree);
        for (const auto& [rule, count] : byRule)
            std::printf("  %-4s %d\n", qPrintable(rule), count);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
