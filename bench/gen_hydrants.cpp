// Makes a database file with a hydrant register (50,000 hydrants in 200 districts unless
// given), as bench_hydrants makes its own on first use, with the installation's login so
// Fire opens it. Run by hand:
//   ninja -C build gen_hydrants && build/bench/gen_hydrants /tmp/hydrants.fdb [hydrants]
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
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: gen_hydrants <new database file> [hydrants] [districts]\n");
        return 2;
    }
    const int hydrants = args.size() > 2 ? args.at(2).toInt() : 50000;
    const int districts = args.size() > 3 ? args.at(3).toInt() : 200;
    try {
        QElapsedTimer clock;
        clock.start();
        bench::HydrantGenerator::fillNewDatabase(args.at(1), hydrants, districts);
        std::printf("%d hydrants in %d districts in %.1f s\n", hydrants, districts,
                    double(clock.elapsed()) / 1000);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
