#include "incidents/modules/IncidentModuleRows.h"

#include "incidents/data/ModuleTables.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

void IncidentModuleRows::DeleteOf(const QString& table, int incidentId)
{
    // The table's name comes from the module description, never from input.
    const ModuleTable& described = ModuleTables::Get(table);
    Transaction transaction(Database::byName(fireDatabase));
    Query rows(fireDatabase,
               QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(QLatin1String(described.table)));
    rows.paramByName(QStringLiteral("ID")).setValue(incidentId);
    rows.execSql();
    transaction.commit();
}

} // namespace fire
