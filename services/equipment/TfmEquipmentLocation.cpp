/*
 * Edits the equipment locations in a grid over cached changes, and returns the current one as the
 * pick. Adding, deleting and choosing a type change only the cache; SaveAndPick writes it in one
 * transaction, and reject throws it away. Button handlers run through RunUserAction, so a database
 * error is dealt with there and the dialog stays open.
 */
#include "services/equipment/TfmEquipmentLocation.h"

#include "core/codes/TCodeBrowser.h"
#include "core/hosts/HelpViewer.h"
#include "incidents/window/CodeComboDelegate.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "services/equipment/EquipmentView.h"
#include "ui_TfmEquipmentLocation.h"

namespace fire {

namespace {

constexpr int equipmentLocationHelp = 137;
const QString locationInUse =
    QStringLiteral("This location is used by equipment and cannot be deleted.");

} // namespace

TfmEquipmentLocation::TfmEquipmentLocation(QWidget* parent)
    : QDialog(parent), dsEquipmentLocation(&tqEquipmentLocation),
      ui(std::make_unique<Ui::TfmEquipmentLocation>())
{
    ui->setupUi(this);
    EquipmentView::locations().defineQuery(tqEquipmentLocation, usqlEquipmentLocation,
                                           "tqEquipmentLocation");
    tqEquipmentLocation.setDisplayLabels({{"LOCATION_TYPE_CODE", "Location Type"},
                                          {"LOCATION_DESCRIPTION", "Location Description"}});
    define(tqLocationType, fireDatabase, "tqLocationType",
           QStringLiteral("SELECT * FROM EQUIPMENT_LOCATION_TYPE"));

    tqLocationType.open();
    tqEquipmentLocation.open();
    ui->dbgLocations->setDataSource(&dsEquipmentLocation, {QStringLiteral("LOCATION_TYPE_CODE"),
                                                           QStringLiteral("LOCATION_DESCRIPTION")});
    // Column 0 is LOCATION_TYPE_CODE, the first field given to setDataSource above; reordering
    // those fields means changing this index and the width below.
    ui->dbgLocations->setItemDelegateForColumn(
        0, new CodeComboDelegate(tqLocationType, this, CodeComboDelegate::Labels::Descriptions));
    ui->dbgLocations->setColumnWidth(0, 180);
    ui->dbgLocations->horizontalHeader()->setStretchLastSection(true);

    // Wraps a member function as a slot that runs inside RunUserAction, since an exception must
    // not leave a slot and enter Qt's event loop.
    const auto guarded = [this](void (TfmEquipmentLocation::*handler)()) {
        return [this, handler] { RunUserAction([this, handler] { (this->*handler)(); }); };
    };
    connect(ui->btnAdd, &QPushButton::clicked, this, guarded(&TfmEquipmentLocation::AddLocation));
    connect(ui->btnDelete, &QPushButton::clicked, this,
            guarded(&TfmEquipmentLocation::DeleteLocation));
    connect(ui->btnEditTypes, &QPushButton::clicked, this,
            guarded(&TfmEquipmentLocation::EditLocationTypes));
    // SaveAndPick needs no wrapper because it calls RunUserAction itself; the lambda drops its
    // result.
    connect(ui->bbOK, &QPushButton::clicked, this, [this] { SaveAndPick(); });
    connect(ui->dbgLocations, &QTableView::doubleClicked, this, [this] { SaveAndPick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmEquipmentLocation::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(equipmentLocationHelp, this); });
}

TfmEquipmentLocation::~TfmEquipmentLocation()
{
    tqEquipmentLocation.close();
    tqLocationType.close();
}

void TfmEquipmentLocation::AddLocation()
{
    if (!tqEquipmentLocation.isOpen())
        tqEquipmentLocation.open();
    tqEquipmentLocation.append();
    ui->dbgLocations->setFocus();
}

// The row is deleted only in the cache, so a location still used by equipment is not refused here
// but when OK applies the changes.
void TfmEquipmentLocation::DeleteLocation()
{
    if (!tqEquipmentLocation.isOpen())
        tqEquipmentLocation.open();
    if (!tqEquipmentLocation.isEmpty())
        tqEquipmentLocation.remove();
}

void TfmEquipmentLocation::EditLocationTypes()
{
    // Remembers the row before the code browser opens; -1 means the locations are closed, and a
    // picked code is then dropped.
    const int row = tqEquipmentLocation.isOpen() ? tqEquipmentLocation.recNo() : -1;
    tqLocationType.close();
    TCodeBrowser codes;
    codes.CodeTitle = QStringLiteral("EQUIPMENT LOCATION TYPE");
    codes.DataBaseName = fireDatabase;
    tqLocationType.open();
    const bool picked = codes.Execute();
    // Reads the types again even when nothing was picked, so that the grid's combo offers types
    // changed in the browser.
    tqLocationType.close();
    tqLocationType.open();
    if (!picked || codes.Code.isEmpty() || row < 0)
        return;
    // The row that was current when the button was pressed takes the code.
    tqEquipmentLocation.setRecNo(row);
    // A row already being edited takes the code directly and keeps its other unsaved values.
    if (!tqEquipmentLocation.isEditing())
        tqEquipmentLocation.edit();
    field(tqEquipmentLocation, "LOCATION_TYPE_CODE").setValue(codes.Code);
}

bool TfmEquipmentLocation::SaveAndPick()
{
    const bool saved = RunUserAction([this] {
        try {
            // Text still in the open cell editor has to reach the dataset before the post, or the
            // last entry would be missing from the save.
            ui->dbgLocations->commitEditor();
            if (!tqEquipmentLocation.isOpen())
                tqEquipmentLocation.open();
            if (tqEquipmentLocation.isEditing())
                tqEquipmentLocation.post();
            if (tqEquipmentLocation.updatesPending()) {
                {
                    // The inner block ends the transaction before the cache is cleared.
                    // commitUpdates comes only after a successful commit, so a failure on the way
                    // leaves the changes pending for another try.
                    Transaction transaction(tqEquipmentLocation.database());
                    tqEquipmentLocation.applyUpdates();
                    transaction.commit();
                }
                tqEquipmentLocation.commitUpdates();
            }
        } catch (const DatabaseError& e) {
            // Other database errors go on to RunUserAction; only a location still in use is
            // handled here, with its own message and a false result.
            if (!e.isForeignKeyViolation())
                throw;
            // The locations still in use come back; every other change stays pending.
            tqEquipmentLocation.revertDeletedRecords();
            Messages::error(locationInUse);
            return false;
        }
        return true;
    });
    if (!saved)
        return false;
    // Read after the save, from the row then current; with no current row the ID is 0.
    PickedId =
        onRow(tqEquipmentLocation) ? integer(tqEquipmentLocation, "EQUIPMENT_LOCATION_ID") : 0;
    PickedDescription = trimmedText(tqEquipmentLocation, "LOCATION_DESCRIPTION");
    accept();
    return true;
}

// Cancel, Esc and the window's close button all end here. The row being edited is cancelled first,
// then the changes already posted to the cache.
void TfmEquipmentLocation::reject()
{
    if (tqEquipmentLocation.isOpen()) {
        if (tqEquipmentLocation.isEditing())
            tqEquipmentLocation.cancel();
        if (tqEquipmentLocation.updatesPending())
            tqEquipmentLocation.cancelUpdates();
    }
    QDialog::reject();
}

} // namespace fire
