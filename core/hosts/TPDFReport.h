#pragma once

#include <QString>

class QWidget;

namespace fire {

// Lists the manuals of a section of Reports.ini and shows the chosen one. Only
// ApplicationName and Section are used.
class TPDFReport {
public:
    QString ApplicationName;
    QString Section;
    QString UserName;
    QString Password;
    QString ServerName;

    // Raises std::runtime_error "ApplicationName not found"; true when the list closed with OK.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
