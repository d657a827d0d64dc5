#include "services/Commands.h"

#include "core/app/CommandTable.h"
#include "platform/ui/UserAction.h"
#include "services/equipmentwindows/TBreathingForm.h"
#include "services/equipmentwindows/THosesform.h"
#include "services/equipmentwindows/TInventoryForm.h"
#include "services/hydrants/THydrantform.h"

namespace fire {

namespace {

// The command runs the launcher, failures shown.
template <typename Launcher> void setServicesLauncher(CommandTable& table, const char* command)
{
    table.setLauncher(QLatin1String(command), [](QWidget* owner) {
        RunUserAction([owner] {
            Launcher launcher;
            launcher.Execute(owner);
        });
    });
}

} // namespace

void RegisterServicesCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    setServicesLauncher<THydrantform>(table, "aiHydrants");
    setServicesLauncher<THosesform>(table, "aiHose");
    setServicesLauncher<TInventoryForm>(table, "aiEquipment");
    setServicesLauncher<TBreathingForm>(table, "aiSCBA");
}

} // namespace fire
