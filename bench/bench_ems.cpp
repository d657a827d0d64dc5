// The EMS module on a database of generated incidents, most EMS calls with patients and
// their lists: opening the patient window on a stored patient, from making the window to its
// first paint, with the patient list open on the incident (and its code lists) as it is when
// the window opens
// (target: under 150 ms). The file is made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_ems
//   QT_QPA_PLATFORM=offscreen build/bench/bench_ems /tmp/ems.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TfmEMS.h"

#include <vector>

using namespace fire;

namespace {

double openPatientWindow(TdmNewFireAdmin& dm, TdmEMSIncident& ems, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(
        dm, e.fdid, e.number, e.exposure, [&ems]() { return std::make_unique<TfmEMS>(ems); },
        [&ems, id = e.id]() {
            ems.IncidentId = id;
            ems.OpenCodeLists();
            ems.OpenList();
        });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_ems", 10'000, 20260331u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Ems, 80); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        TdmEMSIncident ems;
        const std::vector<bench::Exposure> patients = bench::readExposures(
            QStringLiteral("SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
                           "FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE EXISTS (SELECT 1 FROM "
                           "EMS P WHERE P.ID = B.ID) ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "patient window", patients,
            [&dm, &ems](const bench::Exposure& e) { return openPatientWindow(dm, ems, e); });
    });
}
