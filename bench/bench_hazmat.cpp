// The HazMat module on a database where a tenth of the incidents are HazMat calls, each
// with one or two chemicals and their lists: opening the chemical window on a stored
// chemical, from making the window to its first paint (target: under 150 ms). The file is
// made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_hazmat
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hazmat /tmp/hazmat.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/hazmat/TfmHazMat.h"
#include "incidents/modules/IncidentHeader.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace fire;

namespace {

double openChemicalWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    std::unique_ptr<TdmHazMatIncident> chemicals;
    return bench::BenchIncidentData::windowOpenMs(
        dm, e.fdid, e.number, e.exposure,
        [&chemicals, id = e.id]() {
            auto window = std::make_unique<TfmHazMat>(*chemicals);
            if (const std::optional<IncidentHeader> header = IncidentHeader::Read(id))
                window->SetHeader(*header);
            return window;
        },
        [&chemicals, id = e.id]() {
            // As the chemical list hands it over: the list open on the incident's chemicals.
            chemicals = std::make_unique<TdmHazMatIncident>();
            chemicals->IncidentId = id;
            chemicals->tqViewHazMat.open();
        });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_hazmat", 30'000, 20260302u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::HazMat, 10); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm;
        const std::vector<bench::Exposure> withChemicals = bench::readExposures(QStringLiteral(
            "SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
            "FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE MOD(B.ID, 7) = 0 AND EXISTS "
            "(SELECT 1 FROM HAZMATINCIDENT H WHERE H.ID = B.ID) ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "chemical window", withChemicals,
            [&dm](const bench::Exposure& e) { return openChemicalWindow(dm, e); });
    });
}
