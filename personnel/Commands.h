#pragma once

namespace fire {

class CommandTable;

// The launchers of this subsystem's features (personnel, training, rosters and station duties).
void RegisterPersonnelCommands(CommandTable& table);

} // namespace fire
