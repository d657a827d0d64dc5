#pragma once

namespace fire {

class CommandTable;

// The launchers of this subsystem's features (occupancies, inspections, permits, investigations and
// the library).
void RegisterPreventionCommands(CommandTable& table);

} // namespace fire
