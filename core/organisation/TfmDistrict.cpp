/*
 * Shows all districts in one editable grid and holds the changes in the query until Save writes
 * them in a single transaction. Departments and chiefs come from pickers opened by cell buttons,
 * and a blank department is also asked for when its cell is entered. OK saves and then copies the
 * current row's keys and name for the caller. Cancel drops the changes before closing, while the
 * guard asks about them on the other ways out.
 */
#include "core/organisation/TfmDistrict.h"
#include "platform/ui/UserAction.h"

#include "core/app/TUserPref.h"
#include "core/hosts/HelpViewer.h"
#include "core/organisation/CellButtonDelegate.h"
#include "core/organisation/ChiefNames.h"
#include "core/organisation/OrganisationTables.h"
#include "core/organisation/TFDIDForm.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/ListedValue.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PendingEditsGuard.h"
#include "ui_TfmDistrict.h"

#include <QShowEvent>

namespace fire {

namespace {

// These numbers must follow the column order given to setDataSource below; they also index the
// table of widths.
constexpr int districtColumn = 0;
constexpr int fdidColumn = 1;
constexpr int chiefColumn = 2;

} // namespace

TfmDistrict::TfmDistrict(QWidget* parent)
    : QDialog(parent), dsDistrict(&tqDistrict), ui(std::make_unique<Ui::TfmDistrict>()),
      guard_(nullptr)
{
    ui->setupUi(this);
    define(tqFD, fireDatabase, "tqFD", QStringLiteral("SELECT * FROM FD"));
    ChiefNames::define(tqPersonnel, "tqPersonnel", 50);
    define(tqDistrict, fireDatabase, "tqDistrict", QStringLiteral("SELECT * FROM DISTRICT_VIEW"),
           true);
    OrganisationTable::District().attach(tqDistrict, usqlDistrict);
    ChiefNames::lookUp(tqDistrict, "CHIEFNAME", "DISTRICT_CHIEF", tqPersonnel);
    // A new row gets its key when it is added, not when it is written, so bbOKClick can read the
    // DISTRICT_ID of a district just created.
    tqDistrict.onNewRecord = [](DataSet& districts) {
        field(districts, "DISTRICT_ID").setValue(nextKey(fireDatabase, "GET_DISTRICT_ID"));
        field(districts, "BATALLION_ID").setValue(0);
    };
    tqDistrict.setDisplayLabels(
        {{"DISTRICT", "District"}, {"FDID", "FDID"}, {"CHIEFNAME", "District Chief Name"}});
    tqDistrict.afterOpen = [this](DataSet& districts) {
        field(districts, "CHIEFNAME").readOnly = true;
        // A typed department is one of the list the picker offers.
        ListedValue::refuseUnlisted(field(districts, "FDID"), tqFD, QStringLiteral("FDID"),
                                    QStringLiteral("department"));
        // A district named before its department is given belongs to the user's own.
        field(districts, "DISTRICT").onChange = [this, &districts](Field&) {
            // Only a blank department is filled in, so renaming a district leaves the department
            // it already has.
            if (text(districts, "FDID").isEmpty()) {
                TUserPref preferences;
                const QString fdid = preferences.DefaultFDID();
                // The default is checked against tqFD first, because the rule set above refuses a
                // department that is not listed. If the user's default is missing from tqFD, the
                // cell stays blank.
                if (!fdid.isEmpty() && ListedValue::holds(tqFD, QStringLiteral("FDID"), fdid))
                    field(districts, "FDID").setValue(fdid);
            }
        };
    };

    ui->dbgDistrict->setDataSource(&dsDistrict, {QStringLiteral("DISTRICT"), QStringLiteral("FDID"),
                                                 QStringLiteral("CHIEFNAME")});
    ui->dbgDistrict->setEditTriggers(QAbstractItemView::SelectedClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    ui->dbgDistrict->setItemDelegateForColumn(
        fdidColumn,
        new CellButtonDelegate(
            [this](int row) { RunUserAction([this, row] { FDIDButtonClick(row); }); }, true, this));
    ui->dbgDistrict->setItemDelegateForColumn(
        chiefColumn, new CellButtonDelegate(
                         [this](int row) { RunUserAction([this, row] { ChiefButtonClick(row); }); },
                         false, this));
    const int character = fontMetrics().averageCharWidth();
    // Widths in average characters, plus 8 pixels: at 7 pixels a character, the first column
    // becomes 30 * 7 + 8 = 218 pixels wide.
    const int widths[] = {30, 10, 29};
    for (int column = districtColumn; column <= chiefColumn; ++column)
        ui->dbgDistrict->setColumnWidth(column, widths[column] * character + 8);
    // A Qt view gets a new selection model when its model is set, so this connection has to come
    // after setDataSource.
    connect(ui->dbgDistrict->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The chief's name is not typed: its cell shows the button while current.
                if (previous.isValid() && previous.column() == chiefColumn)
                    ui->dbgDistrict->closePersistentEditor(previous);
                if (current.isValid() && current.column() == chiefColumn)
                    ui->dbgDistrict->openPersistentEditor(current);
                // Moving down the FDID column counts as entering a new cell, because the row
                // differs. An invalid index has column -1 and does not match.
                if (current.column() == fdidColumn &&
                    (current.column() != previous.column() || current.row() != previous.row()))
                    RunUserAction([this] { EnterFDIDCell(); });
            });
    connect(ui->dbgDistrict, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbAddDistrict, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbAddDistrictClick(); }); });
    connect(ui->bbDeleteDistrict, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbDeleteDistrictClick(); }); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(124, this); });

    guard_ = new PendingEditsGuard(this);
    guard_->question = QStringLiteral("Do You wish to save changes to District");
    // A row still being edited counts as pending although it has not been posted. A closed query
    // counts as having nothing to save.
    guard_->updatesPending = [this]() {
        return tqDistrict.isOpen() && (tqDistrict.isEditing() || tqDistrict.updatesPending());
    };
    guard_->save = [this]() { return Save(); };
    guard_->drop = [this]() { Drop(); };
}

TfmDistrict::~TfmDistrict()
{
    // tqDistrict is declared first and therefore destroyed last, after tqFD and tqPersonnel, which
    // its field rule and chief lookup use. Closing it here happens while both still exist.
    tqDistrict.close();
}

void TfmDistrict::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmDistrict::FormShow()
{
    // Departments and personnel open before the districts, whose field checks and chief names
    // depend on them.
    tqFD.open();
    tqPersonnel.open();
    tqDistrict.open();
}

void TfmDistrict::bbAddDistrictClick()
{
    // Text still in a cell editor is written to its own row before the append moves the cursor to
    // the new one.
    ui->dbgDistrict->commitEditor();
    tqDistrict.append();
    ui->dbgDistrict->setFocus();
    // Record numbers count from 0 like the model's rows, so recNo() serves directly as the row
    // index.
    ui->dbgDistrict->setCurrentIndex(
        ui->dbgDistrict->model()->index(tqDistrict.recNo(), districtColumn));
}

void TfmDistrict::bbDeleteDistrictClick()
{
    ui->dbgDistrict->commitEditor();
    // The removal is only a pending update; Save makes it permanent and Drop takes it back.
    if (onRow(tqDistrict))
        tqDistrict.remove();
}

QString TfmDistrict::PickedDepartment()
{
    // With a single department there is nothing to choose, so it is returned without opening the
    // picker.
    if (tqFD.isOpen() && tqFD.recordCount() == 1)
        return text(tqFD, "FDID");
    TFDIDForm picker;
    return picker.Execute() ? picker.FDID : QString();
}

void TfmDistrict::EnterFDIDCell()
{
    // A department already filled in is left alone; otherwise moving through the column would open
    // the picker on every row.
    if (!onRow(tqDistrict) || !text(tqDistrict, "FDID").isEmpty())
        return;
    setChanged(tqDistrict, "FDID", PickedDepartment());
}

void TfmDistrict::FDIDButtonClick(int row)
{
    // The row comes from the cell's button and must name an existing record: with 3 records, 0 to
    // 2 are accepted, while -1 and 3 are ignored.
    if (!tqDistrict.isOpen() || row < 0 || row >= tqDistrict.recordCount())
        return;
    tqDistrict.setRecNo(row);
    if (!tqDistrict.isEditing())
        tqDistrict.edit();
    TFDIDForm picker;
    if (picker.Execute())
        field(tqDistrict, "FDID").setValue(picker.FDID);
}

void TfmDistrict::ChiefButtonClick(int row)
{
    if (!tqDistrict.isOpen() || row < 0 || row >= tqDistrict.recordCount())
        return;
    tqDistrict.setRecNo(row);
    TPersonnelBrowser people;
    people.DataBaseName = fireDatabase;
    // The personnel picker is given the department of this row, not the user's own, since the grid
    // mixes the districts of all departments.
    people.FDID = text(tqDistrict, "FDID");
    if (!people.Execute() || people.Selected.isEmpty())
        return;
    // Text that is not a number converts to 0, and only a positive key replaces the chief.
    const int chief = people.Selected.first().toInt();
    if (chief > 0)
        setChanged(tqDistrict, "DISTRICT_CHIEF", chief);
}

bool TfmDistrict::Save()
{
    ui->dbgDistrict->commitEditor();
    // The result tells whether all steps ran without an error. The edited row is posted first so
    // that it joins the pending updates. commitUpdates follows the database commit: a failure in
    // applyUpdates or commit skips it, and the user can correct the row and press OK again.
    return RunUserAction([&] {
        if (tqDistrict.isEditing())
            tqDistrict.post();
        if (tqDistrict.updatesPending()) {
            Transaction transaction(tqDistrict.database());
            tqDistrict.applyUpdates();
            transaction.commit();
            tqDistrict.commitUpdates();
        }
    });
}

void TfmDistrict::Drop()
{
    if (!tqDistrict.isOpen())
        return;
    // The row being edited is cancelled first, then the changes already posted to the cache.
    if (tqDistrict.isEditing())
        tqDistrict.cancel();
    tqDistrict.cancelUpdates();
}

void TfmDistrict::bbOKClick()
{
    // After a failed save the dialog stays open with its changes.
    if (!Save())
        return;
    // Read before accept(), because done() closes the query and the current row would be gone.
    fdid_ = text(tqDistrict, "FDID");
    districtId_ = integer(tqDistrict, "DISTRICT_ID");
    district_ = text(tqDistrict, "DISTRICT");
    accept();
}

void TfmDistrict::bbCancelClick()
{
    // Dropped before rejecting, so the guard finds nothing pending and does not ask.
    Drop();
    reject();
}

void TfmDistrict::done(int result)
{
    // Covers a rejection that did not come through bbCancelClick; after Cancel there is nothing
    // left to drop.
    if (result != QDialog::Accepted)
        Drop();
    tqDistrict.close();
    tqFD.close();
    tqPersonnel.close();
    QDialog::done(result);
}

} // namespace fire
