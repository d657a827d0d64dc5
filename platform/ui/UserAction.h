#pragma once

#include "platform/ui/Messages.h"

#include <exception>
#include <QShowEvent>
#include <QWidget>

namespace fire {

// What a user's click or key starts: a failure is shown instead of ending the window.
template <typename Action> void RunUserAction(Action&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Messages::showException(e);
    }
}

// True once: the first time the program shows the window, not when the window system shows
// it again after a minimise.
inline bool FirstShown(const QShowEvent* event, bool& shown)
{
    if (event->spontaneous() || shown)
        return false;
    shown = true;
    return true;
}

// Called first in a window's destructor that reacts to its editors being left: the focus
// change the closing window causes then reaches no handler of the half-destroyed window.
inline void QuietChildren(QWidget* window)
{
    for (QWidget* child : window->findChildren<QWidget*>())
        child->blockSignals(true);
}

} // namespace fire
