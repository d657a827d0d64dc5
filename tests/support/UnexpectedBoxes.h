#pragma once

#include "platform/ui/Messages.h"

namespace fire::test {

// Answers a message box no test expected (none of its answerers was installed): the running
// test function fails at once with the box's text, and the box is answered with its default
// button instead of waiting for a user who is not there, so the rest of the class still runs.
class UnexpectedBoxes : public ScriptedAnswerer {
public:
    // Installs the one answerer of the test program while no other is installed.
    static void install();

    QMessageBox::StandardButton answer(const MessageRequest& request) override;
};

} // namespace fire::test
