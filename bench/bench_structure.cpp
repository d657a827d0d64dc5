// The structure fire module on a database where a third of the incidents are fires, the
// structure fires among them with their structure row: opening the structure window on a
// stored structure row, from making the window to its first paint (target: under 150 ms).
// The file is made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_structure
//   QT_QPA_PLATFORM=offscreen build/bench/bench_structure /tmp/structure.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/structure/TfmStructureFire.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

double openStructureWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(dm, e.fdid, e.number, e.exposure, [&dm]() {
        return std::make_unique<TfmStructureFire>(dm);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_structure", 30'000, 20260301u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Fire, 33); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        const std::vector<bench::Exposure> structures = bench::readExposures(QStringLiteral(
            "SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
            "FROM FIRE_INCIDENT_BASE_INFORMATION B JOIN FIRESTRUCTURE S ON S.ID = B.ID "
            "WHERE MOD(B.ID, 7) = 0 ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "structure window", structures,
            [&dm](const bench::Exposure& e) { return openStructureWindow(dm, e); });
    });
}
