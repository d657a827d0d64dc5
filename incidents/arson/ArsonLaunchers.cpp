/*
 * Fills a TArsonForm with the data module, the incident id and the read-only flag, then runs it,
 * taking id and flag either from the incident window or from the request.
 */
#include "incidents/arson/ArsonLaunchers.h"

#include "incidents/arson/TArsonForm.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/ModuleOpenRequest.h"
#include "incidents/window/IncidentWindowOwner.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

void ArsonLaunchers::FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner)
{
    const Query& base = dm.tqIncident;
    // The id comes from the current incident row, so a closed or empty query opens no window.
    if (!base.isOpen() || base.isEmpty())
        return;
    TArsonForm form;
    form.IncidentData = &dm;
    form.IncidentId = field(base, "ID").asInteger();
    form.ReadOnly = IncidentWindowOwner::ViewOnly(owner);
    form.Execute(owner);
}

void ArsonLaunchers::FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                                 QWidget* owner)
{
    TArsonForm form;
    form.IncidentData = &dm;
    form.IncidentId = request.incidentId;
    form.ReadOnly = request.readOnly;
    form.Execute(owner);
}

} // namespace fire
