// Opening every lookup query of the code data module on a new, seeded database, as the
// incident window does when it is shown. Target: under 300 ms.
// Run by hand: ninja -C build bench_codes && QT_QPA_PLATFORM=offscreen build/bench/bench_codes
#include "bench/FreshDatabase.h"
#include "core/codes/TdmFireCodes.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

// Milliseconds to open every query, and the rows they read.
double openAll(const QList<fire::Query*>& queries, int& rows)
{
    QElapsedTimer timer;
    timer.start();
    rows = 0;
    for (fire::Query* query : queries) {
        query->open();
        rows += query->recordCount();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    for (fire::Query* query : queries)
        query->close();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());

    fire::TdmFireCodes codes;
    const QList<fire::Query*> lookups = codes.LookupQueries();
    int rows = 0;
    const double first = openAll(lookups, rows);
    std::printf("%lld lookup queries, %d rows: first open (prepares each statement) %.1f ms\n",
                static_cast<long long>(lookups.size()), rows, first);
    double best = first;
    for (int run = 0; run < 5; ++run)
        best = std::min(best, openAll(lookups, rows));
    std::printf("opened again (statements prepared): best of 5 %.1f ms (target under 300 ms)\n",
                best);
    return 0;
}
