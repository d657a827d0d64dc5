#include "platform/ui/PendingEditsGuard.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

namespace fire {

PendingEditsGuard::PendingEditsGuard(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

bool PendingEditsGuard::mayClose()
{
    asked_ = false;
    // Nothing of it may reach Qt's event handling: a failure shown keeps the window open.
    try {
        if (!updatesPending)
            return true;
        // What is typed into a cell counts as typed.
        if (window_)
            for (DBGrid* grid : window_->findChildren<DBGrid*>())
                grid->commitEditor();
        if (!updatesPending())
            return true;
        asked_ = true;
        const Messages::Button answer = offerCancel ? Messages::yesNoCancel(question, caption)
                                                    : Messages::confirm(question, caption);
        switch (answer) {
        case QMessageBox::Yes:
            return !save || save();
        case QMessageBox::No:
            if (drop)
                drop();
            return true;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        Messages::showException(e);
        return false;
    }
}

bool PendingEditsGuard::mayLeave()
{
    if (!mayClose())
        return false;
    return asked_ || UnsavedChanges::mayDiscard(window_, caption, unsavedChanges);
}

bool PendingEditsGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        if (!mayLeave()) {
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QDialog*>(window_)) {
        // A dialog rejects itself on Escape; a cell editor that takes the key never gets here.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel) && !mayLeave()) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
