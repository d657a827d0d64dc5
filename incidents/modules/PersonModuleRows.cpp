#include "incidents/modules/PersonModuleRows.h"

#include "incidents/audit/IncidentVerified.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

void PersonModuleRows::DeleteOf(const QString& table, int incidentId, int nameId)
{
    Transaction transaction(Database::byName(fireDatabase));
    // The table is one of the program's own names, never typed by a user.
    Query statement(
        fireDatabase,
        QStringLiteral("DELETE FROM %1 WHERE ID = :ID AND NAME_ID = :NAME_ID").arg(table));
    statement.paramByName(QStringLiteral("ID")).setValue(incidentId);
    statement.paramByName(QStringLiteral("NAME_ID")).setValue(nameId);
    if (statement.execSql() > 0)
        IncidentVerified::Drop(incidentId, fireDatabase);
    transaction.commit();
}

} // namespace fire
