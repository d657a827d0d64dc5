/*
 * Reads in one round trip which modules have rows for an exposure, and its cause of ignition. The
 * statement and the reader are tied by column position alone, so a subselect added, removed or
 * moved needs the same change in both. A caller that reads often keeps the query and passes it in;
 * the other overload makes one for a single read.
 */
#include "incidents/window/panels/ModuleRows.h"
#include "platform/data/Database.h"

#include "platform/data/Query.h"

namespace fire {

namespace {

// RDB$DATABASE is Firebird's system table with exactly one row, so one result row comes back even
// for an ID that no table knows. FIRST 1 keeps the cause subselect to a single value, as a scalar
// subselect with several rows would fail.
const QString statement =
    QStringLiteral("SELECT "
                   "(SELECT COUNT(*) FROM FIRESPECIFICS WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM FIRESTRUCTURE WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM CIVILIAN_CASUALTY WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM VIEWSERVICECASUALTY WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM ARSON WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM EMS WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM VIEWAPPARATUSRESPONSE WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM VIEWHAZMATINCIDENT WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM WILDLANDINCIDENT WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM RESCUE WHERE ID = :ID), "
                   "(SELECT FIRST 1 CAUSEOFIGNITION FROM FIRESPECIFICS WHERE ID = :ID), "
                   "(SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION WHERE ID = :ID) "
                   "FROM RDB$DATABASE");

} // namespace

ModuleRows ModuleRows::read(int incidentId)
{
    return read(*makeQuery(), incidentId);
}

std::unique_ptr<Query> ModuleRows::makeQuery()
{
    return std::make_unique<Query>(fireDatabase, statement);
}

ModuleRows ModuleRows::read(Query& query, int incidentId)
{
    // A kept query is still open from the previous read and must be closed before it runs with a
    // new ID.
    query.close();
    query.paramByName(QStringLiteral("ID")).setAsInteger(incidentId);
    query.open();
    const auto has = [&query](int column) { return query.field(column).asInteger() > 0; };
    ModuleRows rows;
    rows.fire = has(0);
    rows.structure = has(1);
    // Kept as a number, because the panels compare it with the casualties entered.
    rows.civilianCasualties = query.field(2).asInteger();
    rows.serviceCasualty = has(3);
    rows.arson = has(4);
    rows.ems = has(5);
    rows.apparatus = has(6);
    rows.hazMat = has(7);
    rows.wildland = has(8);
    rows.rescue = has(9);
    rows.causeOfIgnition = query.field(10).asString();
    rows.base = has(11);
    return rows;
}

} // namespace fire
