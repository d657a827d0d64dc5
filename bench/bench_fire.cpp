// The fire module on a database where a third of the incidents are fires with their fire
// module: opening the fire window on a stored fire record (target: under 150 ms), and the
// NFIRS audit of every exposure one after the other through one reporter, as the batch
// audit runs it (target: at least 2,000 exposures per second). The file is made and filled
// on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_fire
//   QT_QPA_PLATFORM=offscreen build/bench/bench_fire /tmp/fire.fdb [incidents]
#include "bench/AuditRate.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/fire/TfmFire.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

// Milliseconds from making the window to its first paint, on one stored fire record.
double openFireWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(
        dm, e.fdid, e.number, e.exposure, [&dm]() { return std::make_unique<TfmFire>(dm); });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_fire", 30'000, 20260301u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Fire, 33); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        const QString columns = QStringLiteral("B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, "
                                               "B.EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION B");
        const std::vector<bench::Exposure> fires = bench::readExposures(
            QStringLiteral("SELECT FIRST 40 ") + columns +
            QStringLiteral(" JOIN FIRESPECIFICS F ON F.ID = B.ID WHERE MOD(B.ID, 61) = 0 "
                           "ORDER BY B.ID"));
        if (const int failed = bench::BenchIncidentData::printWindowOpenings(
                "fire window", fires,
                [&dm](const bench::Exposure& e) { return openFireWindow(dm, e); }))
            return failed;

        const std::vector<bench::Exposure> all = bench::readExposures(
            QStringLiteral("SELECT ") + columns + QStringLiteral(" ORDER BY B.ID"));
        Query count(fireDatabase, QStringLiteral("SELECT COUNT(*) FROM FIRESPECIFICS"));
        count.open();
        const int withFire = count.field(0).asInteger();
        count.close();
        bench::AuditRate::measure(all).print(
            QStringLiteral(" (%1 with a fire module)").arg(withFire));
        return 0;
    });
}
