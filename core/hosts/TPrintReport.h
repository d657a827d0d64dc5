#pragma once

#include "core/hosts/ReportLauncherProperties.h"

class QWidget;

namespace fire {

// Runs "Print a Selected Report" for one category of Reports.ini.
class TPrintReport : public ReportLauncherProperties {
public:
    // Raises std::runtime_error "ApplicationName not found", "ServerName not found" or
    // "UserName not found", tested in that order; true when the window closed with OK.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
