#include "incidents/window/NewIncidentLauncher.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/window/TfmNewIncident.h"

namespace fire {

void LaunchNewIncident(QWidget* owner)
{
    // Both live for this one incident; the window clears its global as it goes, also when
    // an error passes.
    TfmNewIncident window(owner);
    TIncidentHandler handler(*dmNewFireAdmin, &window);
    handler.FormType = QStringLiteral("I");
    handler.Process = QStringLiteral("I");
    handler.DispatchIncident();
}

} // namespace fire
