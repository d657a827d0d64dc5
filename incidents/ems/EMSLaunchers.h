#pragma once

class QWidget;

namespace fire {

class TdmNewFireAdmin;
struct ModuleOpenRequest;

// The two ways into the EMS patient list: the incident window's "EMS Form " (the incident
// as the incident data module holds it, just saved) and the incident handler's form type
// "E" (the incident the search chose).
class EMSLaunchers {
public:
    static void FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner);
    static void FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                            QWidget* owner = nullptr);
};

} // namespace fire
