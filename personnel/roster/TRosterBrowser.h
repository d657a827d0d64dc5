#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace fire {

// Opens "Fire Roster" on a department, company and day, with the roster module made for the
// run and freed after it, also when an error passes.
class TRosterBrowser {
public:
    QString FDID;
    QString Companyid;
    QDate Rosterdate;

    // True when the window closed with OK; the properties then hold what it showed last.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
