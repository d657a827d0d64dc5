#pragma once

class QString;

namespace fire {

class CommandTable;

// Deletes every exposure of an incident number, whatever the department, with all of its
// rows, in one transaction; answers how many exposures there were.
int DeleteIncidentNumber(const QString& incidentNo);

// The launchers of this subsystem's features (incident reporting: incident search, audit, E911,
// export template).
void RegisterIncidentCommands(CommandTable& table);

} // namespace fire
