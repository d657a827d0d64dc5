// Saving one incident with one change in every save group (master, base row, each detail)
// and deleting one exposure with everything keyed by it, on a database filled by
// gen_incidents. Target: each under 100 ms. The benchmark writes: run it on a copy.
// Run by hand:
//   ninja -C build gen_incidents bench_incidentsave
//   build/bench/gen_incidents /tmp/big.fdb 100000 && cp /tmp/big.fdb /tmp/save.fdb
//   QT_QPA_PLATFORM=offscreen build/bench/bench_incidentsave /tmp/save.fdb
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/Timings.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <vector>

using namespace fire;

namespace {

using Key = bench::ExposureKey;

void open(TdmNewFireAdmin& dm, const Key& key)
{
    bench::BenchIncidentData::openExposure(dm, key.fdid, key.number, key.exposure);
}

// The first row edited, or a new one when there is none.
void change(Query& query, const char* column, const QVariant& value, bool append = false)
{
    query.open();
    if (append || query.isEmpty())
        query.append();
    else
        query.edit();
    query.fieldByName(QString::fromLatin1(column)).setValue(value);
    query.post();
}

void changeEveryGroup(TdmNewFireAdmin& dm, int round)
{
    change(dm.tqFireIncidentMaster, "USERID", round % 2 + 1);
    change(dm.tqIncident, "SHIFT", round % 2 ? QStringLiteral("A") : QStringLiteral("B"));
    change(dm.tqApproval, "AUTHORITYTYPE", QString::number(round % 2 + 1));
    change(dm.tqAlarms, "DISPATCHDATE", QDateTime(QDate(2024, 1, 1), QTime(10, round % 60)));
    change(dm.tqSpecialStudies, "SPECIALSTUDYCODE", round, true);
    change(dm.tqIncidentAddress, "DIRECTIONS", QStringLiteral("Bench %1").arg(round));
    change(dm.tqIncidentAid, "FDIDAID", QStringLiteral("B%1").arg(round), true);
    change(dm.tqCallSummary, "NOOFALARMS", round % 5 + 1);
    // Outside the code list, so never among the generated actions.
    change(dm.tqActionsTaken, "ACTIONTAKEN", QStringLiteral("B%1").arg(round % 100), true);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_incidentsave <copy of a gen_incidents database>\n");
        return 2;
    }
    try {
        const auto db = bench::openBenchDatabase(args.at(1));
        dmNewFireAdmin = new TdmNewFireAdmin;
        TdmNewFireAdmin& dm = *dmNewFireAdmin;
        const std::vector<Key> saved = bench::sampleExposures(40);
        const std::vector<Key> deleted = bench::sampleExposures(40, 1);
        if (saved.empty()) {
            std::fprintf(stderr, "too few incidents in %s: fill it with gen_incidents first\n",
                         qPrintable(args.at(1)));
            return 1;
        }

        bench::Timings saves;
        int round = 0;
        for (const Key& key : saved) {
            open(dm, key);
            changeEveryGroup(dm, ++round);
            bool ok = false;
            saves.add(bench::Timings::measure([&] { ok = dm.SaveIncident(); }));
            if (!ok || dm.UpdatesPending())
                throw DatabaseError(QStringLiteral("the save of %1 failed").arg(key.number));
        }
        bench::report("SaveIncident with one change in each of the nine datasets", saves, 100);

        bench::Timings deletes;
        for (const Key& key : deleted) {
            open(dm, key);
            deletes.add(bench::Timings::measure([&] { dm.DeleteIncident(); }));
        }
        bench::report("DeleteIncident of one exposure with every row keyed by it", deletes, 100);
        dm.CloseIncidentDataSets();
        delete dmNewFireAdmin;
        delete dmCopyIncident;
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
