#pragma once

#include <functional>

class QWidget;

namespace fire {

// A frame's entry: the action runs when the keyboard focus moves into the frame from a
// control of its window outside it (not on moves between the frame's own controls, nor back
// from another window). A failure is shown to the user.
class InvFrameEntry {
public:
    static void connect(QWidget* frame, std::function<void()> entered);
    // Stops the frame's entry action; called first in the frame's destructor.
    static void disconnect(QWidget* frame);
};

} // namespace fire
