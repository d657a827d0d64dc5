/*
 * Runs the window for one company's roster of one day. On first show, prepare opens the tables,
 * picks department and day and starts the clock timer; loadRoster then brings up the roster
 * whenever a company is known, and build and bbFindClick close and reopen the tables around their
 * work. The pending member changes live in the data module dm_, so a path that opens another
 * roster saves them first and stops if that fails. FDID, Companyid and Rosterdate carry the
 * selection in from the caller, and done writes them back.
 */
#include "personnel/roster/TfmRoster.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/codes/TCodeBrowser.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "personnel/roster/RosterClock.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TfmRosterDetail.h"
#include "personnel/roster/TfmTransferIn.h"
#include "personnel/roster/TRosterBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchBoxLength.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmRoster.h"

#include <stdexcept>

namespace fire {

namespace {

// One minute between ticks, so banner and count-down can lag the real roll-over by up to a minute.
constexpr int rosterRollOverMs = 60000;

// The member grid: column, caption and width in characters.
struct RosterColumn {
    const char* field;
    const char* caption;
    int width;
};
constexpr RosterColumn rosterColumns[] = {{"PERSONNELNO_LK", "Personnel ID", 10},
                                          {"FULL_NAME", "Name", 25},
                                          {"RANK_DESC", "Rank", 24},
                                          {"TRANSFER_TO_LK", "Transfer To", 15},
                                          {"TRANSFER_FROM_LK", "Transfer From", 15},
                                          {"REASON_LK", "Reason", 15},
                                          {"ABSENT", "Absent", 4}};

} // namespace

// dsMethod is tied to the method query in the initialiser list because the start time box is bound
// to it further down. Slots that touch data run through RunUserAction, so an exception thrown in
// them, such as the one in build, does not pass straight into Qt's event loop.
TfmRoster::TfmRoster(TdmRoster& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmRoster>()), dsMethod(&dm.tqMethod)
{
    ui->setupUi(this);
    // What the roster and its method hold is shown, never typed here.
    for (const auto& [box, column] :
         {std::pair{ui->edShift, "SHIFTCDE"}, std::pair{ui->edApproval, "APPROVAL_NO"},
          std::pair{ui->edLastUpdated, "LAST_UPDATED"}})
        Binder::bind(box, &dm_.dsRoster, QLatin1String(column))->setReadOnly(true);
    Binder::bind(ui->edStartTime, &dsMethod, QStringLiteral("START_TIME"))->setReadOnly(true);
    // The department typed here selects the roster.
    SearchBoxLength::fit(ui->edFDID, fireDatabase, QStringLiteral("FDID"), QStringLiteral("FDID"));
    QStringList columns;
    for (const RosterColumn& column : rosterColumns) {
        columns << QString::fromLatin1(column.field);
        dm_.tqRosterEmployees.setDisplayLabel(columns.back(), QString::fromLatin1(column.caption));
    }
    ui->dbgRoster->setDataSource(&dm_.dsRosterEmployees, columns);
    ui->dbgRoster->setReadOnly(true);
    // Widths are given in characters and turned into pixels with the current font, plus 8 pixels
    // of padding. With an average character of 6 pixels the 25-character name column becomes 25 *
    // 6 + 8 = 158 pixels.
    const int character = fontMetrics().averageCharWidth();
    for (int i = 0; i < int(std::size(rosterColumns)); ++i)
        ui->dbgRoster->setColumnWidth(i, rosterColumns[i].width * character + 8);

    tmRollOver.setParent(this);
    tmRollOver.setObjectName(QStringLiteral("tmRollOver"));
    tmRollOver.setInterval(rosterRollOverMs);
    connect(&tmRollOver, &QTimer::timeout, this, [this] { UpdateClock(); });
    const auto action = [this](QAbstractButton* button, void (TfmRoster::*run)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, run] { RunUserAction([this, run] { (this->*run)(); }); });
    };
    connect(ui->edCompanyID, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { edCompanyIDExit(); }); });
    TypedDateReader::on(ui->dtpDate);
    connect(ui->dtpDate, &QDateEdit::dateChanged, this, [this] { UpdateClock(); });
    action(ui->sbCompanyLookup, &TfmRoster::sbCompanyLookupClick);
    action(ui->bbFind, &TfmRoster::bbFindClick);
    action(ui->bbApprove, &TfmRoster::bbApproveClick);
    action(ui->sbApproval, &TfmRoster::bbApproveClick);
    connect(ui->bbBuild, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { build(true); }); });
    action(ui->bbTransIn, &TfmRoster::transferIn);
    action(ui->sbTransferIn, &TfmRoster::transferIn);
    action(ui->sbRemoveEntire, &TfmRoster::removeFromEntireRoster);
    action(ui->sbRemoveThis, &TfmRoster::removeFromThisRoster);
    action(ui->sbEditReasons, &TfmRoster::editReasons);
    action(ui->sbEditEmployee, &TfmRoster::editEmployee);
    connect(ui->dbgRoster, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { editEmployee(); }); });
    action(ui->bbOK, &TfmRoster::bbOKClick);
    action(ui->bbApply, &TfmRoster::bbApplyClick);
    action(ui->bbCancel, &TfmRoster::bbCancelClick);
}

TfmRoster::~TfmRoster()
{
    QuietChildren(this);
}

void TfmRoster::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { prepare(); });
}

// The order matters: the department's method must be open before the day is chosen, since the
// current roster day depends on the method's start time. A day set by the caller wins over the
// clock. The roster itself is loaded only when the caller also gave a company.
void TfmRoster::prepare()
{
    dm_.openall();
    ui->edCompanyID->setText(Companyid);
    setDepartment(FDID.trimmed().isEmpty() ? TUserPref().DefaultFDID() : FDID);
    const QDate day = Rosterdate.isValid()
                          ? Rosterdate
                          : RosterClock::CurrentDay(RosterClock::Now(), dm_.StartTime());
    {
        // Setting the date would fire dateChanged and with it UpdateClock; the signal is held back
        // and the clock is refreshed once, explicitly, below.
        const QSignalBlocker quiet(ui->dtpDate);
        ui->dtpDate->setDate(day);
    }
    UpdateClock();
    tmRollOver.start();
    if (!Companyid.trimmed().isEmpty())
        loadRoster();
}

// Sets both the field and the box, then opens the department's method. A department without one
// only brings a message, so the window stays usable and the user can build from it.
void TfmRoster::setDepartment(const QString& fdid)
{
    FDID = fdid.trimmed();
    ui->edFDID->setText(FDID);
    if (!dm_.OpenMethod(FDID))
        Messages::information(
            QStringLiteral("The Roster method was not set. Please set by selecting build"));
}

// Runs from the timer, on each date change and after a build. The banner compares the date shown
// with the present moment, while the status bar text depends on the time of day and the start time
// alone.
void TfmRoster::UpdateClock()
{
    const QTime start = dm_.StartTime();
    const QDateTime now = RosterClock::Now();
    const RosterClock::Banner banner = RosterClock::BannerFor(ui->dtpDate->date(), now, start);
    ui->lbBanner->setText(banner.text);
    QPalette palette = ui->lbBanner->palette();
    palette.setColor(QPalette::WindowText, banner.colour);
    ui->lbBanner->setPalette(palette);
    ui->sbStatus->showMessage(RosterClock::RollOverText(now.time(), start));
}

void TfmRoster::enableRoster(bool on)
{
    for (QWidget* control : {static_cast<QWidget*>(ui->bbOK), static_cast<QWidget*>(ui->bbCancel),
                             static_cast<QWidget*>(ui->bbApprove)})
        control->setEnabled(on);
}

// Does nothing without a company and a valid day. A failed save leaves the present roster in
// place, and an unknown company switches off OK, Cancel and Approve. Otherwise the roster is
// opened, with an offer to build it when the day has none.
void TfmRoster::loadRoster()
{
    const QString company = ui->edCompanyID->text().trimmed();
    const QDate day = ui->dtpDate->date();
    if (company.isEmpty() || !day.isValid())
        return;
    // Members changed on the roster shown are kept before another one opens.
    if (!dm_.SaveRoster())
        return;
    if (!dm_.CompanyExists(FDID, company)) {
        Messages::information(QStringLiteral("Company ID Was Not Found."));
        enableRoster(false);
        return;
    }
    // OpenRoster returning 0 means that the day has no roster. Passing false keeps build from
    // calling loadRoster again, which would ask the same question in a loop if the user left the
    // builder without building.
    if (dm_.OpenRoster(FDID, company, day) == 0 &&
        Messages::confirm(TdmRosterBuild::DateText(day) +
                          QStringLiteral(" does not have a Roster. Do you wish to Build?")) ==
            QMessageBox::Yes)
        build(false);
    // Opened a second time because build closes and reopens the tables, and the user may or may
    // not have built anything. The result decides whether the buttons are enabled.
    const bool found = dm_.OpenRoster(FDID, company, day) != 0;
    showApprover();
    if (!found)
        return;
    enableRoster(true);
    ui->bbTransIn->setEnabled(true);
}

void TfmRoster::showApprover()
{
    ui->lbApproveName->setText(trimmedText(dm_.tqRoster, "APPROVE_NAME"));
}

// Uses up the skip flag, so it holds back just one departure; the one after that loads as usual.
void TfmRoster::edCompanyIDExit()
{
    if (skipCompanyExit_) {
        skipCompanyExit_ = false;
        return;
    }
    loadRoster();
}

void TfmRoster::sbCompanyLookupClick()
{
    const QString company = dm_.PickCompany(this);
    if (company.isEmpty())
        return;
    ui->edCompanyID->setText(company);
    loadRoster();
    // Set after the load, because the text was put in by code and the roster for it is already
    // open.
    skipCompanyExit_ = true;
}

// Closes and reopens the tables to get fresh data, so changes are saved beforehand. The method has
// to be opened again for the start time. If no company is picked, the one already in the box is
// reloaded.
void TfmRoster::bbFindClick()
{
    if (!dm_.SaveRoster())
        return;
    dm_.closeall();
    dm_.openall();
    dm_.OpenMethod(FDID);
    const QString company = dm_.PickCompany(this);
    if (!company.isEmpty())
        ui->edCompanyID->setText(company);
    loadRoster();
    skipCompanyExit_ = true;
}

// The picker is narrowed to the department, day and shift of the open roster. Several people may
// come back, but the first one selected becomes the approver.
void TfmRoster::bbApproveClick()
{
    if (!onRow(dm_.tqRoster))
        return;
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.FDID = FDID;
    picker.SelectedDate = ui->dtpDate->date();
    picker.Shift = trimmedText(dm_.tqRoster, "SHIFTCDE");
    if (!picker.Execute() || picker.Selected.isEmpty())
        return;
    dm_.Approve(picker.Selected.front().toInt());
    showApprover();
}

// Start and end are the same day, so the builder works on the single date shown. Tables are closed
// while it runs and closed again before openall, so that everything is read anew. With reload
// false the caller must open the roster itself, as loadRoster does.
void TfmRoster::build(bool reload)
{
    if (!dm_.SaveRoster())
        return;
    dm_.closeall();
    TRosterBuilder builder;
    builder.FDID = FDID;
    builder.StartDate = ui->dtpDate->date();
    builder.EndDate = ui->dtpDate->date();
    builder.Execute(this);
    dm_.closeall();
    dm_.openall();
    if (!dm_.OpenMethod(FDID))
        throw std::runtime_error("Could not find a Roster Method for FDID");
    UpdateClock();
    showApprover();
    if (reload)
        loadRoster();
}

void TfmRoster::transferIn()
{
    if (!onRow(dm_.tqRoster))
        return;
    TfmTransferIn dialog(dm_, this);
    dialog.exec();
}

void TfmRoster::removeFromEntireRoster()
{
    if (!CheckAccess(CurrentUserID(), 1, 18)) {
        ShowAccessDenied();
        return;
    }
    dm_.RemoveFromEntireRoster();
}

void TfmRoster::removeFromThisRoster()
{
    if (!CheckAccess(CurrentUserID(), 1, 19)) {
        ShowAccessDenied();
        return;
    }
    if (!onRow(dm_.tqRosterEmployees))
        return;
    dm_.RemoveFromThisRoster();
    // A skip still pending from an earlier lookup is cancelled, so the next departure from the
    // company box loads again.
    skipCompanyExit_ = false;
    loadRoster();
}

void TfmRoster::editReasons()
{
    TCodeBrowser codes;
    codes.CodeTitle = QStringLiteral("TRANSFER REASON");
    codes.Execute();
    // Both queries read the reason codes that may just have been edited, so each is run again to
    // pick up the changes.
    for (Query* reasons : {&dm_.tqReasonCode, &dm_.tqTRReason}) {
        reasons->close();
        reasons->open();
    }
}

void TfmRoster::editEmployee()
{
    if (!onRow(dm_.tqRosterEmployees))
        return;
    TfmRosterDetail detail(dm_, this);
    detail.exec();
}

void TfmRoster::bbOKClick()
{
    if (dm_.SaveRoster())
        accept();
}

void TfmRoster::bbApplyClick()
{
    dm_.SaveRoster();
}

void TfmRoster::bbCancelClick()
{
    dm_.CancelAll();
    reject();
}

// OK, Cancel, Esc and closing the window all end here. The selection is read back from the boxes
// for the caller before the tables are closed.
void TfmRoster::done(int result)
{
    tmRollOver.stop();
    Companyid = ui->edCompanyID->text().trimmed();
    FDID = ui->edFDID->text().trimmed();
    Rosterdate = ui->dtpDate->date();
    RunUserAction([this] { dm_.closeall(); });
    QDialog::done(result);
}

} // namespace fire
