#include "services/Commands.h"

#include "core/app/CommandTable.h"
#include "platform/ui/UserAction.h"
#include "services/hydrants/THydrantform.h"

namespace fire {

void RegisterServicesCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    table.setLauncher(QStringLiteral("aiHydrants"), [](QWidget* owner) {
        RunUserAction([owner] {
            THydrantform hydrants;
            hydrants.Execute(owner);
        });
    });
}

} // namespace fire
