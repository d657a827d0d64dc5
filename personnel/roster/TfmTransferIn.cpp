/*
 * Transfers people into the open roster through one pending record, dm_.Transfer, shared with the
 * data module. A typed number or a single pick goes through prepare, which has the module fill
 * that record and then displays it; the reason is written back as it changes, the notes when OK is
 * pressed, and TransferIn carries it out. prepared_ says whether the record belongs to employeeId_
 * and may be transferred. Several picks skip the display and are transferred one after another.
 */
#include "personnel/roster/TfmTransferIn.h"

#include "core/hosts/HelpViewer.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "personnel/roster/RosterReasonList.h"
#include "personnel/roster/TdmRoster.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmTransferIn.h"

namespace fire {

namespace {

constexpr int transferInHelp = 500;

} // namespace

TfmTransferIn::TfmTransferIn(TdmRoster& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmTransferIn>())
{
    ui->setupUi(this);
    connect(ui->edPersonnelID, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { edPersonnelIDExit(); }); });
    connect(ui->sbPersonnel, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { sbPersonnelClick(); }); });
    connect(ui->dblcReason, &QComboBox::currentIndexChanged, this, [this] { dblcReasonChange(); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this] { HelpViewer::showTopic(transferInHelp, this); });
}

TfmTransferIn::~TfmTransferIn()
{
    // Done while ui still exists: the child widgets are destroyed later, by the QWidget base, when
    // the members used by the connected handlers are already gone.
    QuietChildren(this);
}

void TfmTransferIn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        ui->edCompanyID->setText(trimmedText(dm_.tqRoster, "COMPANY_ID"));
        ui->edFDID->setText(trimmedText(dm_.tqRoster, "FDID"));
        ui->edRosterDate->setText(dm_.OpenRosterDay().toString(QStringLiteral("MM/dd/yyyy")));
        ui->edShift->setText(trimmedText(dm_.tqRoster, "SHIFTCDE"));
        RosterReasonList::open(ui->dblcReason, dm_.tqTRReason, QString());
    });
}

void TfmTransferIn::clearPerson()
{
    prepared_ = false;
    employeeId_ = 0;
    for (QLineEdit* edit : {ui->edPersonnelID, ui->edName, ui->edHomeFDID, ui->edHomeCompany})
        edit->clear();
    ui->cbRostered->setChecked(false);
}

void TfmTransferIn::edPersonnelIDExit()
{
    const QString number = ui->edPersonnelID->text().trimmed();
    if (number.isEmpty())
        return;
    const int found = dm_.FindPersonByNumber(trimmedText(dm_.tqRoster, "FDID"), number);
    if (found == 0) {
        clearPerson();
        return;
    }
    // editingFinished comes on Enter and again on leaving the box. Preparing the same person twice
    // would fill the pending record anew and lose a reason already chosen.
    if (found == employeeId_ && prepared_)
        return;
    prepare(found);
}

void TfmTransferIn::prepare(int employeeId)
{
    // Lowered first, so that if PrepareTransferIn throws, OK cannot transfer a half-filled record.
    // employeeId_ has to be set before showPrepared, which asks for the home roster by it.
    prepared_ = false;
    dm_.PrepareTransferIn(employeeId);
    prepared_ = true;
    employeeId_ = employeeId;
    showPrepared();
}

void TfmTransferIn::showPrepared()
{
    const TdmRoster::PendingTransfer& person = dm_.Transfer;
    ui->edPersonnelID->setText(person.personnelNo);
    ui->edName->setText(person.fullName);
    ui->edHomeFDID->setText(person.otherFdid);
    ui->edHomeCompany->setText(person.otherCompany);
    ui->cbRostered->setChecked(dm_.IsOnHomeRoster(employeeId_));
    ui->edProposedID->setText(person.personnelNo);
    ui->edProposedName->setText(person.fullName);
    ui->edProposedRank->setText(person.rankDescription);
    ui->edTransferFrom->setText(person.otherCompany);
    RosterReasonList::open(ui->dblcReason, dm_.tqTRReason, person.reason);
}

void TfmTransferIn::sbPersonnelClick()
{
    TPersonnelBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.FDID = trimmedText(dm_.tqRoster, "FDID");
    browser.SelectedDate = dm_.OpenRosterDay();
    if (!browser.Execute())
        return;
    QList<int> chosen;
    // toInt gives 0 for text that is not a number, so such entries drop out: "12" and "x" leave
    // one person, who is prepared for display rather than transferred at once.
    for (const QString& id : browser.Selected)
        if (id.toInt() > 0)
            chosen << id.toInt();
    if (chosen.size() == 1) {
        if (chosen.front() == employeeId_ && prepared_)
            showPrepared();
        else
            prepare(chosen.front());
        return;
    }
    // Several at once go in each with the default reason and no notes.
    for (int id : chosen)
        RunUserAction([this, id] {
            prepare(id);
            dm_.Transfer.notes.clear();
            dm_.TransferIn();
            prepared_ = false;
        });
    if (!chosen.isEmpty())
        accept();
}

void TfmTransferIn::dblcReasonChange()
{
    dm_.Transfer.reason = RosterReasonList::code(ui->dblcReason);
}

void TfmTransferIn::bbOKClick()
{
    dm_.Transfer.notes = ui->mmNotes->toPlainText();
    // Without a prepared person OK just closes. When TransferIn returns false the dialog stays
    // open with its entries, and the record is still prepared for another try.
    if (prepared_ && !dm_.TransferIn())
        return;
    accept();
}

} // namespace fire
