#pragma once

#include "core/codes/TCodeHeadingPair.h"
#include "platform/ui/UserAction.h"

namespace fire {

// A user's action in a code window: a refused save has been shown already, any other
// failure is shown.
template <typename Action> void RunCodeAction(Action&& action)
{
    RunUserAction([&] {
        try {
            action();
        } catch (const SaveRefused&) {
            // Shown already.
        }
    });
}

} // namespace fire
