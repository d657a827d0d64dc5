#pragma once

#include "services/equipmentwindows/TfmEquipment.h"

namespace Ui {
class TfmInventoryMain;
}

namespace fire {

// "Inventory": an inventory item and its maintenance records. Leaving "Quantity" or "Unit
// Cost" works out the total cost; entering an empty "Units" fills in "EA".
class TfmInventoryMain : public TfmEquipment {
    Q_OBJECT

public:
    explicit TfmInventoryMain(TdmEquipment& dm, QWidget* parent = nullptr);
    ~TfmInventoryMain() override;

private:
    void ItemUnitEntered();

    std::unique_ptr<Ui::TfmInventoryMain> ui;
};

} // namespace fire
