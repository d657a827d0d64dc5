/*
 * Sets up the data module instance, the search dialog and, for "I", the incident window, then
 * hands them to the search loop.
 */
#include "incidents/search/IncidentSearchLauncher.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/search/IncidentSearchLoop.h"
#include "incidents/search/TIncidentSearchForm.h"
#include "incidents/window/TfmNewIncident.h"

#include <memory>

namespace fire {

void LaunchIncidentSearch(QWidget* owner, const QString& formType)
{
    // Declared first and so destroyed last, after the window and the search.
    TFireAdminInstance fireAdmin;
    TIncidentSearchForm search(owner);
    search.FormType = formType;
    std::unique_ptr<TfmNewIncident> window;
    if (formType == QLatin1String("I"))
        window = std::make_unique<TfmNewIncident>(owner);
    IncidentSearchLoop::Run(search, *dmNewFireAdmin, window.get());
}

} // namespace fire
