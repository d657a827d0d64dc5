/*
 * Pairs the inventory maintenance query with the FCINVENTORY_MAINT code list that describes its
 * actions; the inherited detail module does the rest of the work.
 */
#include "services/equipment/TdmInventory.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "services/equipment/EquipmentDetailKind.h"

namespace fire {

TdmInventory* dmInventory = nullptr;

TdmInventory::TdmInventory(QObject* parent) : EquipmentDetailModule(parent)
{
    setObjectName(QStringLiteral("dmInventory"));
    define(tqInventoryMaintCodes, fireDatabase, "tqInventoryMaintCodes",
           QStringLiteral("SELECT * FROM FCINVENTORY_MAINT"));
    defineDetail(tqInventoryMaintenance, "tqInventoryMaintenance",
                 EquipmentDetailKind::inventoryMaintenance(), tqInventoryMaintCodes);
}

TdmInventory::~TdmInventory()
{
    closeAll();
    // A newer instance's global pointer survives the destruction of an older one.
    if (dmInventory == this)
        dmInventory = nullptr;
}

} // namespace fire
