#pragma once

#include "platform/data/Database.h"

namespace fire::test {

// Waits, watching the engine's monitoring tables through its own attachment, until so many
// statements of other attachments are running: the workstations of a race are all waiting
// on the row a third one holds (or on each other), and its release starts them together.
// False when they are not there after a minute.
bool waitForLockWaiters(Database& watch, int statements);

} // namespace fire::test
