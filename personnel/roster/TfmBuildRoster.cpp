/*
 * Runs the window that builds or clears a department's rosters for one day or a range of days. A
 * build loads the department's method, works out each day's shift letter from the pattern and its
 * start date, and has the day's rosters replaced or created. The department, pattern and shift
 * start are kept in members that LoadMethod refreshes, so it must succeed before any day is
 * checked or built. Existing rosters are overwritten only after a confirmation, which is
 * remembered outside the window. Clearing needs no method, only a department that has a company.
 */
#include "personnel/roster/TfmBuildRoster.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/hosts/HelpViewer.h"
#include "personnel/roster/RosterOverwrites.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmRosterMethod.h"
#include "personnel/roster/TRosterSorter.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Savepoint.h"
#include "platform/text/DayNumbers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmBuildRoster.h"

#include <optional>

namespace fire {

namespace {

constexpr int buildRosterHelp = 111;

QDateTime dayOf(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

TfmBuildRoster::TfmBuildRoster(TdmRosterBuild& build, TdmRosterMethod& method, QWidget* parent)
    : QDialog(parent), build_(build), method_(method), ui(std::make_unique<Ui::TfmBuildRoster>())
{
    ui->setupUi(this);
    ui->pbProgress->hide();
    for (QDateEdit* picker : {ui->dtpStartDate, ui->dtpEndDate})
        TypedDateReader::on(picker);
    ShowOption();
    // One connection covers both options, since toggled is emitted when the button is checked and
    // when it is unchecked.
    connect(ui->rbSingleDate, &QAbstractButton::toggled, this, [this] { ShowOption(); });
    // A bar left from the last run says nothing about newly chosen dates, so changing either date
    // hides it.
    connect(ui->dtpStartDate, &QDateEdit::dateChanged, ui->pbProgress, &QWidget::hide);
    connect(ui->dtpEndDate, &QDateEdit::dateChanged, ui->pbProgress, &QWidget::hide);
    connect(ui->edFDID, &QLineEdit::editingFinished, this,
            [this] { fdid_ = ui->edFDID->text().trimmed(); });
    connect(ui->sbShiftMethod, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { sbShiftMethodClick(); }); });
    connect(ui->bbBuild, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbBuildClick(); }); });
    connect(ui->bbClear, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbClearClick(); }); });
    connect(ui->bbClose, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this] { HelpViewer::showTopic(buildRosterHelp, this); });
}

TfmBuildRoster::~TfmBuildRoster()
{
    QuietChildren(this);
}

// The end date picks the option: a valid one selects the range, an invalid one the single date,
// with today put in the hidden end picker. An invalid start also becomes today.
void TfmBuildRoster::Prepare(const QString& fdid, const QDate& start, const QDate& end)
{
    fdid_ = fdid.trimmed();
    ui->edFDID->setText(fdid_);
    ui->dtpStartDate->setDate(start.isValid() ? start : QDate::currentDate());
    ui->dtpEndDate->setDate(end.isValid() ? end : QDate::currentDate());
    (end.isValid() ? ui->rbRangeDates : ui->rbSingleDate)->setChecked(true);
    // Called directly because setChecked emits no toggled signal when the button was already
    // checked.
    ShowOption();
    ui->pbProgress->hide();
}

void TfmBuildRoster::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmBuildRoster::FormShow()
{
    method_.OpenAll();
    ui->edFDID->setText(fdid_);
    // A department without a method cannot be built, so the window for choosing one opens at once.
    if (!LoadMethod())
        sbShiftMethodClick();
}

bool TfmBuildRoster::IsRange() const
{
    return ui->rbRangeDates->isChecked();
}

void TfmBuildRoster::ShowOption()
{
    const bool range = IsRange();
    ui->laEndDate->setVisible(range);
    ui->dtpEndDate->setVisible(range);
    ui->laStartDate->setText(range ? QStringLiteral("Starting Date")
                                   : QStringLiteral("Roster Date"));
    if (!range)
        ui->pbProgress->hide();
}

// Without a method the fields, the pattern and the shift start are all emptied, so nothing of a
// department loaded earlier can reach a build.
bool TfmBuildRoster::LoadMethod()
{
    if (method_.FindMethod(fdid_)) {
        const Query& method = method_.tqRosterMethod;
        ui->edShiftMethod->setText(text(method, "SHIFT_DESCRIPTION"));
        pattern_ = text(method, "SHIFT_CODE");
        ui->edShiftCodes->setText(pattern_);
        // The time of day is kept for working out the shift letter; the field on the window and
        // StartChecked use only the date.
        shiftStart_ = field(method, "SHIFT_START_DATE").value().toDateTime();
        ui->edShiftStartDate->setText(TdmRosterBuild::DateText(shiftStart_.date()));
        return true;
    }
    ui->edShiftMethod->clear();
    ui->edShiftCodes->clear();
    ui->edShiftStartDate->clear();
    pattern_.clear();
    shiftStart_ = QDateTime();
    return false;
}

void TfmBuildRoster::sbShiftMethodClick()
{
    if (!CheckAccessWithMessage(CurrentUserID(), 2, 3))
        return;
    fdid_ = ui->edFDID->text().trimmed();
    TfmRosterMethod window(method_, this);
    window.FDID = fdid_;
    // The department picked in the method window is taken over only on OK. The method is loaded
    // again either way, because that window works on the same datasets.
    if (window.exec() == QDialog::Accepted) {
        fdid_ = window.FDID;
        ui->edFDID->setText(fdid_);
    }
    if (!LoadMethod())
        Messages::information(QStringLiteral("There is no Roster Shift Method assigned"));
}

void TfmBuildRoster::bbBuildClick()
{
    if (!CheckAccess(CurrentUserID(), 1, 14)) {
        ShowAccessDenied();
        return;
    }
    // Read from the field itself, so the build does not depend on editingFinished having fired.
    // LoadMethod then sets the pattern and shift start that the day checks and the letter need.
    fdid_ = ui->edFDID->text().trimmed();
    if (!LoadMethod()) {
        Messages::information(QStringLiteral("There is no Roster Shift Method Assigned"));
        return;
    }
    if (ui->dtpStartDate->date() == ui->dtpEndDate->date())
        ui->pbProgress->hide();
    if (!build_.HasStations(fdid_))
        return;
    // "Yes to All" holds for one press of Build. Days confirmed one by one are not reset here.
    RosterOverwrites::Run().All = false;
    IsRange() ? BuildRange() : BuildSingle();
}

// With a shift start of 1 March 07:00, building 1 March is allowed and 28 February is refused. A
// range needs only its first day checked, as the later ones follow it.
bool TfmBuildRoster::StartChecked(const QDate& first)
{
    // Calendar days: the shift start's own day may be built whatever its time of day.
    if (first >= shiftStart_.date())
        return true;
    Messages::information(QStringLiteral("The Starting Date for Shift Calculation is Greater "
                                         "than the Roster date. Correct Before Building."));
    return false;
}

// Looks without asking. BuildRange relies on this to know whether a question is coming and the
// open transaction must be committed first.
bool TfmBuildRoster::OverwriteConfirmed(const QDate& date) const
{
    const RosterOverwrites& overwrites = RosterOverwrites::Run();
    return overwrites.All || overwrites.Confirmed(fdid_, date);
}

// Yes and "Yes to All" both record this day for the department, and "Yes to All" also lets the
// later days through unasked. Any other answer records nothing and returns false, so the day is
// asked about again next time.
bool TfmBuildRoster::MayOverwrite(const QDate& date)
{
    if (OverwriteConfirmed(date))
        return true;
    RosterOverwrites& overwrites = RosterOverwrites::Run();
    const auto answer = Messages::show(
        MessageKind::Confirmation, {},
        TdmRosterBuild::DateText(date) +
            QStringLiteral(" already has a Roster. Do you wish to Overwrite?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, QMessageBox::Yes);
    if (answer == QMessageBox::YesToAll)
        overwrites.All = true;
    else if (answer != QMessageBox::Yes)
        return false;
    overwrites.Confirm(fdid_, date);
    return true;
}

// Returns the letter built, or empty when the pattern gives the day none. An empty letter with
// replace set still deletes the old rosters, so the day ends without any; without replace nothing
// is touched and no transaction is opened.
QString TfmBuildRoster::BuildDate(const QDate& date, bool replace)
{
    const QString letter = TRosterSorter::ShiftLetter(pattern_, shiftStart_, dayOf(date));
    if (!replace && letter.isEmpty())
        return {};
    Database& db = Database::byName(fireDatabase);
    // Joins the range's transaction; a day that fails goes back to where it began, so it
    // keeps the rosters it had.
    Transaction transaction(db);
    Savepoint day(db, QStringLiteral("ROSTER_DAY"));
    if (replace)
        build_.DeleteRoster(fdid_, date);
    if (!letter.isEmpty())
        build_.BuildRoster(fdid_, letter, date);
    // Released only once both procedures have succeeded; an exception from either skips this line
    // and the commit.
    day.release();
    transaction.commit();
    return letter;
}

void TfmBuildRoster::BuildSingle()
{
    const QDate date = ui->dtpStartDate->date();
    if (!StartChecked(date))
        return;
    const bool replace = build_.RosterExists(fdid_, date);
    if (replace && !MayOverwrite(date))
        return;
    // Cleared only after the checks and the question, so a refused build leaves the previous
    // result in the list.
    ui->lbRosterDates->clear();
    const QString letter = BuildDate(date, replace);
    if (!letter.isEmpty())
        ui->lbRosterDates->addItem(TdmRosterBuild::DateText(date) + QLatin1Char(' ') + letter);
}

void TfmBuildRoster::BuildRange()
{
    // Day numbers make the range a plain count with both ends included: 1 to 4 March is four
    // passes of the loop.
    const int first = dayNumberFromDate(ui->dtpStartDate->date());
    const int last = dayNumberFromDate(ui->dtpEndDate->date());
    if (last < first) {
        Messages::information(QStringLiteral("End date is less than start date"));
        return;
    }
    if (!StartChecked(ui->dtpStartDate->date()))
        return;
    ui->lbRosterDates->clear();
    StartProgress(last - first);
    // One transaction and one commit for the whole range; it commits early only before an
    // overwrite question, so that no box waits on the user while rows stay locked.
    Database& db = Database::byName(fireDatabase);
    // Empty means that no range transaction is open. It is started for the first day that is
    // really built, and again after each overwrite question that interrupted it.
    std::optional<Transaction> run;
    try {
        for (int day = first; day <= last; ++day) {
            const QDate date = dateFromDayNumber(day);
            const bool replace = build_.RosterExists(fdid_, date);
            if (replace && !OverwriteConfirmed(date)) {
                if (run) {
                    run->commit();
                    // The committed transaction object has to go as well, since the test further
                    // down starts a new one only when this is empty.
                    run.reset();
                }
                // A refused day is skipped and keeps its rosters; the range goes on with the next
                // day.
                if (!MayOverwrite(date))
                    continue;
            }
            if (!run)
                run.emplace(db);
            const QString letter = BuildDate(date, replace);
            // The pattern gives this day no shift, so it is not listed. Any rosters it had were
            // deleted by BuildDate.
            if (letter.isEmpty())
                continue;
            ui->lbRosterDates->addItem(date.toString(QStringLiteral("M/d/yyyy")) +
                                       QLatin1Char('-') + letter);
            Step();
        }
    } catch (...) {
        // The failing day went back to its savepoint; the days before it stay built.
        if (run)
            run->commit();
        // The error goes on to the caller, so the days after the failing one are not tried.
        throw;
    }
    if (run)
        run->commit();
}

// A range of one day passes 0 and shows no bar. Qt would turn a range of 0 to 0 into a busy
// indicator that never finishes.
void TfmBuildRoster::StartProgress(int steps)
{
    if (steps <= 0)
        return;
    ui->pbProgress->setRange(0, steps);
    ui->pbProgress->setValue(0);
    ui->pbProgress->show();
}

// The maximum is the distance between the dates, not the number of days: 1 to 4 March gives 3, so
// a fourth step leaves the bar full at 3.
void TfmBuildRoster::Step()
{
    if (ui->pbProgress->value() < ui->pbProgress->maximum())
        ui->pbProgress->setValue(ui->pbProgress->value() + 1);
}

// Clearing is checked against a different right than building. No method is loaded, because
// deleting a day needs neither pattern nor shift start.
void TfmBuildRoster::bbClearClick()
{
    if (!CheckAccess(CurrentUserID(), 1, 15)) {
        ShowAccessDenied();
        return;
    }
    fdid_ = ui->edFDID->text().trimmed();
    if (ui->dtpStartDate->date() == ui->dtpEndDate->date())
        ui->pbProgress->hide();
    if (!build_.HasStations(fdid_))
        return;
    IsRange() ? ClearRange() : ClearSingle();
}

// Called for a single day, this commits the delete itself. Within ClearRange it joins the
// transaction already open there, and the commit that counts is the one at the end of the range.
void TfmBuildRoster::ClearDate(const QDate& date)
{
    Transaction transaction(Database::byName(fireDatabase));
    build_.DeleteRoster(fdid_, date);
    transaction.commit();
}

void TfmBuildRoster::ClearSingle()
{
    const QDate date = ui->dtpStartDate->date();
    const QString shown = TdmRosterBuild::DateText(date);
    if (Messages::confirm(QStringLiteral("Confirm Clear Roster for ") + shown) != QMessageBox::Yes)
        return;
    // A day without rosters ends here, with the list left as it was.
    if (!build_.RosterExists(fdid_, date))
        return;
    ui->lbRosterDates->clear();
    ClearDate(date);
    Messages::information(QStringLiteral("Roster Has Been Cleared for ") + shown);
}

void TfmBuildRoster::ClearRange()
{
    // Days, as the range build compares them.
    const int first = dayNumberFromDate(ui->dtpStartDate->date());
    const int last = dayNumberFromDate(ui->dtpEndDate->date());
    if (last < first) {
        Messages::information(QStringLiteral("End date is less than start date"));
        return;
    }
    if (Messages::confirm(QStringLiteral("Confirm clear roster for ") + ui->dtpStartDate->text() +
                          QStringLiteral(" to ") + ui->dtpEndDate->text()) != QMessageBox::Yes)
        return;
    ui->lbRosterDates->clear();
    StartProgress(last - first);
    {
        // One commit for the range; a date that fails is undone alone (its statement), the
        // dates cleared before it stay cleared.
        Transaction clear(Database::byName(fireDatabase));
        try {
            for (int day = first; day <= last; ++day) {
                const QDate date = dateFromDayNumber(day);
                // Days without rosters are passed over and do not move the progress bar.
                if (!build_.RosterExists(fdid_, date))
                    continue;
                ClearDate(date);
                Step();
            }
        } catch (...) {
            clear.commit();
            // Raised again after keeping the earlier days, so the closing message is not shown for
            // a range that stopped halfway.
            throw;
        }
        clear.commit();
    }
    // Shown after the block has ended the transaction, so no rows stay locked while the box waits
    // for the user.
    Messages::information(QStringLiteral("Roster Was Cleared"));
}

} // namespace fire
