#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace fire {

// Keeps a data window from closing over edits nobody decided about. Installed on a window,
// it catches the ways out that bypass the window's own buttons (Escape, the close box,
// Alt+F4, close()); the window's Cancel or Exit handler calls mayClose() itself. When updates
// are pending (a cell being edited in one of its grids counts, its text written first) the
// window's question is put: Yes saves (the window stays open when the save
// fails), No drops the updates, Cancel (where the window offers it) stays.
//
// Where the window's question is not put (its Cancel alone asks), Escape and the close box
// still lose nothing unasked: when the window holds changes not saved (a box's text not yet
// taken, a row being edited) the discard question is put, and No keeps the window open.
// The window's Cancel keeps its own behaviour.
//
// Asking again after an answer is harmless: once saved or dropped nothing is pending.
class PendingEditsGuard : public QObject {
    Q_OBJECT

public:
    // Watches the window's close and Escape events; the guard is a child of the window.
    explicit PendingEditsGuard(QWidget* window);

    // Without updatesPending the guard never asks the window's question.
    std::function<bool()> updatesPending;
    // True when saved; false when the save failed (its failure shown already).
    std::function<bool()> save;
    std::function<void()> drop;
    QString question;
    QString caption;
    // Yes, No and Cancel instead of Yes and No.
    bool offerCancel = false;
    // What Escape and the close box would lose besides the pending updates; without it, what
    // the window's bound controls, its grids and their datasets hold unsaved.
    std::function<bool()> unsavedChanges;

    // Asks when updates are pending; true when the window may close.
    bool mayClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The way out the user took without the window's buttons: the window's question, then
    // the discard question when the window's gave none.
    bool mayLeave();

    QPointer<QWidget> window_;
    bool asked_ = false; // mayClose() put the window's question
};

} // namespace fire
