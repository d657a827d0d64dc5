#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace fire {

// Every box entered by Tab, Shift+Tab or a click has its whole text selected, so that what is
// typed replaces it: line edits, the line of an editable combo box and spin boxes, bound to a
// field or not, read-only (computed) boxes included. A click into the box that already has
// the focus places the cursor as usual, and a part the user drags over stays selected. Date
// pickers select through their own reader. Watches the whole application, so a new window
// needs nothing of its own.
class SelectOnEntry : public QObject {
    Q_OBJECT

public:
    // From now on, for every window. Calling it again changes nothing.
    static void install();

    // The line that holds the text a box shows; null for a box of no such line.
    static QLineEdit* lineOf(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectOnEntry() = default;

    // Entered by a press of the mouse: selected at its release.
    QPointer<QWidget> clickedIn_;
};

} // namespace fire
