/*
 * Runs the breathing apparatus window modally through RunEquipmentWindow, with the lambda choosing
 * the window class, and returns false however it is closed.
 */
#include "services/equipmentwindows/TBreathingForm.h"

#include "services/equipmentwindows/EquipmentLauncher.h"
#include "services/equipmentwindows/TfmBreathingMain.h"

namespace fire {

bool TBreathingForm::Execute(QWidget* owner)
{
    RunEquipmentWindow(ID, owner, [](TdmEquipment& dm, QWidget* parent) {
        return std::unique_ptr<TfmEquipment>(std::make_unique<TfmBreathingMain>(dm, parent));
    });
    return false;
}

} // namespace fire
