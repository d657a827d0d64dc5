/*
 * Runs the window in which a company's duty roster of a day is found or built, its crew and duties
 * are edited, and the result is saved or dropped. The header panel locates, saves and deletes the
 * roster, while the two grids show queries of the shared data module. Crew and duty edits pass row
 * keys to DutyRowActions and then reread the lists they touch. OK and Cancel both set closing_
 * before the dialog ends, because closeEvent refuses to close without it.
 */
#include "personnel/duties/TfmCompanyduties.h"

#include "personnel/duties/DutyGridColumns.h"
#include "personnel/duties/DutyRosterHeader.h"
#include "personnel/duties/DutyRowActions.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmIndividualDuties.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmCompanyduties.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QStyle>

namespace fire {

TfmCompanyduties::TfmCompanyduties(TdmStationDuties& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmCompanyduties>()),
      dsCrew(&dm.wwtqduty_Crew), dsDuties(&dm.wwtqDutyPerformed)
{
    ui->setupUi(this);
    // No system menu: only the window's own buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    StatusHints::showIn(this, ui->sbStatus);
    ui->pnHeader->setData(dm_);
    ui->sbAddCrew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->sbRemoveCrew->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ui->sbAddDuty->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->sbRemoveDuty->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    DutyGridColumns::show(ui->dbgCrew, &dsCrew,
                          {QStringLiteral("PERSONNELNO"), QStringLiteral("CALLNO"),
                           QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"),
                           QStringLiteral("RANK_DESCRIPTION")});
    DutyGridColumns::show(ui->dbgDuties, &dsDuties,
                          {QStringLiteral("DUTY_CODE"), QStringLiteral("DESCRIPTION"),
                           QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"),
                           QStringLiteral("COMPLETED"), QStringLiteral("TIME_SPENT")});
    // Turns a member function without arguments into a slot that runs inside RunUserAction.
    // Handlers that need a flag spell out the same wrapping below, and reject does its own.
    const auto action = [this](void (TfmCompanyduties::*slot)()) {
        return [this, slot] { RunUserAction([this, slot] { (this->*slot)(); }); };
    };
    // The flag is findOnly: true looks for an existing roster, false also lets the header build
    // one.
    connect(ui->btFind, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { findOrBuild(true); }); });
    connect(ui->btBuild, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { findOrBuild(false); }); });
    connect(ui->btDelete, &QPushButton::clicked, this, action(&TfmCompanyduties::btDeleteClick));
    connect(ui->btIndivid, &QPushButton::clicked, this, action(&TfmCompanyduties::btIndividClick));
    connect(ui->bbOK, &QPushButton::clicked, this, action(&TfmCompanyduties::bbOKClick));
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmCompanyduties::reject);
    connect(ui->sbAddCrew, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { editCrew(true); }); });
    connect(ui->dbgCrew, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { editCrew(false); }); });
    connect(ui->sbRemoveCrew, &QToolButton::clicked, this, action(&TfmCompanyduties::removeCrew));
    connect(ui->sbAddDuty, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { editDuty(true); }); });
    connect(ui->dbgDuties, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { editDuty(false); }); });
    connect(ui->sbRemoveDuty, &QToolButton::clicked, this, action(&TfmCompanyduties::removeDuty));
    connect(ui->pnHeader, &DutyRosterHeader::saveFailed, this, &TfmCompanyduties::reject);
}

TfmCompanyduties::~TfmCompanyduties()
{
    // Must stay in the destructor body: ui and the two data sources are destroyed only after it
    // ends.
    QuietChildren(this);
}

// Used in place of exec(), whose loop ends as soon as the dialog is hidden. btIndividClick hides
// this window for a while, so the loop here quits on finished, which hide() does not emit.
int TfmCompanyduties::run()
{
    // Modality has to be set before show() to take effect.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return result();
}

void TfmCompanyduties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is shown again after the individual duties close; shown_ keeps the remembered
    // roster from replacing the current one then.
    if (FirstShown(event, shown_))
        ui->pnHeader->showRemembered();
}

void TfmCompanyduties::closeEvent(QCloseEvent* event)
{
    // The close box is gone; Alt+F4 and the like do not close it either.
    if (!closing_)
        event->ignore();
}

void TfmCompanyduties::enablePanels()
{
    ui->pnOnDuty->setEnabled(true);
    ui->pnDutyPerformed->setEnabled(true);
}

// When locate returns false the panels keep the state they had.
void TfmCompanyduties::findOrBuild(bool findOnly)
{
    if (ui->pnHeader->locate(findOnly, this))
        enablePanels();
}

void TfmCompanyduties::rereadLists()
{
    dm_.CloseDataSets();
    dm_.OpenQueries();
    if (onRow(dm_.tqDutyroster))
        ui->pnHeader->showDutyRoster();
}

// The lists are saved before the header. If SaveChanges throws, nothing after it runs, closing_
// stays false and the window remains open. The roster is remembered only once the header has
// saved.
void TfmCompanyduties::bbOKClick()
{
    dm_.SaveChanges();
    dm_.CloseDataSets();
    if (!ui->pnHeader->save()) {
        reject();
        return;
    }
    ui->pnHeader->remember();
    closing_ = true;
    accept();
}

// Reached from the Cancel button, the Escape key, a failed header save and bbOKClick. The first
// two do not pass through RunUserAction, so the cancelling of changes is wrapped here.
void TfmCompanyduties::reject()
{
    closing_ = true;
    RunUserAction([this] { dm_.CancelChanges(); });
    QDialog::reject();
}

void TfmCompanyduties::btDeleteClick()
{
    if (!ui->pnHeader->deleteDutyRoster())
        return;
    ui->pnOnDuty->setEnabled(false);
    ui->pnDutyPerformed->setEnabled(false);
}

// Pending changes are saved before the other window opens, since rereadLists later closes and
// reopens the data sets.
void TfmCompanyduties::btIndividClick()
{
    dm_.OpenQueries();
    dm_.SaveChanges();
    const DutyRosterHeader& header = *ui->pnHeader;
    {
        // The block destroys the individual duties window before the lists are reread.
        TfmIndividualDuties individual(dm_, this);
        individual.SetDutyRoster(header.date(), header.companyId(), header.shift(),
                                 DutyRosterHeader::remembered().fdid);
        hide();
        individual.exec();
        show();
    }
    rereadLists();
}

// Key 0 stands for a new row: with crew row 42 current, adding passes 0 and editing passes 42.
// Without a current roster, or a row to edit, nothing happens.
void TfmCompanyduties::editCrew(bool add)
{
    const int dutyRoster = dm_.DutyRosterKey();
    if (dutyRoster <= 0)
        return;
    const int crew = add ? 0 : DutyRowActions::current(dm_.wwtqduty_Crew, "DUTY_CREW_ID");
    if (!add && crew == 0)
        return;
    const int shown = DutyRowActions::editCrew(this, dutyRoster, crew);
    DutyRowActions::reread(dm_.wwtqduty_Crew, "DUTY_CREW_ID", shown);
}

void TfmCompanyduties::removeCrew()
{
    if (dm_.wwtqduty_Crew.isEmpty())
        return;
    // The duties as last read go along, and both lists are reread afterwards. The crew list gets
    // key 0 because its row is gone, while the duty list gets the key of its current row, taken
    // before the reread starts.
    DutyRowActions::removeCrew(dm_.DutyRosterKey(),
                               DutyRowActions::current(dm_.wwtqduty_Crew, "DUTY_CREW_ID"),
                               dm_.DutiesAsShown());
    DutyRowActions::reread(dm_.wwtqduty_Crew, "DUTY_CREW_ID", 0);
    DutyRowActions::reread(dm_.wwtqDutyPerformed, "DUTY_PERFORMED_ID",
                           DutyRowActions::current(dm_.wwtqDutyPerformed, "DUTY_PERFORMED_ID"));
}

void TfmCompanyduties::editDuty(bool add)
{
    const int dutyRoster = dm_.DutyRosterKey();
    if (dutyRoster <= 0)
        return;
    const int duty = add ? 0 : DutyRowActions::current(dm_.wwtqDutyPerformed, "DUTY_PERFORMED_ID");
    if (!add && duty == 0)
        return;
    const int shown = DutyRowActions::editDuty(this, dutyRoster, duty, 0);
    // A duty's person goes on the crew.
    DutyRowActions::reread(dm_.wwtqDutyPerformed, "DUTY_PERFORMED_ID", shown);
    // The crew list is reread on its own current row, not on the person of the edited duty.
    DutyRowActions::reread(dm_.wwtqduty_Crew, "DUTY_CREW_ID",
                           DutyRowActions::current(dm_.wwtqduty_Crew, "DUTY_CREW_ID"));
}

void TfmCompanyduties::removeDuty()
{
    if (dm_.wwtqDutyPerformed.isEmpty())
        return;
    DutyRowActions::removeDuty(dm_.DutyRosterKey(),
                               DutyRowActions::current(dm_.wwtqDutyPerformed, "DUTY_PERFORMED_ID"),
                               dm_.DutiesAsShown());
    // Only the duty list is reread here; the crew list stays as it was.
    DutyRowActions::reread(dm_.wwtqDutyPerformed, "DUTY_PERFORMED_ID", 0);
}

} // namespace fire
