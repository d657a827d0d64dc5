#pragma once

#include <QString>

class QWidget;

namespace fire {

// Runs "Print a Selected Report" for one category of Reports.ini.
class TPrintReport {
public:
    // Names the registry key of the program folder: "SOFTWARE\Orvane\" + ApplicationName.
    QString ApplicationName;
    // The category section listed.
    QString Section;
    QString UserName;
    QString Password;
    QString ServerName;

    // Raises std::runtime_error "ApplicationName not found", "ServerName not found" or
    // "UserName not found", tested in that order; true when the window closed with OK.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
