#pragma once

#include "platform/ui/UserAction.h"

#include <QAbstractButton>

namespace fire {

// The code book windows' buttons: each click runs a handler of the window, a failure (a
// database error of a write) shown to the user.
class CodeBookButtons {
public:
    template <typename Window>
    static void onClick(Window* window, QAbstractButton* button, void (Window::*handler)())
    {
        QObject::connect(button, &QAbstractButton::clicked, window,
                         [window, handler]() { RunUserAction([&]() { (window->*handler)(); }); });
    }
};

} // namespace fire
