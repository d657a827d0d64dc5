#pragma once

#include "incidents/handler/TIncidentHandler.h"

namespace fire {

class IncidentWindowHost;
class TIncidentSearchForm;
class TdmNewFireAdmin;

// The main window's search loop: runs the search again and again while it answers True,
// each answer dispatched by a handler of its own with what the form type needs. The
// incident window (form type "I") is the caller's, made before and freed after the loop.
// The caller's module launchers are added to the handler's, replacing only those of the
// same form type.
class IncidentSearchLoop {
public:
    static void Run(TIncidentSearchForm& search, TdmNewFireAdmin& dm, IncidentWindowHost* window,
                    const QHash<QString, TIncidentHandler::ModuleLauncher>& moduleLaunchers = {});
};

} // namespace fire
