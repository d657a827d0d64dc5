/*
 * Picks the department and incident number for an audit row, adds the current user and passes them
 * to IncidentAuditTrail.
 */
#include "incidents/modules/ModuleAuditTrail.h"

#include "core/app/TdmMain.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/IncidentAuditTrail.h"

namespace fire {

void ModuleAuditTrail::Record(TdmNewFireAdmin& dm, const QString& text)
{
    const Query& master = dm.tqFireIncidentMaster;
    // One test decides both values, so a department from the master is never paired with the data
    // module's current incident number.
    const bool onMaster = master.isOpen() && !master.isEmpty();
    const QString fdid =
        onMaster ? master.fieldByName(QStringLiteral("FDID")).asString() : dm.CurrentFDID;
    const QString incidentNo = onMaster
                                   ? master.fieldByName(QStringLiteral("INCIDENTNO")).asString()
                                   : dm.CurrentIncidentNo;
    IncidentAuditTrail::Record(dm, fdid, incidentNo, CurrentUserID(), text);
}

} // namespace fire
