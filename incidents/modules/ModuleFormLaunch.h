#pragma once

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/ModuleOpenRequest.h"
#include "incidents/window/TfmNewIncident.h"

class QWidget;

namespace fire {

// The two ways into a module run by its launcher form (patients, chemicals, arson): the
// incident window's module button, on the incident as the incident data module holds it (just
// saved), and the incident handler's form type, on the incident the search chose. An
// incident the window only shows (another user's) or the handler marks read-only opens
// read-only. Form has IncidentData, IncidentId, ReadOnly and Execute(owner).
template <typename Form> class ModuleFormLaunch {
public:
    static void FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner)
    {
        const Query& base = dm.tqIncident;
        if (!base.isOpen() || base.isEmpty())
            return;
        run(dm, base.fieldByName(QStringLiteral("ID")).asInteger(),
            TfmNewIncident::ViewOnlyOwner(owner), owner);
    }

    static void FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                            QWidget* owner = nullptr)
    {
        run(dm, request.incidentId, request.readOnly, owner);
    }

private:
    static void run(TdmNewFireAdmin& dm, int incidentId, bool readOnly, QWidget* owner)
    {
        Form form;
        form.IncidentData = &dm;
        form.IncidentId = incidentId;
        form.ReadOnly = readOnly;
        form.Execute(owner);
    }
};

} // namespace fire
