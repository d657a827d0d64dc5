#pragma once

#include <functional>

class QAbstractButton;
class QDialog;

namespace fire {

// The buttons of a dialog editing one row of an investigation: OK saves the row and closes
// the dialog; a failed save is shown and the dialog stays open with the row pending.
// Cancel, Escape or closing the window drops the row's changes. The row is written once,
// by the dialog; whoever opened it only reads the rows again.
class InvRowDialog {
public:
    static void connect(QDialog* dialog, QAbstractButton* ok, QAbstractButton* cancel,
                        std::function<void()> save, std::function<void()> drop);
};

} // namespace fire
