#include "incidents/modules/ModuleSave.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

bool ModuleSave::Save(int incidentId, const QList<Step>& steps)
{
    return IncidentSave::WriteGroups(
        steps, [incidentId](Database& db) { DropVerification(db, incidentId); });
}

void ModuleSave::DropVerification(Database& db, int incidentId)
{
    Query drop(db.name(), QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID = :ID"));
    drop.paramByName(QStringLiteral("ID")).setValue(incidentId);
    drop.execSql();
}

} // namespace fire
