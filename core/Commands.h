#pragma once

namespace fire {

class CommandTable;

// The launchers of the application core's features: system defaults, departments, codes,
// ZIP codes, districts, battalions, labels, security, manuals, reports.
void RegisterCoreCommands(CommandTable& table);

} // namespace fire
