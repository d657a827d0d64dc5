#pragma once

class QWidget;

namespace fire {

class TdmNewFireAdmin;
struct ModuleOpenRequest;

// The two ways into the arson window: the incident window's "Arson Form" (the incident the
// incident data module holds, just saved) and the incident handler's form type "A" (the
// incident the search chose).
class ArsonLaunchers {
public:
    static void FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner);
    static void FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                            QWidget* owner = nullptr);
};

} // namespace fire
