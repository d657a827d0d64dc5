#pragma once

#include <QString>

class QWidget;

namespace fire {

// Keeps the districts of every department in "District Maintenace" and answers the row that
// was current when OK was pressed.
class TDistrictForm {
public:
    // The caller's department (the user's default); the window lists every department.
    QString FDID;

    int DistrictID = 0;
    QString District;

    // True after OK, with FDID, DistrictID and District of the current row; false leaves
    // them as they were.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
