#include "platform/ui/DiscardGuard.h"

#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/UnsavedChanges.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

namespace fire {

namespace {

constexpr char closeBoxSavesMark[] = "closeBoxSaves";
constexpr char everyCloseSavesMark[] = "everyCloseSaves";

DiscardGuard* installedGuard = nullptr;

bool asksItself(const QWidget* window)
{
    return window->findChild<PendingEditsGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

// A close the window system asked for (the close box, Alt+F4), not one the window's own
// code or the application's quit made.
bool isCloseBox(const QWidget* window, const QEvent* event)
{
    return event->type() == QEvent::Close && event->spontaneous() &&
           !DiscardGuard::closeBoxSaves(window) && !DiscardGuard::everyCloseSaves(window);
}

// Escape as it reaches a dialog, which would reject itself: the focused control (a cell
// editor, an open list) did not take it.
bool isEscapeOut(const QWidget* window, const QEvent* event)
{
    return event->type() == QEvent::KeyPress && qobject_cast<const QDialog*>(window) &&
           !DiscardGuard::everyCloseSaves(window) &&
           static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Cancel);
}

} // namespace

void DiscardGuard::install()
{
    installApplicationFilter(installedGuard, [] { return new DiscardGuard; });
}

void DiscardGuard::letCloseBoxSave(QWidget* window)
{
    window->setProperty(closeBoxSavesMark, true);
}

void DiscardGuard::letEveryCloseSave(QWidget* window)
{
    window->setProperty(everyCloseSavesMark, true);
}

bool DiscardGuard::everyCloseSaves(const QWidget* window)
{
    return window->property(everyCloseSavesMark).toBool();
}

bool DiscardGuard::closeBoxSaves(const QWidget* window)
{
    return window->property(closeBoxSavesMark).toBool();
}

bool DiscardGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the three that matter are told first.
    if ((event->type() != QEvent::Close && event->type() != QEvent::KeyPress &&
         event->type() != QEvent::ShowToParent) ||
        !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    // Comes once the window's own show handling has made what it opens with.
    if (event->type() == QEvent::ShowToParent) {
        if (window->isWindow())
            UnsavedChanges::noteShown(window);
        return false;
    }
    if (!window->isWindow() || !window->isVisible())
        return false;
    const bool closeBox = isCloseBox(window, event);
    if (!closeBox && !isEscapeOut(window, event))
        return false;
    if (asksItself(window) || UnsavedChanges::mayDiscard(window, window->windowTitle()))
        return false;
    event->setAccepted(!closeBox); // an ignored close keeps the window; a taken key ends
    return true;
}

} // namespace fire
