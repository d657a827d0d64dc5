// The rescue window on a database of generated incidents, a tenth of them rescues whose
// victims have a record with its five lists: opening it on a stored record (target: under
// 150 ms). The file is made and filled on first use, later runs reuse it.
// Run by hand:
//   ninja -C build bench_rescue
//   QT_QPA_PLATFORM=offscreen build/bench/bench_rescue /tmp/rescue.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/rescue/TfmRescue.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

// Milliseconds from making the window to its first paint, on the exposure's first victim.
double openRescueWindow(TdmNewFireAdmin& dm, TdmRescue& rescue, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(dm, e.fdid, e.number, e.exposure, [&rescue]() {
        rescue.tqRescueView.close();
        rescue.tqRescueView.open();
        return std::make_unique<TfmRescue>(rescue);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_rescue", 10'000, 20260402u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Rescue, 10); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        TdmRescue rescue(dm);
        dmRescue = &rescue;
        const std::vector<bench::Exposure> rescues = bench::readExposures(
            QStringLiteral("SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, "
                           "B.EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE EXISTS "
                           "(SELECT 1 FROM RESCUE R WHERE R.ID = B.ID) ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "rescue window", rescues,
            [&dm, &rescue](const bench::Exposure& e) { return openRescueWindow(dm, rescue, e); });
    });
}
