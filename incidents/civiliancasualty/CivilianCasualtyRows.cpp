/*
 * Deletes one person's casualty by handing the table name and both keys to PersonModuleRows.
 */
#include "incidents/civiliancasualty/CivilianCasualtyRows.h"

#include "incidents/modules/PersonModuleRows.h"

namespace fire {

void CivilianCasualtyRows::DeleteOf(int incidentId, int nameId)
{
    PersonModuleRows::DeleteOf(QStringLiteral("CIVILIAN_CASUALTY"), incidentId, nameId);
}

} // namespace fire
