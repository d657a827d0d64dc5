#pragma once

#include "core/codes/TCodeHeadingPair.h"
#include "platform/ui/Messages.h"

namespace fire {

// A user's action in a code window: a refused save has been shown already, any other
// failure is shown.
template <typename Action> void RunCodeAction(Action&& action)
{
    try {
        action();
    } catch (const SaveRefused&) {
        // Shown already.
    } catch (const std::exception& e) {
        Messages::showException(e);
    }
}

} // namespace fire
