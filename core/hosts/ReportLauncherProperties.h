#pragma once

#include <QString>

namespace fire {

// The published properties of the report and manual launchers, in their order.
struct ReportLauncherProperties {
    // Names the registry key of the program folder: "SOFTWARE\Orvane\" + ApplicationName.
    QString ApplicationName;
    // The section of Reports.ini listed.
    QString Section;
    QString UserName;
    QString Password;
    QString ServerName;
};

} // namespace fire
