/*
 * Edits or removes one crew or duty row for the list windows, which pass keys and not rows. Each
 * edit or removal works through a dialog or module made for that call alone. The key an edit
 * returns is meant for reread, which reads the list again and finds the row by it.
 */
#include "personnel/duties/DutyRowActions.h"

#include "personnel/duties/TdmDutyCrew.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "personnel/duties/TfmEditCrew.h"
#include "personnel/duties/TfmEditDutyPerformed.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

int DutyRowActions::editCrew(QWidget* parent, int dutyRosterId, int crewId)
{
    TfmEditCrew dialog(parent);
    // Key 0 turns on adding and skips the load below. The duty roster is set before the row is
    // loaded.
    dialog.SetMode(crewId == 0);
    dialog.SetDutyRoster(dutyRosterId);
    if (crewId != 0)
        dialog.LoadCrewMember(crewId);
    dialog.exec();
    // Taken whether the dialog ended with OK or Cancel, so the caller has a key to stand on either
    // way.
    return dialog.CrewId();
}

void DutyRowActions::removeCrew(int dutyRosterId, int crewId, RecordAsRead& dutiesShown)
{
    TdmDutyCrew crew;
    crew.RemoveCrewMember(dutyRosterId, crewId, dutiesShown);
}

int DutyRowActions::editDuty(QWidget* parent, int dutyRosterId, int dutyId, int presetPerson)
{
    TfmEditDutyPerformed dialog(parent);
    if (presetPerson != 0)
        dialog.PresetPerson(presetPerson);
    dialog.SetMode(dutyId == 0);
    dialog.SetDutyRoster(dutyRosterId);
    if (dutyId != 0)
        dialog.LoadDuty(dutyId);
    dialog.exec();
    return dialog.DutyId();
}

void DutyRowActions::removeDuty(int dutyRosterId, int dutyId, RecordAsRead& dutiesShown)
{
    TdmDutyPerformed duties;
    duties.RemoveDuty(dutyRosterId, dutyId, dutiesShown);
}

void DutyRowActions::reread(DataSet& list, const char* keyField, int key)
{
    if (!list.isOpen()) {
        list.open();
    } else {
        list.refresh();
    }
    if (key == 0 || !list.locate(QString::fromLatin1(keyField), key))
        list.first();
}

int DutyRowActions::current(const DataSet& list, const char* keyField)
{
    // A list that is closed or empty gives 0, which reread takes as no row to look for.
    return onRow(list) ? integer(list, keyField) : 0;
}

} // namespace fire
