/*
 * Opens the EMS patient list of one incident, taken either from the incident window's current row
 * or from a request that carries its id and read-only mark. Both ways pass on the data module.
 */
#include "incidents/ems/EMSLaunchers.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/ems/TEMSForm.h"
#include "incidents/handler/ModuleOpenRequest.h"
#include "incidents/window/TfmNewIncident.h"

namespace fire {

void EMSLaunchers::FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner)
{
    const Query& base = dm.tqIncident;
    // Without a current incident row there is no ID to list patients for, so nothing opens.
    if (!base.isOpen() || base.isEmpty())
        return;
    TEMSForm form;
    form.IncidentData = &dm;
    form.IncidentId = base.fieldByName(QStringLiteral("ID")).asInteger();
    // An incident the window only shows (another user's) shows its patients alike.
    form.ReadOnly = TfmNewIncident::ViewOnlyOwner(owner);
    form.Execute(owner);
}

void EMSLaunchers::FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                               QWidget* owner)
{
    TEMSForm form;
    form.IncidentData = &dm;
    form.IncidentId = request.incidentId;
    form.ReadOnly = request.readOnly;
    form.Execute(owner);
}

} // namespace fire
