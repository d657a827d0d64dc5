#pragma once

class QWidget;

namespace fire {

class TdmNewFireAdmin;
struct ModuleOpenRequest;

// The two ways into the apparatus list: the incident window's "Apparatus or Resources Form"
// (the incident as the incident data module holds it, just saved) and the incident
// handler's form type "AP" (the incident the search chose).
class ApparatusLaunchers {
public:
    static void FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner);
    static void FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                            QWidget* owner = nullptr);
};

} // namespace fire
