/*
 * Turns each accepted search into one dispatch and then shows the search again, until Execute
 * answers false. The search dialog carries the answer in its public fields, and these are copied
 * to a handler before it is dispatched.
 */
#include "incidents/search/IncidentSearchLoop.h"

#include "incidents/search/TIncidentSearchForm.h"

namespace fire {

void IncidentSearchLoop::Run(
    TIncidentSearchForm& search, TdmNewFireAdmin& dm, IncidentWindowHost* window,
    const QHash<QString, TIncidentHandler::ModuleLauncher>& moduleLaunchers)
{
    while (search.Execute()) {
        const QString formType = search.FormType;
        // Made anew in each round, so no value from an earlier answer reaches the next dispatch.
        TIncidentHandler handler(dm, window);
        // The caller's launchers join the handler's own ("AP" among them), one per form type.
        for (auto launcher = moduleLaunchers.cbegin(); launcher != moduleLaunchers.cend();
             ++launcher)
            handler.ModuleLaunchers.insert(launcher.key(), launcher.value());
        handler.FormType = formType;
        // The plain search identifies the incident by FDID, number and exposure; the other form
        // types pass IncidentId, and "AP" adds the department, shift and dates.
        if (formType == QLatin1String("I")) {
            handler.Process = search.Process;
            handler.IncidentNo = search.IncidentNo;
            handler.Exposure = search.Exposure;
            handler.FDID = search.FDID;
        } else {
            handler.IncidentId = search.IncidentId;
            if (formType == QLatin1String("AP")) {
                handler.FDID = search.FDID;
                handler.Shift = search.Shift;
                handler.SelectedDate = search.SelectedDate;
                handler.ArrivalDate = search.ArrivalDate;
                handler.ClearDate = search.ClearDate;
                handler.AlarmDate = search.AlarmDate;
            }
        }
        handler.DispatchIncident();
    }
}

} // namespace fire
