#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace fire {

// Says when the focus comes into a part of a window (a box, a grid with its cell editors, a
// panel of controls) and when it leaves that part for another control of the same window.
// For a box bound to a field, FieldLink::entered() and left() say it; this hook is for a
// part that is no bound box: a plain box, a grid, a group.
//
// The focus going to a popup of the part (a list, a calendar) or to another window that
// comes up over it (a message box, a prompt) is no leaving, and its coming back from there
// no entering; nor is the window going away:
// a window being hidden or destroyed hears nothing from its hooks, so a handler never runs
// in a half-destroyed window. left() comes after the box left has written its text.
class LeaveHook : public QObject {
    Q_OBJECT

public:
    // The part's hook, made on first use; a child of the part, so it goes with it.
    static LeaveHook* of(QWidget* part);

    QWidget* part() const { return part_; }
    // The widget (or one of its parents) is the part.
    bool contains(const QWidget* widget) const;

signals:
    // The focus came into the part from another control of its window, or as the window's
    // first focus.
    void entered();
    // The focus left the part for another control of the part's window.
    void left();
    // The focus moved from old to now, one of them in the part, both controls of the part's
    // window; after entered() or left().
    void moved(QWidget* old, QWidget* now);

private:
    explicit LeaveHook(QWidget* part);
    void focusMoved(QWidget* old, QWidget* now);

    QPointer<QWidget> part_;
    // The last control of the part's window that had the focus.
    QPointer<QWidget> lastInWindow_;
};

} // namespace fire
