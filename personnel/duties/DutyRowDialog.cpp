/*
 * Carries what the crew and duty dialogs have in common: the duty roster's head, a person typed by
 * number or picked, and OK and Cancel. attach must come first, then SetDutyRoster. A typed number
 * is checked when its box is left and again on OK, before save runs. personId_ and lastShownNo_
 * change together, so comparing the box with lastShownNo_ tells whether the person is still the
 * accepted one.
 */
#include "personnel/duties/DutyRowDialog.h"

#include "core/hosts/HelpViewer.h"
#include "personnel/duties/DutyRecordModule.h"
#include "personnel/duties/DutyText.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <stdexcept>

namespace fire {

DutyRowDialog::DutyRowDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void DutyRowDialog::attach(DutyRecordModule& module, const Controls& controls)
{
    // The module and the controls are kept as pointers and must live as long as the dialog uses
    // them.
    module_ = &module;
    c_ = controls;
    for (QLineEdit* edit : {c_.fdid, c_.companyId, c_.rosterDate, c_.shift, c_.first, c_.last})
        edit->setReadOnly(true);
    connect(c_.personnelNo, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { personnelNoExit(); }); });
    connect(c_.pickPerson, &QAbstractButton::clicked, this, [this] {
        RunUserAction([this] {
            if (pickPerson())
                showPerson();
        });
    });
    connect(c_.ok, &QAbstractButton::clicked, this, [this] { okClick(); });
    connect(c_.cancel, &QAbstractButton::clicked, this, [this] {
        RunUserAction([this] { cancelChanges(); });
        reject();
    });
    connect(c_.help, &QAbstractButton::clicked, this, [this] { HelpViewer::showTopic(0, this); });
}

void DutyRowDialog::SetDutyRoster(int dutyRosterId)
{
    // Failing here leaves the former dutyRosterId_, while the module now has no row and answers 0.
    // checkDutyRoster sees the difference and refuses.
    if (!module_->OpenDutyRoster(dutyRosterId))
        throw std::runtime_error("Duty Roster not found");
    dutyRosterId_ = dutyRosterId;
    const Query& roster = module_->tqDutyRoster;
    c_.fdid->setText(Unpadded(text(roster, "FDID")));
    c_.companyId->setText(Unpadded(text(roster, "COMPANY_ID")));
    c_.rosterDate->setText(field(roster, "DUTY_ROSTER_DATE").displayText());
    c_.shift->setText(Unpadded(text(roster, "SHIFTCDE")));
}

void DutyRowDialog::showPerson()
{
    personId_ = module_->PersonId();
    lastShownNo_ = module_->PersonnelNo();
    c_.personnelNo->setText(lastShownNo_);
    c_.first->setText(module_->FirstName());
    c_.last->setText(module_->LastName());
}

void DutyRowDialog::clearPerson()
{
    personId_ = 0;
    lastShownNo_.clear();
    for (QLineEdit* edit : {c_.personnelNo, c_.first, c_.last})
        edit->clear();
}

bool DutyRowDialog::leavingForCancel() const
{
    // The box reports its end of editing when Cancel takes the focus. Pulling the focus back then
    // would disturb the click on Cancel.
    return QApplication::focusWidget() == c_.cancel;
}

void DutyRowDialog::focusPersonnelNo()
{
    if (isVisible() && !leavingForCancel())
        c_.personnelNo->setFocus();
}

bool DutyRowDialog::takeTypedNumber()
{
    const QString typed = c_.personnelNo->text().trimmed();
    // Enter, leaving the box and OK can all ask about the same number; once accepted it equals
    // lastShownNo_ and is not looked up again.
    if (!c_.personnelNo->isEnabled() || typed == lastShownNo_)
        return true;
    // An unknown number still answers true, but with the person cleared. OK then goes on to save
    // with personId_ 0, so save has to deal with nobody chosen.
    if (!module_->FindPersonByNumber(typed, module_->DutyRosterFDID())) {
        clearPerson();
        focusPersonnelNo();
        return true;
    }
    if (acceptPerson(module_->PersonId())) {
        showPerson();
        return true;
    }
    // The refused person has replaced the former one in the module, so the former number is looked
    // up again before showPerson can read it.
    const QString previous = lastShownNo_;
    if (!previous.isEmpty() && module_->FindPersonByNumber(previous, module_->DutyRosterFDID()))
        showPerson();
    else
        clearPerson();
    focusPersonnelNo();
    return false;
}

void DutyRowDialog::personnelNoExit()
{
    takeTypedNumber();
}

// Everybody is accepted here; an answer of false makes takeTypedNumber go back to the former
// person.
bool DutyRowDialog::acceptPerson(int)
{
    return true;
}

void DutyRowDialog::checkDutyRoster() const
{
    // Two keys of 0 would match, so 0 is refused separately.
    if (module_->DutyRosterId() != dutyRosterId_ || dutyRosterId_ == 0)
        throw std::runtime_error("EDITDUTYCREW-Duty Roster not Set");
}

void DutyRowDialog::okClick()
{
    const bool saved = RunUserAction([this] {
        // A refused number stops the save, and the dialog stays open for another one.
        if (!takeTypedNumber())
            return false;
        save();
        return true;
    });
    if (saved)
        accept();
}

} // namespace fire
