#pragma once

class QWidget;

namespace fire {

class TdmNewFireAdmin;
struct ModuleOpenRequest;

// The two ways into the chemical list: the incident window's "HazMat Incident Form" (the
// incident as the incident data module holds it, just saved) and the incident handler's
// form type "H" (the incident the search chose).
class HazMatLaunchers {
public:
    static void FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner);
    static void FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                            QWidget* owner = nullptr);
};

} // namespace fire
