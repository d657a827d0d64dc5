/*
 * Lists and edits the duties of one member on one duty roster, working on the same station duty
 * module as the company window. A member picked or typed is looked up in the duty roster's
 * department, and choosePerson then saves the header and rereads the list for him; without a
 * member the module is set to -1. Adding, editing and deleting go through DutyRowActions and are
 * followed by rereadList. Cancel undoes pending changes and reopens the module's queries, and each
 * way of closing stores the header's values through done.
 */
#include "personnel/duties/TfmIndividualDuties.h"

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "personnel/duties/DutyGridColumns.h"
#include "personnel/duties/DutyRosterHeader.h"
#include "personnel/duties/DutyRowActions.h"
#include "personnel/duties/TdmStationDuties.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmIndividualDuties.h"

#include <QShowEvent>
#include <QStyle>

namespace fire {

namespace {

const QString personnelIdInvalid = QStringLiteral("Personnel ID is Invalid");

} // namespace

TfmIndividualDuties::TfmIndividualDuties(TdmStationDuties& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmIndividualDuties>()),
      dsIndividual(&dm.wwtqIndividualDuty)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    StatusHints::showIn(this, ui->sbStatus);
    ui->pnHeader->setData(dm_);
    ui->pnHeader->setDateEditable(true);
    ui->sbAddDuty->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->sbDeleteDuty->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    employee_.dataSet().setObjectName(QStringLiteral("employee"));
    // One table serves both loops below, which first give the shown row its columns and then tie
    // each box to its column.
    const std::pair<QLineEdit*, const char*> employeeBoxes[] = {
        {ui->edEmployee, "PERSONNELNO"},
        {ui->edCallNo, "CALLNO"},
        {ui->edEmployeeLast, "LAST_NAME"},
        {ui->edEmployeeFirst, "FIRST_NAME"}};
    for (const auto& [box, column] : employeeBoxes) {
        // Columns ending in _NAME are set up from NAME, the others from PERSONNEL: LAST_NAME and
        // FIRST_NAME go to the former, PERSONNELNO and CALLNO to the latter.
        const bool name = QLatin1String(column).endsWith(QLatin1String("_NAME"));
        employee_.addTextOf(fireDatabase,
                            name ? QStringLiteral("NAME") : QStringLiteral("PERSONNEL"),
                            QLatin1String(column));
    }
    employee_.show({});
    // Bound before the window hears of the box being left: the typed number is taken first.
    for (const auto& [box, column] : employeeBoxes)
        Binder::bind(box, employee_.source(), QLatin1String(column));
    DutyGridColumns::show(ui->dbgIndividual, &dsIndividual,
                          {QStringLiteral("DUTY_CODE"), QStringLiteral("DESCRIPTION"),
                           QStringLiteral("COMPLETED"), QStringLiteral("TIME_SPENT")});
    connect(ui->sbEmployee, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbEmployeeClick(); }); });
    connect(ui->edEmployee, &QLineEdit::editingFinished, this,
            [this] { RunUserAction([this] { edEmployeeExit(); }); });
    connect(ui->sbAddDuty, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { editDuty(true); }); });
    connect(ui->dbgIndividual, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { editDuty(false); }); });
    connect(ui->sbDeleteDuty, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { deleteDuty(); }); });
    connect(ui->btFind, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { findOrBuild(true); }); });
    connect(ui->btBuild, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { findOrBuild(false); }); });
    connect(ui->btDelete, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { btDeleteClick(); }); });
    connect(ui->btCompany, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { closeSaving(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { closeSaving(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmIndividualDuties::reject);
    // When the header reports a failed save, the window closes as if cancelled.
    connect(ui->pnHeader, &DutyRosterHeader::saveFailed, this, &TfmIndividualDuties::reject);
}

TfmIndividualDuties::~TfmIndividualDuties()
{
    // The boxes outlive ui and the employee row, as the QWidget base deletes them last; quieting
    // them here keeps them from calling back into members already gone.
    QuietChildren(this);
}

void TfmIndividualDuties::SetDutyRoster(QDate day, const QString& companyId, const QString& shift,
                                        const QString& fdid)
{
    day_ = day;
    companyId_ = companyId;
    shift_ = shift;
    fdid_ = fdid;
}

void TfmIndividualDuties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        DutyRosterHeader& header = *ui->pnHeader;
        // The wanted values are shown before the lookup, so the header is filled even when no such
        // duty roster exists yet.
        header.showValues(fdid_, companyId_, day_, shift_);
        if (dm_.FindDutyRoster(companyId_, fdid_, shift_, day_))
            header.showDutyRoster();
        // No member is chosen at the start, and -1 stands for nobody.
        dm_.SetIndividual(-1);
        header.showOfficerNames();
        // The company window's lists wait until this window closes.
        dm_.wwtqDutyPerformed.close();
        dm_.wwtqduty_Crew.close();
    });
}

// Expects tqPersonnel to stand on this person already, since the number and names are read from
// there; both callers get the id from that record after a successful lookup.
void TfmIndividualDuties::choosePerson(int personId)
{
    personId_ = personId;
    personnelNo_ = trimmedText(dm_.tqPersonnel, "PERSONNELNO");
    QVariantMap shown;
    for (const char* column : {"PERSONNELNO", "CALLNO", "LAST_NAME", "FIRST_NAME"})
        shown.insert(QLatin1String(column), trimmedText(dm_.tqPersonnel, column));
    employee_.show(shown);
    // The header is saved before duties can be added. If that fails the window is cancelled, and
    // the duty panel is not enabled.
    if (!ui->pnHeader->save()) {
        reject();
        return;
    }
    ui->pnDuties->setEnabled(true);
    rereadList(0);
}

void TfmIndividualDuties::clearPerson(const QString& number)
{
    personId_ = 0;
    // With the accepted number forgotten, a refused number left in the box is looked up again the
    // next time the box is left.
    personnelNo_.clear();
    employee_.show({{QStringLiteral("PERSONNELNO"), number}});
    ui->pnDuties->setEnabled(false);
    dm_.SetIndividual(-1);
}

void TfmIndividualDuties::sbEmployeeClick()
{
    const DutyRosterHeader::Remembered& remembered = DutyRosterHeader::remembered();
    TPersonnelBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.ViewAll = false;
    browser.SelectedDate = remembered.date;
    browser.FDID = remembered.fdid;
    if (!browser.Execute() || browser.Selected.isEmpty())
        return;
    // The first row picked counts. Its id is turned into a personnel number, because the
    // department check below searches by number.
    const int person = browser.Selected.first().toInt();
    if (person == 0 || !dm_.FindPersonById(person))
        return;
    const QString number = trimmedText(dm_.tqPersonnel, "PERSONNELNO");
    // Only a member of the duty roster's department has his duties listed here.
    if (!dm_.FindPersonByNumber(number, ui->pnHeader->fdid())) {
        Messages::information(personnelIdInvalid);
        clearPerson(number);
        return;
    }
    // The id is read again from the record the department lookup found, not taken from the
    // browser.
    choosePerson(integer(dm_.tqPersonnel, "ID"));
}

void TfmIndividualDuties::edEmployeeExit()
{
    const QString typed = employee_.typedText(QStringLiteral("PERSONNELNO"));
    // Leaving the box unchanged does nothing when its member is already listed or when it is
    // empty. After a refused "17", personnelNo_ is empty, so "17" differs from it and is checked
    // again.
    if (typed == personnelNo_ && (personId_ != 0 || typed.isEmpty()))
        return;
    // The member typed is the one whose duties are listed and added, as after a pick.
    if (!typed.isEmpty() && dm_.FindPersonByNumber(typed, ui->pnHeader->fdid())) {
        choosePerson(integer(dm_.tqPersonnel, "ID"));
        return;
    }
    if (!typed.isEmpty())
        Messages::information(personnelIdInvalid);
    // The refused text stays in the box for correction, while the names beside it go blank.
    clearPerson(typed);
}

void TfmIndividualDuties::rereadList(int dutyId)
{
    dm_.SetIndividual(personId_ != 0 ? personId_ : -1);
    // Goes to the duty given; with 0, or when that duty is not in the list, goes to the first row.
    if (dutyId == 0 || !dm_.wwtqIndividualDuty.locate(QStringLiteral("DUTY_PERFORMED_ID"), dutyId))
        dm_.wwtqIndividualDuty.first();
}

void TfmIndividualDuties::editDuty(bool add)
{
    const int dutyRoster = dm_.DutyRosterKey();
    // Without a duty roster there is nothing a duty could belong to.
    if (dutyRoster <= 0)
        return;
    // Id 0 means a new duty, so an edit with no current row has to stop here or it would turn into
    // an add.
    const int duty = add ? 0 : DutyRowActions::current(dm_.wwtqIndividualDuty, "DUTY_PERFORMED_ID");
    if (!add && duty == 0)
        return;
    // The id that comes back from the dialog decides which row is current after the reread.
    rereadList(DutyRowActions::editDuty(this, dutyRoster, duty, personId_));
}

void TfmIndividualDuties::deleteDuty()
{
    if (dm_.wwtqIndividualDuty.isEmpty())
        return;
    DutyRowActions::removeDuty(dm_.DutyRosterKey(),
                               DutyRowActions::current(dm_.wwtqIndividualDuty, "DUTY_PERFORMED_ID"),
                               dm_.DutiesAsShown());
    // The deleted row cannot be found again, so the list returns to its first row.
    rereadList(0);
}

void TfmIndividualDuties::findOrBuild(bool findOnly)
{
    // This window stays in sight: the company window is out of sight already.
    if (ui->pnHeader->locate(findOnly, nullptr))
        rereadList(0);
}

void TfmIndividualDuties::btDeleteClick()
{
    dm_.OpenQueries();
    // Once the duty roster is deleted, the member's list is emptied and the duty panel disabled,
    // but his number stays in the box.
    if (ui->pnHeader->deleteDutyRoster())
        clearPerson(employee_.typedText(QStringLiteral("PERSONNELNO")));
}

// Serves both OK and the button back to the company window. A header that cannot be saved ends the
// window as Cancel does.
void TfmIndividualDuties::closeSaving()
{
    if (!ui->pnHeader->save()) {
        reject();
        return;
    }
    accept();
}

void TfmIndividualDuties::reject()
{
    RunUserAction([this] {
        // The queries are opened before the cancel and again after the data sets are closed, so
        // the company window gets them back open and without the cancelled changes.
        dm_.OpenQueries();
        dm_.CancelChanges();
        dm_.CloseDataSets();
        dm_.OpenQueries();
    });
    QDialog::reject();
}

void TfmIndividualDuties::done(int result)
{
    // accept and reject both end in done, so the header's values are remembered after Cancel too.
    ui->pnHeader->remember();
    QDialog::done(result);
}

} // namespace fire
