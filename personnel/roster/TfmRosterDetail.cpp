/*
 * Edits the current member of the open roster through plain, unbound boxes: fillFromMember copies
 * the row into them and bbOKClick writes back what differs. The chosen reason and target company
 * are kept in reason_ and transferTo_, and a transfer is first prepared in dm_.Transfer and
 * carried out only on OK. A targetRoster of 0 there means that no transfer is prepared. Leaving
 * any other way cancels the pending changes in the data module.
 */
#include "personnel/roster/TfmRosterDetail.h"

#include "core/hosts/HelpViewer.h"
#include "core/organisation/TCompanySearch.h"
#include "personnel/roster/RosterReasonList.h"
#include "personnel/roster/TdmRoster.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmRosterDetail.h"

#include <stdexcept>

namespace fire {

namespace {

constexpr int rosterDetailHelp = 110;

// Writes a text column only when it reads otherwise, so an untouched member stays unchanged;
// an empty text clears the column.
void writeText(DataSet& row, const char* name, const QString& value)
{
    // Both sides are trimmed before comparing, so a stored "E1 " and a typed "E1" count as equal
    // and nothing is written.
    if (trimmedText(row, name) == value.trimmed())
        return;
    setChanged(row, name, value.trimmed().isEmpty() ? QVariant() : QVariant(value.trimmed()));
}

} // namespace

// Clears a target left from an earlier edit, which OK would otherwise complete for this member.
// The absence box uses clicked, which does not fire for setChecked, so code can tick it without
// running cbAbsentClick; the reason box uses currentIndexChanged, which also follows changes made
// by code.
TfmRosterDetail::TfmRosterDetail(TdmRoster& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmRosterDetail>())
{
    ui->setupUi(this);
    dm_.OnMemberCalc = [this] { showClearTransfers(); };
    dm_.Transfer.targetRoster = 0;
    connect(ui->cbAbsent, &QCheckBox::clicked, this,
            [this](bool checked) { RunUserAction([this, checked] { cbAbsentClick(checked); }); });
    connect(ui->edTransferTo, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { edTransferToExit(); }); });
    connect(ui->sbTransferTo, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { sbTransferToClick(); }); });
    connect(ui->dblcReason, &QComboBox::currentIndexChanged, this, [this] { dblcReasonChange(); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbClearTransfers, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbClearTransfersClick(); }); });
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this] { HelpViewer::showTopic(rosterDetailHelp, this); });
}

TfmRosterDetail::~TfmRosterDetail()
{
    QuietChildren(this);
    // The callback captures this window, so it must not outlive it; done clears it too, but the
    // window can be destroyed without being closed that way.
    dm_.OnMemberCalc = nullptr;
}

void TfmRosterDetail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        ui->edFDID->setText(trimmedText(dm_.tqRoster, "FDID"));
        ui->edCompany->setText(trimmedText(dm_.tqRoster, "COMPANY_ID"));
        ui->edRosterDate->setText(dm_.OpenRosterDay().toString(QStringLiteral("MM/dd/yyyy")));
        ui->edShift->setText(trimmedText(dm_.tqRoster, "SHIFTCDE"));
        fillFromMember();
    });
}

// Sets transferTo_ and its box to the same text, so leaving the box untouched does not prepare a
// transfer. The reason list is opened only for a member who already has a reason.
void TfmRosterDetail::fillFromMember()
{
    const DataSet& member = dm_.tqRosterEmployees;
    employeeId_ = integer(member, "EMPLOYEE_ID");
    ui->cbAbsent->setChecked(trimmedText(member, "ABSENT") == QLatin1String("Y"));
    transferTo_ = trimmedText(member, "TRANSFER_TO_COMPANY");
    ui->edTransferTo->setText(transferTo_);
    ui->edTransferFrom->setText(trimmedText(member, "TRANSFER_FROM_COMPANY"));
    ui->edPersonnelID->setText(trimmedText(member, "PERSONNELNO_LK"));
    ui->edName->setText(text(member, "FULL_NAME"));
    ui->edRank->setText(text(member, "RANK_DESC"));
    ui->mmNotes->setPlainText(text(member, "NOTES"));
    reason_ = trimmedText(member, "REASON");
    if (reason_.isEmpty())
        closeReasons();
    else
        openReasons(reason_);
    showClearTransfers();
}

void TfmRosterDetail::showClearTransfers()
{
    ui->bbClearTransfers->setVisible(dm_.HasTransferMarks());
}

void TfmRosterDetail::openReasons(const QString& selected)
{
    RosterReasonList::open(ui->dblcReason, dm_.tqTRReason, selected);
}

void TfmRosterDetail::closeReasons()
{
    RosterReasonList::close(ui->dblcReason);
}

// Ticking opens the reason list on the last known reason. Unticking is refused while the stored
// row has a transfer out; otherwise it forgets the reason and any transfer that was merely
// prepared.
void TfmRosterDetail::cbAbsentClick(bool checked)
{
    if (checked) {
        openReasons(reason_);
        ui->dblcReason->setFocus();
        return;
    }
    // Unticking would leave the person on the other company's roster as well.
    if (!trimmedText(dm_.tqRosterEmployees, "TRANSFER_TO_COMPANY").isEmpty()) {
        ui->cbAbsent->setChecked(true);
        Messages::information(QStringLiteral(
            "This member is transferred out to another company. Use Clear Transfers to bring "
            "the member back before marking the member present."));
        return;
    }
    reason_.clear();
    transferTo_.clear();
    // Without this, OK would still complete the prepared transfer for a member now marked present.
    dm_.Transfer.targetRoster = 0;
    ui->edTransferTo->clear();
    closeReasons();
}

// An empty box or an unchanged company does nothing. If the member shows E1 and the user types E2,
// a transfer to E2 is prepared; leaving the box again finds E2 in transferTo_ and stops.
void TfmRosterDetail::edTransferToExit()
{
    const QString company = ui->edTransferTo->text().trimmed();
    if (company.isEmpty() || company == transferTo_)
        return;
    prepareTransferOut(trimmedText(dm_.tqRoster, "FDID"), company);
}

QPoint TfmRosterDetail::CompanySearchPosition() const
{
    return ui->edTransferTo->mapToGlobal(QPoint(0, 0)) + QPoint(7, 63);
}

void TfmRosterDetail::sbTransferToClick()
{
    TCompanySearch search;
    search.FDID = trimmedText(dm_.tqRoster, "FDID");
    const QPoint at = CompanySearchPosition();
    search.Left = at.x();
    search.Top = at.y();
    if (search.Execute(this) && search.Found) {
        ui->edTransferTo->setText(search.CompanyID);
        prepareTransferOut(search.FDID, search.CompanyID);
    }
    ui->dblcReason->setFocus();
}

// Runs the data module's check first, so if it throws, the boxes and transferTo_ keep their former
// values. A transfer out implies absence, so the box is ticked and the reason proposed by the
// transfer is selected.
void TfmRosterDetail::prepareTransferOut(const QString& fdid, const QString& company)
{
    dm_.PrepareTransferOut(fdid, company);
    transferTo_ = dm_.Transfer.otherCompany;
    ui->edTransferTo->setText(transferTo_);
    ui->cbAbsent->setChecked(true);
    openReasons(dm_.Transfer.reason);
    // Read back from the list rather than from the transfer, so that it matches what the user sees
    // selected.
    reason_ = RosterReasonList::code(ui->dblcReason);
}

void TfmRosterDetail::dblcReasonChange()
{
    reason_ = RosterReasonList::code(ui->dblcReason);
}

// Copies the boxes into the row, then saves. Nothing is saved when the member is absent without a
// reason: the exception leaves the window open with the row already changed, and a later Cancel
// drops those changes through done.
void TfmRosterDetail::bbOKClick()
{
    DataSet& member = dm_.tqRosterEmployees;
    if (!onRow(member))
        return;
    const QString absent = ui->cbAbsent->isChecked() ? QStringLiteral("Y") : QString();
    writeText(member, "ABSENT", absent);
    writeText(member, "TRANSFER_TO_COMPANY", transferTo_);
    writeText(member, "TRANSFER_FROM_COMPANY", ui->edTransferFrom->text());
    if (text(member, "NOTES") != ui->mmNotes->toPlainText())
        setChanged(member, "NOTES", ui->mmNotes->toPlainText());
    writeText(member, "REASON", reason_);
    const bool transferring = dm_.Transfer.targetRoster != 0;
    if (transferring)
        writeText(member, "TRANSFER_TO_FDID", dm_.Transfer.otherFdid);
    if (!absent.isEmpty() && reason_.isEmpty())
        throw std::runtime_error("You must select a reason for being absent");
    // A prepared transfer goes through CompleteTransferOut in place of the plain save. A false
    // result keeps the window open.
    const bool saved = transferring ? dm_.CompleteTransferOut() : dm_.SaveRoster();
    if (saved)
        accept();
}

// A result of 1 closes the window as accepted, so done does not cancel anything. With any other
// result the window stays and the boxes are filled again from the row.
void TfmRosterDetail::bbClearTransfersClick()
{
    if (dm_.UndoTransfers(true) == 1) {
        accept();
        return;
    }
    closeReasons();
    fillFromMember();
}

void TfmRosterDetail::done(int result)
{
    // The flag lets the cancel run once even if done is entered again.
    if (result != QDialog::Accepted && !cancelled_) {
        cancelled_ = true;
        RunUserAction([this] { dm_.CancelAll(); });
    }
    dm_.OnMemberCalc = nullptr;
    QDialog::done(result);
}

} // namespace fire
