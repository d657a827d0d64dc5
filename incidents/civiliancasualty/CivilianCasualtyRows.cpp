#include "incidents/civiliancasualty/CivilianCasualtyRows.h"

#include "incidents/audit/IncidentVerified.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

void CivilianCasualtyRows::DeleteOf(int incidentId, int nameId)
{
    const QString fire = QStringLiteral("FIRE");
    Transaction transaction(Database::byName(fire));
    Query statement(fire, QStringLiteral("DELETE FROM CIVILIAN_CASUALTY "
                                         "WHERE ID = :ID AND NAME_ID = :NAME_ID"));
    statement.paramByName(QStringLiteral("ID")).setValue(incidentId);
    statement.paramByName(QStringLiteral("NAME_ID")).setValue(nameId);
    if (statement.execSql() > 0)
        IncidentVerified::Drop(incidentId, fire);
    transaction.commit();
}

} // namespace fire
