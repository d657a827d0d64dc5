#pragma once

namespace fire {

class CommandTable;

// The launchers of this subsystem's features (hydrants, hoses, equipment, breathing apparatus and
// inventory).
void RegisterServicesCommands(CommandTable& table);

} // namespace fire
