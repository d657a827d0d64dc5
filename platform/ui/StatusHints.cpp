/*
 * Catches the status tip events that reach a window and shows their long part, trimmed, in its
 * status bar.
 */
#include "platform/ui/StatusHints.h"

#include "platform/ui/HintText.h"

#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace fire {

StatusHints::StatusHints(QWidget* window, QStatusBar* bar) : QObject(window), bar_(bar)
{
    window->installEventFilter(this);
}

void StatusHints::showIn(QWidget* window, QStatusBar* bar)
{
    // The window owns the filter as its parent and deletes it.
    new StatusHints(window, bar);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // The long part of a "short|long" hint, never the bar itself.
        bar_->showMessage(
            HintText::longPart(static_cast<QStatusTipEvent*>(event)->tip()).trimmed());
        // Handled here, or a main window would go on to show the raw hint.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
