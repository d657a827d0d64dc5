// The structure fire module on a database where a third of the incidents are fires, the
// structure fires among them with their structure row: opening the structure window on a
// stored structure row, from making the window to its first paint (target: under 150 ms).
// The file is made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_structure
//   QT_QPA_PLATFORM=offscreen build/bench/bench_structure /tmp/structure.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/IncidentGenerator.h"
#include "bench/Timings.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/structure/TfmStructureFire.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QApplication>
#include <QFile>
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
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_structure <database file> [incidents]\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            bench::IncidentGenerator::fillNewDatabase(
                bench::benchParams(args.at(1)), args.size() > 2 ? args.at(2).toInt() : 30'000,
                20260301u,
                [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Fire, 33); });
        const auto db = bench::openBenchDatabase(args.at(1));
        dmNewFireAdmin = new TdmNewFireAdmin;
        const std::vector<bench::Exposure> structures = bench::readExposures(QStringLiteral(
            "SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
            "FROM FIRE_INCIDENT_BASE_INFORMATION B JOIN FIRESTRUCTURE S ON S.ID = B.ID "
            "WHERE MOD(B.ID, 7) = 0 ORDER BY B.ID"));
        if (structures.empty()) {
            std::fprintf(stderr, "no structure rows in %s\n", qPrintable(args.at(1)));
            return 1;
        }
        bench::Timings times;
        openStructureWindow(*dmNewFireAdmin, structures.front()); // code lists and statements warm
        for (const bench::Exposure& e : structures)
            times.add(openStructureWindow(*dmNewFireAdmin, e));
        std::printf("structure window opened %zu times: median %.1f ms, slowest %.1f ms "
                    "(target under 150 ms)\n",
                    times.count(), times.median(), times.worst());
        delete dmNewFireAdmin;
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
