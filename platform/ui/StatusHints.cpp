#include "platform/ui/StatusHints.h"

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
    new StatusHints(window, bar);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        bar_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
