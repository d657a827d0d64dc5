// The civilian casualty window on a database of generated incidents, a third of them fires
// and casualties with their lists on some of those: opening it on a stored casualty (target:
// under 150 ms). The file is made and filled on first use, later runs reuse it.
// Run by hand:
//   ninja -C build bench_civiliancasualty
//   QT_QPA_PLATFORM=offscreen build/bench/bench_civiliancasualty /tmp/civcas.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"
#include "incidents/data/TdmNewFireAdmin.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

// Milliseconds from making the window to its first paint, on the exposure's first casualty.
double openCasualtyWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(dm, e.fdid, e.number, e.exposure, [&dm]() {
        dm.tqCivCasView.close();
        dm.tqCivCasView.open();
        return std::make_unique<TfrmCivilianCasualty>(dm);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{"bench_civiliancasualty", 10'000, 20260316u,
                                      [](bench::IncidentGenerator& g) {
                                          g.setModulePercent(IncidentModule::Fire, 33);
                                          g.setModulePercent(IncidentModule::CivilianCasualty, 30);
                                      }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        const std::vector<bench::Exposure> injured = bench::readExposures(
            QStringLiteral("SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, "
                           "B.EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE EXISTS "
                           "(SELECT 1 FROM CIVILIAN_CASUALTY C WHERE C.ID = B.ID) ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "casualty window", injured,
            [&dm](const bench::Exposure& e) { return openCasualtyWindow(dm, e); });
    });
}
