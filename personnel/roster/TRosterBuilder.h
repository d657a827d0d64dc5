#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace fire {

// Opens "Build Roster" for a department and its days, with the roster build and rostering
// method modules made for that run and freed after it, also when an error passes.
class TRosterBuilder {
public:
    QString FDID;
    QDate StartDate;
    // Given: the window opens on a range of days.
    QDate EndDate;

    // True when the window closed with OK; it has only Close.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
