#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace fire {

// The leaving rule of a box bound to no field (a setting kept outside the database, say):
// when the user leaves it for another control of its window (Tab, Shift+Tab, a click), its
// check reads the text, and a refused text is told and the focus goes back to the box with
// its text selected, as a bound box's refusal does. Leaving it for the window's Cancel says
// nothing; OK checks again (TypedValues). A picker button beside the box takes no focus from a
// click, so the box's text can still be picked there.
class LeaveRefusal : public QObject {
    Q_OBJECT

public:
    // The refusal's message for the box's text; empty when the text is taken.
    using Check = std::function<QString()>;

    // Watches the box from now on; the watcher is a child of the box.
    static void watch(QWidget* box, Check check);

    // Tells the box's refusal, if any, and puts the focus back on it; true when taken.
    static bool takes(QWidget* box);
    // The same for every watched box of the window the user can reach: true when each text
    // is taken; the first refused one is told and given the focus.
    static bool takesAll(QWidget* window);

private:
    LeaveRefusal(QWidget* box, Check check);
    void left();

    QPointer<QWidget> box_;
    Check check_;
};

} // namespace fire
