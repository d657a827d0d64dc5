#pragma once

#include "platform/ui/Messages.h"

#include <exception>
#include <QShowEvent>
#include <QWidget>
#include <type_traits>

namespace fire {

// What a user's click or key starts: a failure is shown instead of ending the window.
// True when the action ran through and, for one that answers, answered true. `failed` runs
// before the user reads why: it puts back what the action left half done, or notes the
// failure (it may take the exception).
template <typename Action, typename Failed> bool RunUserAction(Action&& action, Failed&& failed)
{
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Action&>, bool>) {
            return action();
        } else {
            action();
            return true;
        }
    } catch (const std::exception& e) {
        if constexpr (std::is_invocable_v<Failed&, const std::exception&>)
            failed(e);
        else
            failed();
        Messages::showException(e);
        return false;
    }
}

template <typename Action> bool RunUserAction(Action&& action)
{
    return RunUserAction(action, [] {});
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
