/*
 * Deletes a victim's rescue record by passing its table name to the shared module helper.
 */
#include "incidents/rescue/RescueRows.h"

#include "incidents/modules/PersonModuleRows.h"

namespace fire {

void RescueRows::DeleteOf(int incidentId, int nameId)
{
    PersonModuleRows::DeleteOf(QStringLiteral("RESCUE"), incidentId, nameId);
}

} // namespace fire
