/*
 * Runs one equipment window from start to end: the data module is made and published as
 * dmEquipment, makeWindow builds the window on it, and the window runs modally.
 */
#include "services/equipmentwindows/EquipmentLauncher.h"

#include "services/equipment/TdmEquipment.h"
#include "services/equipmentwindows/TfmEquipment.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace fire {

void RunEquipmentWindow(
    int id, QWidget* owner,
    const std::function<std::unique_ptr<TfmEquipment>(TdmEquipment&, QWidget*)>& makeWindow)
{
    const std::unique_ptr<TdmEquipment> dm =
        std::make_unique<TdmEquipment>(QCoreApplication::instance());
    dmEquipment = dm.get();
    const auto forget = qScopeGuard([&dm] {
        if (dmEquipment == dm.get())
            dmEquipment = nullptr;
    });
    // Declared last and so destroyed first, while the module it refers to still exists.
    const std::unique_ptr<TfmEquipment> window = makeWindow(*dm, owner);
    if (id != 0 && window->ShowItem(id))
        window->ItemId = id;
    window->exec();
}

} // namespace fire
