/*
 * Hands ID, owner and a factory for the hose window to RunEquipmentWindow, which returns once the
 * window is closed.
 */
#include "services/equipmentwindows/THosesform.h"

#include "services/equipmentwindows/EquipmentLauncher.h"
#include "services/equipmentwindows/TfmHosesMain.h"

namespace fire {

bool THosesform::Execute(QWidget* owner)
{
    RunEquipmentWindow(ID, owner, [](TdmEquipment& dm, QWidget* parent) {
        return std::unique_ptr<TfmEquipment>(std::make_unique<TfmHosesMain>(dm, parent));
    });
    return false;
}

} // namespace fire
