#pragma once

namespace fire {

class CommandTable;

// The launchers of this subsystem's features (incident reporting: incident search, audit, E911,
// export template).
void RegisterIncidentCommands(CommandTable& table);

} // namespace fire
