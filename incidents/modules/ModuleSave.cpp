/*
 * Passes the steps to IncidentSave::WriteGroups with a callback that drops the incident's
 * verification row, using the name of the database WriteGroups hands it.
 */
#include "incidents/modules/ModuleSave.h"

#include "incidents/audit/IncidentVerified.h"
#include "platform/data/Database.h"

namespace fire {

const QString ModuleSave::RecordFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit incident updates.");
const QString ModuleSave::DetailFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.");

bool ModuleSave::Save(int incidentId, const QList<Step>& steps)
{
    return IncidentSave::WriteGroups(
        steps, [incidentId](Database& db) { IncidentVerified::Drop(incidentId, db.name()); });
}

} // namespace fire
