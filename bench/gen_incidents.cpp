// Fills a database file with N synthetic incidents from a fixed seed, making the file from
// the program's scripts when it does not exist, and prints how long it took. A fifth of the
// fires of types 100 to 173 carry an arson record with its lists. The fill runs with forced
// writes off (it commits in large blocks, and nothing is lost that a new fill would not
// make again); they are set on again at the end, as shipped, before anything is timed.
// --years=N spreads the alarms over N years from 1 January 2025 (700 days unless given), so a
// figure can be checked in the window on a department's ten years. The file is made with the
// installation's login, as fire-createdb makes one, with the department 11001 and its first
// administrator (FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD, or asked for), so Fire opens it and
// the administrator logs in; once filled, every index's statistics are computed anew.
// --help prints the usage.
// Run by hand: ninja -C build gen_incidents && build/bench/gen_incidents /tmp/big.fdb 100000
#include "bench/BenchDatabase.h"
#include "bench/CommitCounts.h"
#include "bench/GeneratedDatabase.h"
#include "bench/GeneratorCommandLine.h"
#include "bench/IncidentGenerator.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>

using namespace fire;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    int years = 0;
    for (qsizetype i = args.size() - 1; i > 0; --i) {
        if (!args.at(i).startsWith(QStringLiteral("--years=")))
            continue;
        years = args.takeAt(i).mid(8).toInt();
        if (years < 1) {
            std::fprintf(stderr, "--years takes a number of years from 1 up\n");
            return 2;
        }
    }
    if (const auto status = bench::GeneratorCommandLine::ends(
            args, 1, "gen_incidents <database file> [count] [seed] [--years=N]"))
        return *status;
    const fb::ConnectionParams params = bench::benchParams(args.at(1));
    const int count = args.size() > 2 ? args.at(2).toInt() : 100'000;
    const auto seed = std::uint32_t(args.size() > 3 ? args.at(3).toUInt() : 20260301u);
    try {
        QElapsedTimer clock;
        clock.start();
        if (!QFile::exists(params.database)) {
            bench::GeneratedDatabase::create(params.database, QStringLiteral("11001"),
                                             QStringLiteral("HARBOR FIRE DEPARTMENT"));
            std::printf("created %s in %lld ms\n", qPrintable(params.database), clock.restart());
        }
        if (!bench::CommitCounts::setForcedWrites(params.database, false))
            std::printf("gfix could not set forced writes off: filling with them on\n");
        auto attachment = fb::Attachment::attach(params);
        bench::IncidentGenerator::Totals totals;
        {
            // Its prepared statements go before the attachment does.
            bench::IncidentGenerator generator(*attachment, seed);
            generator.setModulePercent(IncidentModule::Arson, 20);
            if (years > 0) {
                const QDate first(2025, 1, 1);
                generator.setAlarmDays(int(first.daysTo(first.addYears(years))) - 1);
            }
            totals = generator.generate(count);
        }
        const qint64 ms = clock.elapsed();
        attachment->detach();
        std::printf("index statistics in %lld ms\n",
                    bench::GeneratedDatabase::recomputeStatistics(params.database));
        if (!bench::CommitCounts::setForcedWrites(params.database, true))
            std::printf("gfix could not set forced writes on again\n");
        std::printf("%d incidents, %d further exposures, %lld rows in %lld ms (%.0f rows/s)\n",
                    totals.incidents, totals.exposures, totals.rows, ms,
                    ms > 0 ? double(totals.rows) * 1000.0 / double(ms) : 0.0);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
