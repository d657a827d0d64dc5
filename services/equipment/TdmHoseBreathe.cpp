/*
 * Prepares the four hose and breathing-apparatus detail queries with their code lists, and brings
 * the equipment window's hose lists up to date after a move. A caller sets LocationMovedFrom
 * before adding a move and calls ResaveHose once it is saved; that step works on the shared
 * dmEquipment datasets.
 */
#include "services/equipment/TdmHoseBreathe.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "services/equipment/EquipmentDetailKind.h"
#include "services/equipment/TdmEquipment.h"

namespace fire {

TdmHoseBreathe* dmHoseBreathe = nullptr;

TdmHoseBreathe::TdmHoseBreathe(QObject* parent) : EquipmentDetailModule(parent)
{
    setObjectName(QStringLiteral("dmHoseBreathe"));
    defineCodeLists({{&tqHoseTestCodes, "tqHoseTestCodes", "FCHOSE_TESTING"},
                     {&tqHoseTrackingCodes, "tqHoseTrackingCodes", "FCHOSE_TRACKING"},
                     {&tqBreathingTestCodes, "tqBreathingTestCodes", "FCBREATHING_TEST"},
                     {&tqBreathingRebuildCodes, "tqBreathingRebuildCodes", "FCBREATHING_REBUILD"},
                     {&tqEquipmentLocation, "tqEquipmentLocation", "EQUIPMENT_LOCATION_VIEW"}});
    defineDetail(tqHoseTest, "tqHoseTest", EquipmentDetailKind::hoseTest(), tqHoseTestCodes);
    defineDetail(tqHoseTracking, "tqHoseTracking", EquipmentDetailKind::hoseMove(),
                 tqHoseTrackingCodes, &tqEquipmentLocation);
    defineDetail(tqBreathingTest, "tqBreathingTest", EquipmentDetailKind::breathingTest(),
                 tqBreathingTestCodes);
    defineDetail(tqBreathingRebuild, "tqBreathingRebuild", EquipmentDetailKind::breathingRebuild(),
                 tqBreathingRebuildCodes);
    // Keeps the handler already installed for hose moves, because the assignment below replaces it
    // and its work on a new row would otherwise be lost.
    const auto kindNew = tqHoseTracking.onNewRecord;
    // LocationMovedFrom is read when a row is added, not here, so it must be set before the
    // append.
    tqHoseTracking.onNewRecord = [this, kindNew](DataSet& rows) {
        kindNew(rows);
        if (LocationMovedFrom != 0)
            field(rows, "LOCATION_MOVED_FROM").setValue(LocationMovedFrom);
    };
}

TdmHoseBreathe::~TdmHoseBreathe()
{
    closeAll();
    tqEquipmentLocation.close();
    // Another instance may have taken over the global pointer; only the one it points to clears
    // it.
    if (dmHoseBreathe == this)
        dmHoseBreathe = nullptr;
}

void TdmHoseBreathe::ResaveHose()
{
    if (!dmEquipment)
        return;
    Query& hoses = dmEquipment->tqHoses;
    if (!hoses.isOpen())
        hoses.open();
    // Editing gives SaveAll a hose row to post; a row already being edited or inserted keeps its
    // state.
    if (hoses.state() == DataSetState::Browse && !hoses.isEmpty())
        hoses.edit();
    if (!tqHoseTracking.isOpen())
        tqHoseTracking.open();
    tqHoseTracking.first();
    // A failed save raises, so the lists below are then not refreshed.
    dmEquipment->SaveAll();
    // A row posted unchanged is not written: the lists are read again all the same.
    for (Query* list : {&dmEquipment->tqVHoseTest, &dmEquipment->tqVHoseTracking})
        if (list->isOpen())
            list->refresh();
}

} // namespace fire
