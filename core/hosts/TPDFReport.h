#pragma once

#include "core/hosts/ReportLauncherProperties.h"

class QWidget;

namespace fire {

// Lists the manuals of a section of Reports.ini and shows the chosen one. Only
// ApplicationName and Section are used.
class TPDFReport : public ReportLauncherProperties {
public:
    // Raises std::runtime_error "ApplicationName not found"; true when the list closed with OK.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
