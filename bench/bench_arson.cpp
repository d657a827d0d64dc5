// The arson module on a database where a third of the incidents are fires: opening the arson
// window on a stored arson record with its lists, from making its data module and window to
// the first paint (target: under 150 ms). The arson rows are stored here, before each
// opening, on fires that have none. The file is made and filled on first use; later runs
// reuse it.
// Run by hand:
//   ninja -C build bench_arson
//   QT_QPA_PLATFORM=offscreen build/bench/bench_arson /tmp/arson.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArson.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace fire;

namespace {

// An arson record with a referral and a few codes in its lists, unless the fire has one.
void storeArson(int id)
{
    Query existing(fireDatabase, QStringLiteral("SELECT ID FROM ARSON WHERE ID = :ID"));
    existing.paramByName(QStringLiteral("ID")).setValue(id);
    existing.open();
    if (!existing.isEmpty())
        return;
    const char* const statements[] = {
        "INSERT INTO ARSON (ID, AGENCYID, CASESTATUS, IGNITIONSOURCE) VALUES (:ID, :ID, '1', '1')",
        "INSERT INTO ARSONAGENCYREFERRAL (ID, AGENCYID, AGENCYNAME, ZIP) "
        "VALUES (:ID, :ID, 'COUNTY SHERIFF', '02134')",
        "INSERT INTO ARSONMOTIVATION (ID, MOTIVATIONID, CODE) VALUES (:ID, :ID, '13')",
        "INSERT INTO ARSONINVOLVEMENT (ID, INVOLVID, CODE) VALUES (:ID, :ID, '2')",
        "INSERT INTO ARSONOTHERINFO (ID, OTHERID, CODE) VALUES (:ID, :ID, '3')",
        "INSERT INTO ARSONINITOBSERV (ID, OBSERVID, CODE) VALUES (:ID, :ID, '1')",
        "INSERT INTO ARSONLABUSED (ID, LABID, CODE) VALUES (:ID, :ID, '2')",
        "INSERT INTO ARSONREMARKS (ID, REMARKID, REMARK) VALUES (:ID, :ID, 'Two seats of fire')",
    };
    Transaction transaction(Database::byName(fireDatabase));
    for (const char* sql : statements) {
        Query statement(fireDatabase, QString::fromLatin1(sql));
        statement.paramByName(QStringLiteral("ID")).setValue(id);
        statement.execSql();
    }
    transaction.commit();
}

double openArsonWindow(TdmNewFireAdmin& dm, const bench::Exposure& e)
{
    std::unique_ptr<TdmArsonInvestigation> arson;
    return bench::BenchIncidentData::windowOpenMs(
        dm, e.fdid, e.number, e.exposure,
        [&arson, &dm, id = e.id]() {
            arson = std::make_unique<TdmArsonInvestigation>();
            arson->IncidentId = id;
            return std::make_unique<TfmArson>(*arson, &dm);
        },
        [id = e.id]() { storeArson(id); });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_arson", 30'000, 20260302u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Fire, 33); }};
    return frame.run(argc, argv, [](const QStringList&) {
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        const std::vector<bench::Exposure> fires = bench::readExposures(QStringLiteral(
            "SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
            "FROM FIRE_INCIDENT_BASE_INFORMATION B JOIN FIRESPECIFICS F ON F.ID = B.ID "
            "WHERE MOD(B.ID, 7) = 0 ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "arson window", fires,
            [&dm](const bench::Exposure& e) { return openArsonWindow(dm, e); });
    });
}
