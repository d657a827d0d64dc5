/*
 * Edits the shift patterns in a grid bound straight to dm_.dsShift, so no second copy of the rows
 * is kept here. The first show opens the module's queries, Add and Delete change tqShift, and the
 * way of closing settles the changes: bbOKClick saves before it accepts, and done cancels for a
 * result other than Accepted.
 */
#include "personnel/roster/TfmRosterShift.h"

#include "core/hosts/HelpViewer.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmRosterShift.h"

namespace fire {

namespace {

constexpr int rosterShiftHelp = 0;

} // namespace

TfmRosterShift::TfmRosterShift(TdmRosterMethod& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmRosterShift>())
{
    ui->setupUi(this);
    ui->dbgShift->setDataSource(
        &dm_.dsShift, {QStringLiteral("SHIFT_DESCRIPTION"), QStringLiteral("SHIFT_CODE")});
    ui->dbgShift->setEditTriggers(
        QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    // Widths are counted in average characters of the dialog's font plus 8 pixels: at 7 pixels a
    // character the columns get 218 and 246.
    const int character = fontMetrics().averageCharWidth();
    ui->dbgShift->setColumnWidth(0, 30 * character + 8);
    ui->dbgShift->setColumnWidth(1, 34 * character + 8);
    connect(ui->bbAdd, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbAddClick(); }); });
    connect(ui->bbDelete, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbDeleteClick(); }); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this] { HelpViewer::showTopic(rosterShiftHelp, this); });
}

TfmRosterShift::~TfmRosterShift() = default;

void TfmRosterShift::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { dm_.OpenAll(); });
}

void TfmRosterShift::bbAddClick()
{
    ui->dbgShift->commitEditor();
    dm_.OpenAll();
    dm_.tqShift.append();
    ui->dbgShift->setFocus();
    // recNo is used as the grid row as it stands, which puts the cursor in the description cell of
    // the appended record.
    ui->dbgShift->setCurrentIndex(ui->dbgShift->model()->index(dm_.tqShift.recNo(), 0));
}

void TfmRosterShift::bbDeleteClick()
{
    ui->dbgShift->commitEditor();
    if (!onRow(dm_.tqShift))
        return;
    if (dm_.CanDeleteShift())
        dm_.tqShift.remove();
}

void TfmRosterShift::bbOKClick()
{
    // The cell being typed in goes into its row before saving. If SaveShifts throws, accept is not
    // reached, so the dialog stays open with the rows still in it.
    ui->dbgShift->commitEditor();
    dm_.SaveShifts();
    accept();
}

void TfmRosterShift::done(int result)
{
    if (result != QDialog::Accepted)
        RunUserAction([this] { dm_.CancelShifts(); });
    QDialog::done(result);
}

} // namespace fire
