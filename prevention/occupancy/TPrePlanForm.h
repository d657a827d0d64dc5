#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens one occupancy in the occupancy window, for the investigation window. OK saves what
// the window holds, Cancel drops it.
class TPrePlanForm {
public:
    QString DataBaseName;
    int Occup_Id = 0;
    QWidget* Owner = nullptr;

    // True when the window closed with OK and the occupancy was saved. Raises "Missing
    // DatabaseName" and "Missing Occupancy Identification Number" before anything is made.
    bool Execute();
};

} // namespace fire
