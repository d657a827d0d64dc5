// Opening one incident with every dataset of the incident window (master, base row and its
// details, location, people, approval persons, the code lists), on a database filled by
// gen_incidents. Target: under 100 ms for one incident.
// Run by hand:
//   ninja -C build gen_incidents bench_openincident
//   build/bench/gen_incidents /tmp/big.fdb 100000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_openincident /tmp/big.fdb
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/Timings.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QCoreApplication>
#include <vector>

using namespace fire;

namespace {

using Key = bench::ExposureKey;

// Milliseconds to open one exposure as the incident window does; rows read in total.
double openIncident(TdmNewFireAdmin& dm, const Key& key, int& rows)
{
    const double ms = bench::Timings::measure(
        [&] { bench::BenchIncidentData::openExposure(dm, key.fdid, key.number, key.exposure); });
    rows = dm.tqFireIncidentMaster.recordCount();
    for (Query* query : dm.IncidentDataSets())
        rows += query->recordCount();
    dm.CloseIncidentDataSets();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_openincident <database file from gen_incidents>\n");
        return 2;
    }
    try {
        const auto db = bench::openBenchDatabase(args.at(1));

        dmNewFireAdmin = new TdmNewFireAdmin;
        const std::vector<Key> keys = bench::sampleExposures(50);
        if (keys.empty()) {
            std::fprintf(stderr, "no incidents in %s: fill it with gen_incidents first\n",
                         qPrintable(args.at(1)));
            return 1;
        }
        int rows = 0;
        const double first = openIncident(*dmNewFireAdmin, keys.front(), rows);
        std::printf("first incident (prepares every statement, reads the code lists): %.1f ms, "
                    "%d rows\n",
                    first, rows);
        bench::Timings times;
        qint64 allRows = 0;
        for (const Key& key : keys) {
            times.add(openIncident(*dmNewFireAdmin, key, rows));
            allRows += rows;
        }
        std::printf("%zu incidents across the table, %lld rows: median %.1f ms, worst %.1f ms "
                    "(target under 100 ms)\n",
                    times.count(), allRows, times.median(), times.worst());
        delete dmNewFireAdmin;
        delete dmCopyIncident;
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
