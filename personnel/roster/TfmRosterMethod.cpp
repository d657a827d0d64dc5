/*
 * Edits the rostering method of one department: its shift pattern, start date and time, and
 * default transfer reasons. FormShow finds the department's row or appends a new one and leaves it
 * in edit state; the combo boxes are bound to that row, while date and time are split into two
 * unbound boxes and joined again by bbOKClick. Whichever way the window closes, done copies the
 * boxes into the public result fields, and cancels the row's changes unless OK was accepted.
 */
#include "personnel/roster/TfmRosterMethod.h"

#include "core/codes/TCodeBrowser.h"
#include "core/hosts/HelpViewer.h"
#include "core/organisation/TFDIDForm.h"
#include "personnel/roster/StartTimeKeys.h"
#include "personnel/roster/StartTimeText.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmRosterShift.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/CancelButton.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmRosterMethod.h"

#include <QEvent>
#include <stdexcept>

namespace fire {

namespace {

constexpr int rosterMethodHelp = 116;
const char* const invalidTime = "You entered an invalid time";
// The picker's empty value.
const QDate noStartDate(1899, 12, 30);

// Throwing ends bbOKClick at the failed check, before anything is saved or the window is accepted.
void refuse(const char* text)
{
    throw std::runtime_error(text);
}

} // namespace

TfmRosterMethod::TfmRosterMethod(TdmRosterMethod& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmRosterMethod>())
{
    ui->setupUi(this);
    ui->dtpStartDate->setMinimumDate(noStartDate);
    // Qt shows this text in place of the date when the box holds its minimum, so the empty value
    // appears blank. That works only while the minimum is noStartDate.
    ui->dtpStartDate->setSpecialValueText(QStringLiteral(" "));
    new StartTimeKeys(ui->meStartTime);
    Binder::bind(ui->cbShiftMethod, &dm_.dsRosterMethod, QStringLiteral("SHIFT_ID"),
                 LookupList{&dm_.tqShift, QStringLiteral("SHIFT_ID"),
                            QStringLiteral("SHIFT_DESCRIPTION"), 0});
    Binder::bind(ui->cbTransferIn, &dm_.dsRosterMethod, QStringLiteral("DEF_DET_IN_CODE"),
                 LookupList{&dm_.tqTransferReason, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION"), 0});
    Binder::bind(ui->cbTransferOut, &dm_.dsRosterMethod, QStringLiteral("DEF_DET_OUT_CODE"),
                 LookupList{&dm_.tqTransferReason, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION"), 0});
    // activated fires only for a choice made by the user, not when the binding moves the
    // selection.
    connect(ui->cbShiftMethod, &QComboBox::activated, this, [this] { ShowShiftCodes(); });
    ui->meStartTime->installEventFilter(this);
    ui->dtpStartDate->installEventFilter(this);
    // Made after the window's own watch, so it reads a typed date before that sees the box left.
    TypedDateReader::on(ui->dtpStartDate);

    connect(ui->bbEditShift, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbEditShiftClick(); }); });
    connect(ui->bbEditTransfer, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbEditTransferClick(); }); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this] { HelpViewer::showTopic(rosterMethodHelp, this); });
}

TfmRosterMethod::~TfmRosterMethod() = default;

void TfmRosterMethod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

// Watches both boxes for loss of focus and runs their exit checks. The event is then passed on, so
// the boxes still handle it themselves.
bool TfmRosterMethod::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !leaving_) {
        // A box shown while leaving takes the focus too; that is no second leaving.
        leaving_ = true;
        if (watched == ui->meStartTime)
            meStartTimeExit();
        else if (watched == ui->dtpStartDate)
            dtpStartDateExit();
        leaving_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

// Clears the results of an earlier use, settles the department, then opens its method. The
// department is read back from the box because CheckDepartment may have replaced it, and the box
// is locked afterwards, since the row edited belongs to that department.
void TfmRosterMethod::FormShow()
{
    ShiftDescription.clear();
    ShiftCodes.clear();
    StartDate = QDate();
    ui->edFDID->setText(FDID);
    CheckDepartment();
    ui->edFDID->setEnabled(false);

    dm_.OpenAll();
    const QString fdid = ui->edFDID->text().trimmed();
    if (dm_.FindMethod(fdid)) {
        dm_.tqRosterMethod.edit();
    } else {
        // A department without a method gets a new row, which needs its FDID at once as no box
        // here is bound to that column.
        dm_.tqRosterMethod.append();
        field(dm_.tqRosterMethod, "FDID").setValue(fdid);
    }
    const Field& start = field(dm_.tqRosterMethod, "SHIFT_START_DATE");
    const QDateTime startDate = start.isNull() ? QDateTime() : start.value().toDateTime();
    // One stored value fills two boxes: 5 March 07:30 gives 5 March in the date box and 07:30 in
    // the time box. With no stored value they start at today and midnight.
    ui->dtpStartDate->setDate(startDate.isValid() ? startDate.date() : QDate::currentDate());
    ui->meStartTime->setText(
        StartTimeText::format(startDate.isValid() ? startDate.time() : QTime(0, 0)));
    ShowShiftCodes();
}

// Offers the picker when the department is unknown. If the user cancels it, the text stays as it
// was.
void TfmRosterMethod::CheckDepartment()
{
    Query departments(fireDatabase, QStringLiteral("select * FROM FD"));
    departments.open();
    if (departments.locate(QStringLiteral("FDID"), ui->edFDID->text().trimmed()))
        return;
    TFDIDForm picker;
    if (picker.Execute())
        ui->edFDID->setText(picker.FDID);
}

void TfmRosterMethod::ShowShiftCodes()
{
    ui->edShiftCodes->setText(dm_.tqRosterMethod.isOpen() ? text(dm_.tqRosterMethod, "SHIFT_CODE")
                                                          : QString());
}

// Warns and brings the user back to the box when the time cannot be read. The warning may itself
// take the focus, which is why eventFilter ignores nested departures.
void TfmRosterMethod::meStartTimeExit()
{
    // Cancel drops the time: its click closes the window without a refusal.
    if (StartTimeText::parse(ui->meStartTime->text()) || CancelButton::hasFocus())
        return;
    Messages::warning(QString::fromLatin1(invalidTime));
    // The text stays as typed, selected for typing over.
    ui->meStartTime->setFocus();
    ui->meStartTime->selectAll();
}

// Leaving the date box with an unreadable time puts midnight in the time box, so a time is there
// to go with the date.
void TfmRosterMethod::dtpStartDateExit()
{
    if (!StartTimeText::parse(ui->meStartTime->text()))
        ui->meStartTime->setText(StartTimeText::format(QTime(0, 0)));
}

void TfmRosterMethod::bbEditShiftClick()
{
    {
        TfmRosterShift shifts(dm_, this);
        shifts.exec();
    }
    reopen(dm_.tqShift);
    ShowShiftCodes();
}

void TfmRosterMethod::bbEditTransferClick()
{
    TCodeBrowser codes;
    codes.CodeTitle = QStringLiteral("TRANSFER REASON");
    codes.Execute();
    reopen(dm_.tqTransferReason);
}

// Checks run in order: time, date, both transfer codes, shift method. The first failure throws and
// leaves the window open with the row still being edited, so the user can correct it and press OK
// again.
void TfmRosterMethod::bbOKClick()
{
    Query& method = dm_.tqRosterMethod;
    if (!method.isOpen())
        return;
    // After a refusal the row is already in edit state, so edit is called only when needed.
    if (!method.isEditing())
        method.edit();
    const std::optional<QTime> typed = StartTimeText::parse(ui->meStartTime->text());
    if (!typed) {
        ui->meStartTime->setFocus();
        ui->meStartTime->selectAll();
        refuse(invalidTime);
    }
    const QTime time = *typed;
    // Joins the two boxes into the single column, so 5 March and 07:30 are stored as one moment.
    // It is set before the date is checked, but a refused date never reaches SaveMethods.
    field(method, "SHIFT_START_DATE").setValue(QDateTime(ui->dtpStartDate->date(), time));
    if (!ui->dtpStartDate->date().isValid() || ui->dtpStartDate->date() == noStartDate)
        refuse("You need a valid Start date");
    if (ui->cbTransferIn->currentText().trimmed().isEmpty() ||
        ui->cbTransferOut->currentText().trimmed().isEmpty())
        refuse("You must enter valid Default Transfer Codes");
    if (ui->cbShiftMethod->currentText().trimmed().isEmpty())
        refuse("You must select a shift method");
    dm_.SaveMethods();
    accept();
}

void TfmRosterMethod::done(int result)
{
    // Taken before the cancel, because the combo boxes are bound to the row whose changes are
    // about to be dropped. The results are therefore filled after Cancel as well, and the caller
    // must look at the dialog result to tell the two apart.
    FillResults();
    if (result != QDialog::Accepted)
        RunUserAction([this] { dm_.CancelMethods(); });
    QDialog::done(result);
}

void TfmRosterMethod::FillResults()
{
    FDID = ui->edFDID->text().trimmed();
    ShiftDescription = ui->cbShiftMethod->currentText();
    ShiftCodes = ui->edShiftCodes->text();
    // The picker's empty value becomes a null date, so callers can test it with isValid.
    StartDate = ui->dtpStartDate->date() == noStartDate ? QDate() : ui->dtpStartDate->date();
}

} // namespace fire
