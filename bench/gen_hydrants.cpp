// Makes a database file with a hydrant register (50,000 hydrants in 200 districts unless
// given), as bench_hydrants makes its own on first use, with the installation's login, the
// hydrants' department 11001 and its first administrator (FIRE_ADMIN_USER and
// FIRE_ADMIN_PASSWORD, or asked for), so Fire opens it and the administrator logs in; once
// filled, every index's statistics are computed anew. --help prints the usage. Run by hand:
//   ninja -C build gen_hydrants && build/bench/gen_hydrants /tmp/hydrants.fdb [hydrants]
#include "bench/BenchDatabase.h"
#include "bench/GeneratedDatabase.h"
#include "bench/GeneratorCommandLine.h"
#include "bench/HydrantGenerator.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>

using namespace fire;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto status = bench::GeneratorCommandLine::ends(
            args, 1, "gen_hydrants <new database file> [hydrants] [districts]"))
        return *status;
    const int hydrants = args.size() > 2 ? args.at(2).toInt() : 50000;
    const int districts = args.size() > 3 ? args.at(3).toInt() : 200;
    try {
        QElapsedTimer clock;
        clock.start();
        bench::GeneratedDatabase::create(args.at(1), QStringLiteral("11001"),
                                         QStringLiteral("HARBOR FIRE DEPARTMENT"));
        bench::HydrantGenerator::fill(*bench::openBenchDatabase(args.at(1)), hydrants, districts);
        bench::GeneratedDatabase::recomputeStatistics(args.at(1));
        std::printf("%d hydrants in %d districts in %.1f s\n", hydrants, districts,
                    double(clock.elapsed()) / 1000);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
