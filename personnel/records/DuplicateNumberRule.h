#pragma once

#include <QString>

class QWidget;

namespace fire {

// Leaving a personnel-number box: another member of the department with the same number
// shows "Duplicate Personnel Id.  Please Choose Another" and the focus goes back to the box.
// Only a warning: a number left duplicate is stored all the same.
class DuplicateNumberRule {
public:
    // True when the warning was shown.
    static bool Check(const QString& fdid, const QString& personnelNo, int currentId,
                      QWidget* numberBox);
};

} // namespace fire
