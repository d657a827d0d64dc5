// The wildland window on a database of generated incidents: opening it on a stored wildland
// row with its lists, from making the window to its first paint (target: under 150 ms). The
// file is made and filled on first use; later runs reuse it. Incidents of the wildland types
// without a wildland row get one here, with a row in each list.
// Run by hand:
//   ninja -C build bench_wildland
//   QT_QPA_PLATFORM=offscreen build/bench/bench_wildland /tmp/wildland.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/BenchIncidentData.h"
#include "bench/GeneratedBench.h"
#include "bench/IncidentGenerator.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/wildland/TdmWildLand.h"
#include "incidents/wildland/TfmWildLand.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <vector>

using namespace fire;

namespace {

// Forty wildland incidents, each given a wildland row with its lists when it has none.
void storeWildlandRows()
{
    Query ids(
        fireDatabase,
        QStringLiteral("SELECT FIRST 40 B.ID FROM FIRE_INCIDENT_BASE_INFORMATION B "
                       "WHERE B.INCIDENTTYPE IN ('140', '141', '142', '143', '160', '170') AND "
                       "NOT EXISTS (SELECT 1 FROM WILDLANDINCIDENT W WHERE W.ID = B.ID) "
                       "ORDER BY B.ID"));
    ids.open();
    std::vector<int> missing;
    for (ids.first(); !ids.eof(); ids.next())
        missing.push_back(ids.field(0).asInteger());
    ids.close();
    Transaction transaction(Database::byName(fireDatabase));
    const QString statements[] = {
        QStringLiteral("INSERT INTO WILDLANDINCIDENT (ID, LATITUDE, LONGITUDE, AREATYPE, "
                       "FIRECAUSE, HEATSOURCE, TOTALACRESBURNED, TYPERIGHTOFWAY, "
                       "RESPONSIBLEPERSON, GENDER, PERSONACTIVITY) VALUES (:ID, 35.5, 80.2, "
                       "'1', '3', '61', 12.5, '931', '1', '1', '01')"),
        QStringLiteral("INSERT INTO WILDLANDHUMANFACTORS (ID, HUMANFACTORID, CODE) "
                       "VALUES (:ID, GEN_ID(WLHUMANFACTOR_GEN, 1), '1')"),
        QStringLiteral("INSERT INTO WILDLANDFACTORS (ID, FACTORID, CODE) "
                       "VALUES (:ID, GEN_ID(WLFACTOR_GEN, 1), '11')"),
        QStringLiteral("INSERT INTO WILDLANDSUPPRESSION (ID, SUPPRID, CODE) "
                       "VALUES (:ID, GEN_ID(WLSUPPR_GEN, 1), '100')"),
        QStringLiteral("INSERT INTO WILDLANDPROPERTY (ID, PROPERTYID, OWNERSHIPFLAG, CODE, "
                       "TOTALACRESPERCENTAGE) VALUES (:ID, GEN_ID(WLPROPERTY_GEN, 1), '1', "
                       "'6', 60)"),
        QStringLiteral("INSERT INTO WILDLANDPROPERTY (ID, PROPERTYID, OWNERSHIPFLAG, CODE, "
                       "TOTALACRESPERCENTAGE) VALUES (:ID, GEN_ID(WLPROPERTY_GEN, 1), '0', "
                       "'1', 40)"),
    };
    for (int id : missing)
        for (const QString& sql : statements) {
            Query insert(fireDatabase, sql);
            insert.paramByName(QStringLiteral("ID")).setAsInteger(id);
            insert.execSql();
        }
    transaction.commit();
}

double openWildlandWindow(TdmNewFireAdmin& dm, TdmWildLand& wildland, const bench::Exposure& e)
{
    return bench::BenchIncidentData::windowOpenMs(dm, e.fdid, e.number, e.exposure, [&wildland]() {
        return std::make_unique<TfmWildLand>(wildland);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GeneratedBench frame{
        "bench_wildland", 10'000, 20260412u,
        [](bench::IncidentGenerator& g) { g.setModulePercent(IncidentModule::Fire, 33); }};
    return frame.run(argc, argv, [](const QStringList&) {
        storeWildlandRows();
        TdmNewFireAdmin dm;
        dmNewFireAdmin = &dm; // the windows reach the module through it
        TdmWildLand wildland(dm);
        dmWildLand = &wildland;
        const std::vector<bench::Exposure> fires = bench::readExposures(QStringLiteral(
            "SELECT FIRST 40 B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, B.EXPOSURE "
            "FROM FIRE_INCIDENT_BASE_INFORMATION B JOIN WILDLANDINCIDENT W ON W.ID = B.ID "
            "ORDER BY B.ID"));
        return bench::BenchIncidentData::printWindowOpenings(
            "wildland window", fires, [&dm, &wildland](const bench::Exposure& e) {
                return openWildlandWindow(dm, wildland, e);
            });
    });
}
