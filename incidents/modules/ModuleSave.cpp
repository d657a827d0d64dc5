#include "incidents/modules/ModuleSave.h"

#include "incidents/audit/IncidentVerified.h"
#include "platform/data/Database.h"

namespace fire {

bool ModuleSave::Save(int incidentId, const QList<Step>& steps)
{
    return IncidentSave::WriteGroups(
        steps, [incidentId](Database& db) { IncidentVerified::Drop(incidentId, db.name()); });
}

} // namespace fire
