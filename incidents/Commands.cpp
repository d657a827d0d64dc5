#include "incidents/Commands.h"

#include "core/app/CommandTable.h"
#include "incidents/window/NewIncidentLauncher.h"

namespace fire {

void RegisterIncidentCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    table.setLauncher(QStringLiteral("sbNewIncident"), LaunchNewIncident);
}

} // namespace fire
