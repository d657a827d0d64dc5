/*
 * Describes the five equipment detail dialogs as data: their captions, extra inputs, fields and
 * the queries behind them. Each function builds its description on the first call and returns the
 * same object afterwards, so references to it stay valid. The queries are reached in two ways:
 * functions take them from the detail module passed in, and member pointers name the matching list
 * and codes in TdmEquipment.
 */
#include "services/equipmentwindows/EquipmentDetailDialogKind.h"

#include "services/equipment/EquipmentDetailKind.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "services/equipment/TdmInventory.h"

namespace fire {

namespace {

// The cast is not checked at run time: the module must really be a TdmHoseBreathe, as the
// HoseBreathe value in the kinds below states.
TdmHoseBreathe& hoseBreatheOf(EquipmentDetailModule& module)
{
    return static_cast<TdmHoseBreathe&>(module);
}

const QString performedByLabel = QStringLiteral("Performed By");

} // namespace

const EquipmentDetailDialogKind& EquipmentDetailDialogKind::hoseTest()
{
    // Values are matched to members by position, so their order must follow the struct. The
    // lambdas capture nothing and find the query in whichever module they are given, since a
    // module lasts for one operation only.
    static const EquipmentDetailDialogKind kind{
        EquipmentDetailKind::hoseTest(),
        QStringLiteral("Hose Testing"),
        141,
        141,
        QStringLiteral("HOSE TESTING"),
        QStringLiteral("Test Date"),
        QStringLiteral("Test Description"),
        performedByLabel,
        Pressure,
        {"TEST_DATE", "ACTION_TAKEN_CODE", "PERFORMED_BY_ID", "COMMENTS", "PRESSURE"},
        HoseBreathe,
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqHoseTest; },
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqHoseTestCodes; },
        &TdmEquipment::tqVHoseTest,
        &TdmEquipment::tqHoseTestCodes};
    return kind;
}

const EquipmentDetailDialogKind& EquipmentDetailDialogKind::hoseMove()
{
    // LOCATION_MOVED_TO is listed but LOCATION_MOVED_FROM is not: TdmHoseBreathe fills in the
    // origin of a new move by itself.
    static const EquipmentDetailDialogKind kind{
        EquipmentDetailKind::hoseMove(),
        QStringLiteral("Hose Tracking"),
        140,
        140,
        QStringLiteral("HOSE TRACKING"),
        QStringLiteral("Move Date"),
        QStringLiteral("Reason"),
        QStringLiteral("Moved By"),
        Locations,
        {"DATE_OCCURRED", "REASON_CODE", "PERFORMED_BY_ID", "COMMENTS", "LOCATION_MOVED_TO"},
        HoseBreathe,
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqHoseTracking; },
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqHoseTrackingCodes; },
        &TdmEquipment::tqVHoseTracking,
        &TdmEquipment::tqHoseTrackingCodes};
    return kind;
}

const EquipmentDetailDialogKind& EquipmentDetailDialogKind::breathingTest()
{
    // The 0 means no extra input: no pressure, locations, part number or cost. The code and
    // performer columns are TEST_CODE and TESTED_BY_ID here, unlike those of a hose test. The two
    // numbers also differ, 146 then 141, so they cannot be merged or swapped.
    static const EquipmentDetailDialogKind kind{
        EquipmentDetailKind::breathingTest(),
        QStringLiteral("Breathing Apparatus Test"),
        146,
        141,
        QStringLiteral("BREATHING TESTING"),
        QStringLiteral("Test Date"),
        QStringLiteral("Test Description"),
        QStringLiteral("Tested By"),
        0,
        {"TEST_DATE", "TEST_CODE", "TESTED_BY_ID", "COMMENTS"},
        HoseBreathe,
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqBreathingTest; },
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqBreathingTestCodes; },
        &TdmEquipment::tqVBreathingTest,
        &TdmEquipment::tqBreathingTestCodes};
    return kind;
}

const EquipmentDetailDialogKind& EquipmentDetailDialogKind::breathingRebuild()
{
    // The extras are flags joined with |, here two at once, and both of their columns, PART_NUMBER
    // and COST, are in the field list too.
    static const EquipmentDetailDialogKind kind{
        EquipmentDetailKind::breathingRebuild(),
        QStringLiteral("Breathing Apparatus Rebuild"),
        145,
        145,
        QStringLiteral("BREATHING REBUILD"),
        QStringLiteral("Rebuild date"),
        QStringLiteral("Description"),
        performedByLabel,
        PartNumber | Cost,
        {"REBUILD_DATE", "REBUILD_CODE", "PERFORMED_BY_ID", "COMMENTS", "PART_NUMBER", "COST"},
        HoseBreathe,
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqBreathingRebuild; },
        [](EquipmentDetailModule& m) -> Query& { return hoseBreatheOf(m).tqBreathingRebuildCodes; },
        &TdmEquipment::tqVBreathingRebuild,
        &TdmEquipment::tqBreathingRebuildCodes};
    return kind;
}

const EquipmentDetailDialogKind& EquipmentDetailDialogKind::inventoryMaintenance()
{
    // Cost is an extra input here as it is for a rebuild, but its column is left out of the field
    // list.
    static const EquipmentDetailDialogKind kind{
        EquipmentDetailKind::inventoryMaintenance(),
        QStringLiteral("Inventory Maintenance"),
        136,
        135,
        QStringLiteral("INVENTORY MAINTENANCE"),
        QStringLiteral("Maintenance Date"),
        QStringLiteral("Maintenance Performed"),
        performedByLabel,
        Cost,
        // What it cost alone is no record of maintenance.
        {"DATE_OCCURRED", "ACTION_TAKEN_CODE", "PERFORMED_BY_ID", "COMMENTS"},
        Inventory,
        [](EquipmentDetailModule& m) -> Query& {
            // This kind names Inventory as its module, so the cast is to TdmInventory; passing a
            // TdmHoseBreathe would be undefined behaviour.
            return static_cast<TdmInventory&>(m).tqInventoryMaintenance;
        },
        [](EquipmentDetailModule& m) -> Query& {
            return static_cast<TdmInventory&>(m).tqInventoryMaintCodes;
        },
        &TdmEquipment::tqVInventoryMaintenance,
        &TdmEquipment::tqInventoryMaintCodes};
    return kind;
}

} // namespace fire
