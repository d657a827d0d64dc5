#pragma once

#include "platform/ui/Messages.h"

#include <exception>

namespace fire {

// Runs a user's action; a failure that escapes it is shown in the application's error box
// and ends only that action.
template <typename Action> void RunUserAction(Action&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Messages::showException(e);
    }
}

} // namespace fire
