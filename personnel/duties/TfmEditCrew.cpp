/*
 * Puts a person on a duty roster's crew or exchanges the person of a crew row, supplying the steps
 * that differ from the shared row dialog base. TdmDutyCrew does the lookups and the writing, while
 * add_ and crewId_ decide whether save makes a new row or changes the loaded one.
 */
#include "personnel/duties/TfmEditCrew.h"

#include "personnel/duties/TdmDutyCrew.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEditCrew.h"

namespace fire {

TfmEditCrew::TfmEditCrew(QWidget* parent)
    : DutyRowDialog(parent), ui(std::make_unique<Ui::TfmEditCrew>()),
      dm_(std::make_unique<TdmDutyCrew>())
{
    ui->setupUi(this);
    attach(*dm_, {ui->edFDID, ui->edCompanyId, ui->edRosterDate, ui->edShift, ui->edPersonnelNo,
                  ui->edFirst, ui->edLast, ui->sbPersonnel, ui->bbOK, ui->bbCancel, ui->bbHelp});
}

TfmEditCrew::~TfmEditCrew()
{
    // The child widgets live until the QWidget base is destroyed, after ui and dm_ are gone, so
    // they are quieted while both still exist.
    QuietChildren(this);
}

void TfmEditCrew::SetMode(bool add)
{
    add_ = add;
    if (add) {
        clearPerson();
        focusPersonnelNo();
    }
}

void TfmEditCrew::LoadCrewMember(int crewId)
{
    crewId_ = crewId;
    if (dm_->LoadCrewMember(dutyRosterId_, crewId)) {
        add_ = false;
        // The person is shown only when the module's person is the one named on the crew row;
        // otherwise the line stays blank.
        if (dm_->PersonId() != 0 && dm_->PersonId() == integer(dm_->tqDutyCrew, "EMPLOYEE_ID"))
            showPerson();
        else
            clearPerson();
    } else {
        clearPerson();
    }
    focusPersonnelNo();
}

bool TfmEditCrew::acceptPerson(int personId)
{
    return !dm_->IsOnCrew(personId);
}

bool TfmEditCrew::pickPerson()
{
    return dm_->PickCrewMember();
}

void TfmEditCrew::save()
{
    checkDutyRoster();
    // Crew id 0 asks for a new row. Reloading by the saved id then sets crewId_ for the caller.
    dm_->SaveCrewMember(add_ ? 0 : crewId_, PersonId());
    LoadCrewMember(dm_->SavedCrewId());
}

void TfmEditCrew::cancelChanges()
{
    dm_->CancelChanges();
}

} // namespace fire
