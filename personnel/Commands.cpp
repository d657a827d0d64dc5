#include "personnel/Commands.h"

#include "core/app/CommandTable.h"

namespace fire {

void RegisterPersonnelCommands(CommandTable&)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
}

} // namespace fire
