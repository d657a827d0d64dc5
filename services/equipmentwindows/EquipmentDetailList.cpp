/*
 * Ties a grid with its add and delete buttons to one detail list of an equipment window. The list
 * lives in the window's main module and is picked by a member pointer of the kind, so the same
 * code serves hose moves, tests and rebuilds alike. Opening and deleting both work on a
 * short-lived detail module from MakeModule, keyed by the window's current item and the list's
 * current row. The list is refreshed after an accepted dialog or a delete.
 */
#include "services/equipmentwindows/EquipmentDetailList.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UserAction.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "services/equipment/TdmInventory.h"
#include "services/equipmentwindows/EquipmentDetailDialogKind.h"
#include "services/equipmentwindows/TfmEquipment.h"
#include "services/equipmentwindows/TfmEquipmentDetail.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <vector>

namespace fire {

// The window is the QObject parent and frees the list, so callers need not keep the pointer.
// window_ and kind_ must stay declared before source_, because List() reads both while source_ is
// initialized.
EquipmentDetailList::EquipmentDetailList(TfmEquipment& window,
                                         const EquipmentDetailDialogKind& kind, DBGrid* grid,
                                         QAbstractButton* add, QAbstractButton* remove,
                                         std::initializer_list<Heading> headings)
    : QObject(&window), window_(window), kind_(kind), source_(&List())
{
    QStringList columns;
    for (const Heading& h : headings) {
        List().setDisplayLabel(QLatin1String(h.column), QLatin1String(h.heading));
        columns << QLatin1String(h.column);
    }
    grid->setDataSource(&source_, columns);
    grid->setReadOnly(true);
    connect(add, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { Open(true); }); });
    connect(remove, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { DeleteCurrent(); }); });
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { Open(false); }); });
}

Query& EquipmentDetailList::List() const
{
    return window_.Module().*kind_.list;
}

std::unique_ptr<EquipmentDetailModule> EquipmentDetailList::MakeModule() const
{
    std::unique_ptr<EquipmentDetailModule> module;
    if (kind_.module == EquipmentDetailDialogKind::Inventory)
        module = std::make_unique<TdmInventory>();
    else
        module = std::make_unique<TdmHoseBreathe>();
    const Query& items = window_.Items();
    module->EquipmentId = integer(items, "ID");
    module->DetailId = integer(List(), "DETAIL_ID");
    module->TypeCode = text(items, "TYPE_CODE");
    return module;
}

void EquipmentDetailList::Open(bool addNew)
{
    // Comes before MakeModule reads the item's ID; an exception here keeps the dialog from
    // opening.
    window_.SaveAll();
    std::unique_ptr<EquipmentDetailModule> module = MakeModule();
    TdmHoseBreathe* hoseBreathe = qobject_cast<TdmHoseBreathe*>(module.get());
    TdmInventory* inventory = qobject_cast<TdmInventory*>(module.get());
    // MakeModule yields one of the two types, so one cast is null and that global keeps its value.
    dmHoseBreathe = hoseBreathe ? hoseBreathe : dmHoseBreathe;
    dmInventory = inventory ? inventory : dmInventory;
    // Declared after module and so run before it is destroyed, also when an exception leaves the
    // function. The comparison spares a global that points to another module by then.
    const auto forget = qScopeGuard([hoseBreathe, inventory] {
        if (hoseBreathe && dmHoseBreathe == hoseBreathe)
            dmHoseBreathe = nullptr;
        if (inventory && dmInventory == inventory)
            dmInventory = nullptr;
    });
    if (kind_.isHoseMove() && hoseBreathe) {
        // A hose is where its newest move took it, else where it was first kept.
        const Query& moves = window_.Module().tqVHoseTracking;
        // Row 0 is read whatever row the grid is on. A LOCATION_MOVED_TO of 7 gives 7; a null or 0
        // becomes 0 and falls back to the item's EQUIPMENT_LOCATION_ID.
        int from = 0;
        if (moves.isOpen() && !moves.isEmpty())
            from = moves.valueAt(0, moves.fieldByName(QStringLiteral("LOCATION_MOVED_TO")).index())
                       .toInt();
        hoseBreathe->LocationMovedFrom =
            from >= 1 ? from : integer(window_.Items(), "EQUIPMENT_LOCATION_ID");
    }
    TfmEquipmentDetail dialog(kind_, *module, &window_);
    dialog.AddNew = addNew;
    if (dialog.exec() == QDialog::Accepted && List().isOpen())
        List().refresh();
}

void EquipmentDetailList::DeleteCurrent()
{
    // Without a current row there is no DETAIL_ID to delete by.
    if (!onRow(List()))
        return;
    std::unique_ptr<EquipmentDetailModule> module = MakeModule();
    module->DeleteDetail(kind_.record(*module));
    List().refresh();
}

} // namespace fire
