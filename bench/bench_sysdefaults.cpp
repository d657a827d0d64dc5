// The utilities of "System Defaults" on a generated database (default 100,000 incidents):
// deleting an incident number with all its exposures and rows, renumbering one in every
// table that holds it, assigning owners to incidents without one and removing apparatus
// without an id (after blanking some). Target: each under 1 s. The benchmark writes: the
// file is made and filled on first use; run it on a copy of a database you keep.
// Run by hand:
//   ninja -C build bench_sysdefaults
//   QT_QPA_PLATFORM=offscreen build/bench/bench_sysdefaults /tmp/sysdefaults.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/IncidentGenerator.h"
#include "bench/Timings.h"
#include "core/sysdefaults/SystemUtilities.h"
#include "incidents/Commands.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QFile>
#include <vector>

using namespace fire;

namespace {

void exec(const QString& sql)
{
    Query(fireDatabase, sql).execSql();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_sysdefaults <database file> [incidents]\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            bench::IncidentGenerator::fillNewDatabase(
                bench::benchParams(args.at(1)), args.size() > 2 ? args.at(2).toInt() : 100'000,
                20261216u);
        const auto db = bench::openBenchDatabase(args.at(1));
        dmNewFireAdmin = new TdmNewFireAdmin;
        SystemUtilities utilities;
        const std::vector<bench::ExposureKey> renumbered = bench::sampleExposures(10);
        const std::vector<bench::ExposureKey> deleted = bench::sampleExposures(10, 3);

        bench::Timings renumber, removal, assign, apparatus;
        int next = 9'000'000;
        for (const bench::ExposureKey& key : renumbered) {
            const QString newNumber = QString::number(++next);
            renumber.add(bench::Timings::measure([&]() {
                if (utilities.DepartmentUsing(key.number, newNumber).isEmpty())
                    utilities.Renumber(key.number, newNumber);
            }));
        }
        for (const bench::ExposureKey& key : deleted)
            removal.add(bench::Timings::measure([&]() { DeleteIncidentNumber(key.number); }));
        for (int round = 0; round < 3; ++round) {
            exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = NULL WHERE "
                                "MOD(CHAR_LENGTH(INCIDENTNO) + CAST(EXPOSURE AS INTEGER), 50) = %1")
                     .arg(round));
            assign.add(bench::Timings::measure([&]() { utilities.AssignBlankUsers(); }));
            exec(QStringLiteral("UPDATE APPARATUSRESPONSE SET APPARATUSID = '' WHERE "
                                "MOD(APPARATUSNO, 500) = %1")
                     .arg(round));
            apparatus.add(bench::Timings::measure([&]() { utilities.RemoveInvalidApparatus(); }));
        }
        Query incidents(fireDatabase, QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER"));
        incidents.open();
        std::printf("%d exposures\n", incidents.field(0).asInteger());
        bench::report("renumber an incident number", renumber, 1000);
        bench::report("delete an incident number", removal, 1000);
        bench::report("assign owners", assign, 1000);
        bench::report("remove invalid apparatus", apparatus, 1000);
        delete dmNewFireAdmin;
        dmNewFireAdmin = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sysdefaults: %s\n", e.what());
        return 1;
    }
    return 0;
}
