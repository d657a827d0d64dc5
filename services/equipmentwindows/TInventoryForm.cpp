/*
 * Opens the inventory window by passing RunEquipmentWindow a factory, called once the equipment
 * module exists, and returns false afterwards.
 */
#include "services/equipmentwindows/TInventoryForm.h"

#include "services/equipmentwindows/EquipmentLauncher.h"
#include "services/equipmentwindows/TfmInventoryMain.h"

namespace fire {

bool TInventoryForm::Execute(QWidget* owner)
{
    RunEquipmentWindow(ID, owner, [](TdmEquipment& dm, QWidget* parent) {
        return std::unique_ptr<TfmEquipment>(std::make_unique<TfmInventoryMain>(dm, parent));
    });
    return false;
}

} // namespace fire
