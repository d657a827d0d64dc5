#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens "Find Vehicle" and hands back the unit picked with OK: its id and its type key.
class TOrvUnitBrowser {
public:
    // Department put into the search at start.
    QString FDID;
    // Required: "Missing DatabaseName" otherwise.
    QString DatabaseName;
    // Without Edit and Delete (Insert stays).
    bool ReadOnly = false;

    // The picked unit's id and its type key in decimal; both empty after Cancel.
    QString VehicleID;
    QString UnitTypeID;

    // True when the window closed with OK.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
