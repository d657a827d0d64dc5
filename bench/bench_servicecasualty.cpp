// The fire service casualty module on a database where a third of the incidents are fires
// (some with an injured firefighter, his equipment failures and remarks): opening the
// casualty window on a stored casualty, from making the window to its first paint, with the
// list open on the exposure as it is when the window opens (target: under 150 ms). The file
// is made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_servicecasualty
//   QT_QPA_PLATFORM=offscreen build/bench/bench_servicecasualty /tmp/fire.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/servicecasualty/TfmFireServiceCasualty.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

// With the list open on the exposure, as it is when the window opens.
double openCasualtyWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(
        dm, e.fdid, e.number, e.exposure,
        [&dm]() { return std::make_unique<TfmFireServiceCasualty>(dm); },
        [&dm]() { dm.tqViewService.open(); });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_servicecasualty", 30'000, 20260301u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Fire, 33); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        const std::vector<bench::Exposure> injured = bench::readExposures(
            QStringLiteral("SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
                           "FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE EXISTS (SELECT 1 FROM "
                           "SERVICE_CASUALTY_INCIDENT S WHERE S.ID = B.ID) ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "casualty window", injured,
            [&dm](const bench::Exposure& e) { return openCasualtyWindow(dm, e); });
    });
}
