#pragma once

#include <QString>

namespace fire {

// Asks which department a record belongs to. With one department it answers that one
// without a window; with several it shows "Select FDID".
class TFDIDForm {
public:
    // The chosen department; kept when the user cancels.
    QString FDID;

    // True when a department was chosen; false without departments (FDID is then emptied)
    // or when the window is cancelled.
    bool Execute();
};

} // namespace fire
