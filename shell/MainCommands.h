#pragma once

#include "core/app/CommandTable.h"

namespace fire {

// The commands of the main window, each with the launcher its subsystem gives it.
CommandTable MainCommands();

} // namespace fire
