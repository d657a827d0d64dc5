#pragma once

#include "core/sysdefaults/SystemUtilities.h"

class QWidget;

namespace fire {

// Opens "System Defaults" modally and frees it afterwards.
class TUserPrefForm {
public:
    // The incident delete of the Utilities page; the incident subsystem supplies it.
    SystemUtilities::IncidentDeleter DeleteIncidentNumber;

    // True when the window closed with OK.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
