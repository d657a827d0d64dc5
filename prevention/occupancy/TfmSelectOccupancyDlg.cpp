/*
 * Lists the occupancies and bare locations a search finds, and opens, adds or deletes occupancies
 * from that list. criteria_ and order_ hold the current search; RunSearch turns them into a
 * statement and refills dmOccupancy->tqLocOccup, which is the grid's model. Select and Insert
 * first set OccupancyId and prepare the master query, then hand over to EditOccupancy, which saves
 * or drops the work and closes the datasets. dmOccupancy must exist before the window is built.
 */
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/util/TfmDefaultEditGrid.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/occupancy/TfmOccupancySearchForm.h"
#include "ui_TfmSelectOccupancyDlg.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

namespace fire {

namespace {

constexpr int selectOccupancyHelp = 96;
constexpr int selectInspectionHelp = 119;
constexpr int selectPermitHelp = 121;
// Occupancies are added and deleted with the occupancy right in every browse type.
constexpr int occupancyModule = 4;
constexpr int occupancyItem = 1;

} // namespace

TfmSelectOccupancyDlg::TfmSelectOccupancyDlg(QWidget* parent)
    : TfmDefaultLocOccupancyEditGrid(parent), ui(std::make_unique<Ui::TfmSelectOccupancyDlg>())
{
    ui->setupUi(clientArea());
    setWindowTitle(QStringLiteral("Select Occupancy Location"));
    setProperty("helpContext", selectOccupancyHelp);
    setMinimumSize(695, 300);
    setMaximumSize(800, 600);
    resize(760, 420);
    TfmDefaultEditGrid::SetHint(ExitBtn(), QStringLiteral(" Exit | Exit this form"));
    TfmDefaultEditGrid::SetHint(SearchBtn(), QStringLiteral(" Search | Search for a Record"));
    TfmDefaultEditGrid::SetHint(SelectBtn(), QStringLiteral(" Select | Select the Marked Records"));
    TfmDefaultEditGrid::SetHint(InsertBtn(), QStringLiteral(" Insert | Insert a New Record"));
    TfmDefaultEditGrid::SetHint(DeleteBtn(),
                                QStringLiteral(" Delete | Delete the Currently Selected Record"));
    connect(searchItem(), &QAction::triggered, this, [this]() { SearchBtnClick(); });
    connect(returnSelectedItem(), &QAction::triggered, this, [this]() { SelectBtnClick(); });
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this, [this]() { SelectBtnClick(); });
    // The header sends sectionClicked only for clickable sections, and sorting by TitleClick
    // depends on it.
    DBGrid1()->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { TitleClick(column); });
    DBGrid1()->setModel(&dmOccupancy->tqLocOccup);
    HeaderCaptionFit::keep(DBGrid1()->horizontalHeader());
    const int character = DBGrid1()->fontMetrics().averageCharWidth();
    // WidthOf counts in characters: 10 of them at an average of 7 pixels give 10 * 7 + 8 = 78
    // pixels.
    for (int column = 0; column < dmOccupancy->tqLocOccup.columnCount(); ++column)
        DBGrid1()->setColumnWidth(column, OccupancySearchResult::WidthOf(column) * character + 8);
}

// The list lives in the data module and would stay open after the window; the test covers a module
// that is already gone.
TfmSelectOccupancyDlg::~TfmSelectOccupancyDlg()
{
    if (dmOccupancy)
        dmOccupancy->tqLocOccup.close();
}

// The type is also kept for the search form and the edit window. Types other than "I" and "P"
// leave the help topic as it was.
void TfmSelectOccupancyDlg::SetBrowseType(const QString& browseType)
{
    browseType_ = browseType;
    if (browseType == QLatin1String("I"))
        setProperty("helpContext", selectInspectionHelp);
    else if (browseType == QLatin1String("P"))
        setProperty("helpContext", selectPermitHelp);
}

void TfmSelectOccupancyDlg::SetCriteria(const OccupancySearchCriteria& criteria, int order)
{
    criteria_ = criteria;
    order_ = order;
    RunSearch();
}

// Painting is off while the model is refilled and is turned on again before the early return, so a
// failed search can't leave the grid frozen. After a search with results the first row is made
// current and selected, which gives Select and Delete a row to work on.
void TfmSelectOccupancyDlg::RunSearch()
{
    OccupancySearchResult& results = dmOccupancy->tqLocOccup;
    DBGrid1()->setUpdatesEnabled(false);
    const OccupancySearchStatement statement = OccupancySearchStatement::Build(criteria_, order_);
    const bool found = RunUserAction(
        [&] { results.open(Database::byName(fireDatabase), statement.sql(), statement.params); });
    DBGrid1()->setUpdatesEnabled(true);
    if (!found)
        return;
    if (!results.isEmpty())
        DBGrid1()->selectionModel()->setCurrentIndex(
            results.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TfmSelectOccupancyDlg::currentRow() const
{
    const QModelIndex current = DBGrid1()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Tells the user about a missing right itself, so callers just return on false.
bool TfmSelectOccupancyDlg::mayChangeOccupancies() const
{
    if (CheckAccess(CurrentUserID(), occupancyModule, occupancyItem))
        return true;
    ShowAccessDenied();
    return false;
}

void TfmSelectOccupancyDlg::SearchBtnClick()
{
    TfmOccupancySearchForm form(this);
    form.SetBrowseType(browseType_);
    form.SetCriteria(criteria_);
    // Whatever the form closes with, what it holds is the search.
    form.exec();
    criteria_ = form.Criteria();
    order_ = form.OrderIndex();
    RunSearch();
}

// A row with an OCCUP_ID above 0 opens that occupancy. A bare location has none, so toInt gives 0
// and a new occupancy starts there: with LOCATION_ID 57 the call is StartOccupancy(57). Only this
// second way asks for the right to add.
void TfmSelectOccupancyDlg::SelectBtnClick()
{
    RunUserAction([this]() {
        const int row = currentRow();
        OccupancySearchResult& results = dmOccupancy->tqLocOccup;
        if (row < 0 || results.isEmpty())
            return;
        const int occupId = results.value(row, QStringLiteral("OCCUP_ID")).toInt();
        const int locationId = results.value(row, QStringLiteral("LOCATION_ID")).toInt();
        Query& master = dmOccupancy->tqViewOccupancy;
        // Closed before OccupancyId changes, so that the open below reads the chosen occupancy and
        // not the one before it.
        master.close();
        if (occupId > 0) {
            dmOccupancy->OccupancyId = occupId;
            master.open();
        } else {
            // A bare location: the new occupancy starts at it.
            if (!mayChangeOccupancies())
                return;
            dmOccupancy->OccupancyId = 0;
            dmOccupancy->StartOccupancy(locationId);
        }
        EditOccupancy();
        RunSearch();
    });
}

// The right is tested before anything is closed, so a refusal leaves the list as it was.
// OccupancyId is 0 while no record exists. Afterwards the old list is closed and the search form
// asks what to show next.
void TfmSelectOccupancyDlg::InsertBtnClick()
{
    RunUserAction([this]() {
        if (!mayChangeOccupancies())
            return;
        dmOccupancy->tqViewOccupancy.close();
        dmOccupancy->OccupancyId = 0;
        dmOccupancy->StartOccupancy();
        EditOccupancy();
        dmOccupancy->tqViewOccupancy.close();
        dmOccupancy->tqLocOccup.close();
        SearchBtnClick();
    });
}

void TfmSelectOccupancyDlg::DeleteBtnClick()
{
    RunUserAction([this]() {
        if (!mayChangeOccupancies())
            return;
        const int row = currentRow();
        // A current row is not enough: it must also be selected, or occupId stays 0 and nothing is
        // deleted.
        const bool selected =
            row >= 0 && DBGrid1()->selectionModel()->isRowSelected(row, QModelIndex());
        const int occupId =
            selected ? dmOccupancy->tqLocOccup.value(row, QStringLiteral("OCCUP_ID")).toInt() : 0;
        // What the question is about goes only as it stands while asked.
        if (occupId > 0)
            dmOccupancy->ReadForDelete(occupId);
        if (Messages::confirm(QStringLiteral(
                "Are you sure you wish to permanently delete this Occupancy Record ?")) !=
            QMessageBox::Yes)
            return;
        if (!selected)
            return;
        if (occupId <= 0) {
            Messages::information(
                QStringLiteral("There is no Occupancy Record Related to this Address"));
            return;
        }
        if (dmOccupancy->DeleteOccupancy(occupId))
            RunSearch();
    });
}

// Repeats the same window until a save succeeds or the user leaves without OK. After a refused
// save the master is put back into edit mode if needed and exec shows the window again; a Cancel
// then ends the loop with saved still false, and all pending changes and an unconfirmed new
// occupancy are dropped. The datasets are closed in both cases.
void TfmSelectOccupancyDlg::EditOccupancy()
{
    TfmEditOccupancy window(this);
    window.SetEditMode(browseType_);
    bool saved = false;
    // A save the database refuses keeps the window open with every change.
    while (!saved && window.exec() == QDialog::Accepted) {
        Query& master = dmOccupancy->tqViewOccupancy;
        // Taken from the record itself, since a new occupancy was started with OccupancyId 0.
        dmOccupancy->OccupancyId = integer(master, "OCCUP_ID");
        saved = dmOccupancy->SaveAll();
        if (saved)
            dmOccupancy->ConfirmNewOccupancy();
        else if (!master.isEditing())
            master.edit();
    }
    if (!saved) {
        dmOccupancy->CancelAllUpdates();
        dmOccupancy->DropUnconfirmedOccupancy();
    }
    window.CloseOccupancyDatasets();
    StatusBar()->clearMessage();
}

// Name, address and OCCUP_ID columns stand for orders 1, 2 and 0; other columns keep the current
// order. With order_ at 1, a click on the address gives 2 and a new search, while a second click
// there changes nothing and returns early.
void TfmSelectOccupancyDlg::TitleClick(int column)
{
    int order = order_;
    if (column == OccupancySearchResult::ColumnOf(QStringLiteral("DBA_DBA")))
        order = 1;
    else if (column == OccupancySearchResult::ColumnOf(QStringLiteral("FULLADDRESS")))
        order = 2;
    else if (column == OccupancySearchResult::ColumnOf(QStringLiteral("OCCUP_ID")))
        order = 0;
    if (order == order_)
        return;
    order_ = order;
    RunSearch();
}

} // namespace fire
