// The NFIRS audit of every exposure of a database filled by gen_incidents, one after the
// other through one reporter, as the batch audit runs it. Target: at least 2,000 exposures
// per second.
// Run by hand:
//   ninja -C build gen_incidents bench_audit
//   build/bench/gen_incidents /tmp/big.fdb 100000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_audit /tmp/big.fdb [count] [texts file]
// With a texts file, every exposure's texts are written there, to compare two builds.
#include "bench/AuditRate.h"
#include "bench/BenchDatabase.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <memory>
#include <QCoreApplication>
#include <vector>

using namespace fire;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_audit <database file from gen_incidents> [count] "
                             "[texts file]\n");
        return 2;
    }
    const QString textsFile = args.size() > 3 ? args.at(3) : QString();
    try {
        auto db = bench::openBenchDatabase(args.at(1));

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
        bench::AuditRate::printBesideEngine(args.at(1), db, exposures, textsFile);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
