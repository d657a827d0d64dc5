/*
 * Adds or edits one duty of a duty roster: the person, the duty code, the completed mark and the
 * hours. The code and time boxes are checked as they are left, and save reads the boxes again, so
 * what is written is what they hold at OK. TdmDutyPerformed does the lookups and the writing. A
 * preset person overrides both the person stored on the row and the one typed.
 */
#include "personnel/duties/TfmEditDutyPerformed.h"

#include "personnel/duties/DutyText.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmDutyCode.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEditDutyPerformed.h"

#include <QApplication>

namespace fire {

namespace {

const QString invalidCode = QStringLiteral("Invalid Code");

// A text that is no number counts as 0 hours.
double hours(const QString& text, bool* isNumber = nullptr)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (isNumber)
        *isNumber = ok;
    return ok ? value : 0.0;
}

} // namespace

TfmEditDutyPerformed::TfmEditDutyPerformed(QWidget* parent)
    : DutyRowDialog(parent), ui(std::make_unique<Ui::TfmEditDutyPerformed>()),
      dm_(std::make_unique<TdmDutyPerformed>())
{
    ui->setupUi(this);
    attach(*dm_, {ui->edFDID, ui->edCompanyId, ui->edRosterDate, ui->edShift, ui->edPersonnelNo,
                  ui->edFirst, ui->edLast, ui->sbPersonnel, ui->bbOK, ui->bbCancel, ui->bbHelp});
    connect(ui->edCode, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { edCodeExit(); }); });
    connect(ui->sbCode, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbCodeClick(); }); });
    connect(ui->edTime, &QLineEdit::editingFinished, this, [this] { edTimeExit(); });
}

TfmEditDutyPerformed::~TfmEditDutyPerformed()
{
    QuietChildren(this);
}

void TfmEditDutyPerformed::PresetPerson(int personId)
{
    // Called before SetMode, which blanks the person line unless fixedPersonId_ is set. When the
    // person is not found, fixedPersonId_ keeps its value and the line stays open to input.
    if (!dm_->FindPersonById(personId)) {
        Messages::information(QStringLiteral("Employee not found"));
        return;
    }
    fixedPersonId_ = personId;
    showPerson();
    ui->edPersonnelNo->setEnabled(false);
    ui->sbPersonnel->setEnabled(false);
    for (QLineEdit* edit : {ui->edPersonnelNo, ui->edFirst, ui->edLast}) {
        QPalette palette = edit->palette();
        // The boxes take the button colour as background, so the line looks as locked as it is.
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        edit->setPalette(palette);
    }
}

void TfmEditDutyPerformed::SetMode(bool add)
{
    add_ = add;
    // In edit mode the boxes are left for LoadDuty to fill.
    if (!add)
        return;
    if (fixedPersonId_ == 0)
        clearPerson();
    clearCode();
    ui->cbCompleted->setChecked(false);
    ui->edTime->setText(QStringLiteral("0.00"));
    focusPersonnelNo();
}

// The description comes from the module, not from the code passed in, so each caller first runs
// DutyCodeExists on the same code.
void TfmEditDutyPerformed::showCode(const QString& code)
{
    code_ = Unpadded(code);
    ui->edCode->setText(code_);
    ui->edDescription->setText(dm_->CodeDescription());
}

void TfmEditDutyPerformed::clearCode()
{
    code_.clear();
    ui->edCode->clear();
    ui->edDescription->clear();
}

void TfmEditDutyPerformed::LoadDuty(int dutyId)
{
    dutyId_ = dutyId;
    if (dm_->LoadDuty(dutyRosterId_, dutyId)) {
        add_ = false;
        const Query& duty = dm_->tqDutyPerformed;
        ui->cbCompleted->setChecked(integer(duty, "COMPLETED") > 0);
        // The 'g' format drops trailing zeros and keeps at most six significant digits: 1.50 shows
        // as 1.5 and 2.00 as 2.
        ui->edTime->setText(QString::number(field(duty, "TIME_SPENT").asFloat(), 'g'));
        // A preset person takes the place of the one stored on the row, so saving an edited duty
        // moves it to him.
        const int person = fixedPersonId_ != 0 ? fixedPersonId_ : integer(duty, "EMPLOYEE_ID");
        if (person != 0 && dm_->FindPersonById(person))
            showPerson();
        else if (fixedPersonId_ == 0)
            clearPerson();
        const QString code = text(duty, "DUTY_CODE");
        if (dm_->DutyCodeExists(code))
            showCode(code);
        else
            clearCode();
    } else {
        ui->cbCompleted->setChecked(false);
        ui->edTime->setText(QStringLiteral("0.00"));
        if (fixedPersonId_ == 0)
            clearPerson();
        clearCode();
    }
    focusPersonnelNo();
}

void TfmEditDutyPerformed::edCodeExit()
{
    // On the way to Cancel the check is skipped, so a wrong code does not hold the user up with a
    // message.
    if (leavingForCancel())
        return;
    const QString typed = ui->edCode->text().trimmed();
    if (dm_->DutyCodeExists(typed)) {
        showCode(typed);
        return;
    }
    Messages::information(invalidCode);
    clearCode();
    if (isVisible())
        ui->edCode->setFocus();
}

void TfmEditDutyPerformed::sbCodeClick()
{
    // The code window works on the station duty data; without a station duty window open
    // it gets data of its own for the run.
    std::unique_ptr<TdmStationDuties> own;
    TdmStationDuties* duties = dmStationDuties;
    if (!duties) {
        // own is declared before the dialog and therefore destroyed after it; the dialog keeps a
        // reference to this data throughout its life.
        own = std::make_unique<TdmStationDuties>();
        duties = own.get();
    }
    TfmDutyCode codes(*duties, this);
    if (codes.exec() == QDialog::Accepted && dm_->DutyCodeExists(codes.SelectedCode))
        showCode(codes.SelectedCode);
    else
        Messages::information(invalidCode);
}

void TfmEditDutyPerformed::edTimeExit()
{
    if (leavingForCancel())
        return;
    bool isNumber = false;
    hours(ui->edTime->text(), &isNumber);
    if (isNumber)
        return;
    // A text that is no number is wiped and the focus goes back to the box. If it is still empty
    // at OK, save puts in 0.00.
    ui->edTime->clear();
    if (isVisible())
        ui->edTime->setFocus();
}

bool TfmEditDutyPerformed::pickPerson()
{
    return dm_->PickDutyPerson();
}

void TfmEditDutyPerformed::save()
{
    if (ui->edTime->text().trimmed().isEmpty())
        ui->edTime->setText(QStringLiteral("0.00"));
    const bool completed = ui->cbCompleted->isChecked();
    const double time = hours(ui->edTime->text());
    const QString typedCode = ui->edCode->text().trimmed();
    // A code that is not on file is saved as empty rather than refused.
    const QString code = dm_->DutyCodeExists(typedCode) ? typedCode : QString();
    int person = fixedPersonId_;
    // A typed number is looked up within the duty roster's own department; when nobody matches,
    // person stays 0 and goes to SaveDuty like that.
    if (person == 0 && dm_->FindPersonByNumber(ui->edPersonnelNo->text(), dm_->DutyRosterFDID()))
        person = dm_->PersonId();
    checkDutyRoster();
    // Duty id 0 asks for a new row. The id taken back afterwards is what DutyId() gives the caller
    // for finding the row in its list.
    dm_->SaveDuty(add_ ? 0 : dutyId_, person, time, completed, code);
    dutyId_ = dm_->SavedDutyId();
    add_ = false;
}

void TfmEditDutyPerformed::cancelChanges()
{
    dm_->CancelChanges();
}

} // namespace fire
