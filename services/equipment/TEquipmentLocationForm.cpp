/*
 * Runs the location editor as a modal dialog while the equipment module's own location list is
 * closed, and copies the pick out only after OK.
 */
#include "services/equipment/TEquipmentLocationForm.h"

#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TfmEquipmentLocation.h"

namespace fire {

bool TEquipmentLocationForm::Execute(QWidget* parent)
{
    // Null when there is no equipment module; the editor still runs, with no list to close or
    // reopen.
    Query* list = dmEquipment ? &dmEquipment->tqEquipmentLocation : nullptr;
    const bool wasOpen = list && list->isOpen();
    if (list)
        list->close();
    bool picked = false;
    {
        TfmEquipmentLocation editor(parent);
        if (editor.exec() == QDialog::Accepted) {
            LocationID = editor.PickedId;
            LocationDescription = editor.PickedDescription;
            picked = true;
        }
    }
    // Read again, so that locations added in the editor appear at once.
    if (wasOpen && dmEquipment && list == &dmEquipment->tqEquipmentLocation)
        list->open();
    return picked;
}

} // namespace fire
