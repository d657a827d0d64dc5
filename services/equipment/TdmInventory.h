#pragma once

#include "services/equipment/EquipmentDetailModule.h"

namespace fire {

// One inventory maintenance record at a time, made for one operation of the inventory window.
class TdmInventory : public EquipmentDetailModule {
    Q_OBJECT

public:
    explicit TdmInventory(QObject* parent = nullptr);
    ~TdmInventory() override;

    Query tqInventoryMaintenance;
    Query tqInventoryMaintCodes;
};

extern TdmInventory* dmInventory;

} // namespace fire
