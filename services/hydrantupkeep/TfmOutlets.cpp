/*
 * Loads the outlet sizes when the dialog is first shown and collects edits in tqOutletTypes until
 * Save writes them. OK and a double click share bbOKClick, which accepts only when Save returns
 * true, while Cancel calls Drop and then rejects. The guard receives the same Pending, Save and
 * Drop as callbacks. Every result passes through done, which drops edits unless the dialog was
 * accepted and then closes both queries.
 */
#include "services/hydrantupkeep/TfmOutlets.h"

#include "core/util/DataHelpers.h"
#include "incidents/window/CodeComboDelegate.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmOutlets.h"

#include <QShowEvent>

namespace fire {

namespace {

// These positions follow the field list given to setDataSource: OUTLET_SIZE is 0 and UNIT_CODE is
// 1. Reordering that list means changing them too.
constexpr int outletSizeColumn = 0;
constexpr int outletUnitColumn = 1;
// Shared by the check before a delete and by the foreign key failure in Save.
const QString sizeInUse =
    QStringLiteral("This outlet size is used by hydrant outlets and cannot be deleted.");

} // namespace

// Only defines and wires the queries; showEvent opens them.
TfmOutlets::TfmOutlets(QWidget* parent)
    : QDialog(parent), dsOutletTypes(&tqOutletTypes), ui(std::make_unique<Ui::TfmOutlets>()),
      guard_(new PendingEditsGuard(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    define(tqUnits, fireDatabase, "tqUnits",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FCUNITS_OF_MEASURE ORDER BY CODE"));
    define(tqOutletTypes, fireDatabase, "tqOutletTypes",
           QStringLiteral("SELECT * FROM HYDRANT_OUTLET_TYPES_VIEW ORDER BY OUTLET_SIZE"), true);
    // Rows are read from a view but written to this table, so the key and the stored columns are
    // spelled out for the update statements.
    usqlOutletTypes.describe({QStringLiteral("HYDRANT_OUTLET_TYPES"),
                              {QStringLiteral("HYDRANT_OUTLET_TYPE_ID")},
                              {QStringLiteral("OUTLET_SIZE"), QStringLiteral("UNIT_CODE"),
                               QStringLiteral("SIZE_DESC")}});
    editable(tqOutletTypes, usqlOutletTypes);
    // The key is drawn when the row is started, as everywhere else in the register.
    tqOutletTypes.onNewRecord = [](DataSet& sizes) {
        field(sizes, "HYDRANT_OUTLET_TYPE_ID")
            .setValue(nextKey(fireDatabase, "GET_HYDRANT_OUTLET_TYPES_ID"));
    };
    tqOutletTypes.setDisplayLabels(
        {{"OUTLET_SIZE", "Size"}, {"UNIT_CODE", "Unit"}, {"SIZE_DESC", "Description"}});
    tqOutletTypes.afterOpen = [](DataSet& sizes) {
        // Sizes are in inches unless another unit is chosen.
        field(sizes, "OUTLET_SIZE").onChange = [&sizes](Field&) {
            // A blank unit becomes IN as soon as the size changes; a unit already chosen is kept.
            if (trimmedText(sizes, "UNIT_CODE").isEmpty())
                field(sizes, "UNIT_CODE").setValue(QStringLiteral("IN"));
        };
    };

    ui->dbgOutletTypes->setDataSource(
        &dsOutletTypes,
        {QStringLiteral("OUTLET_SIZE"), QStringLiteral("UNIT_CODE"), QStringLiteral("SIZE_DESC")});
    // DoubleClicked is left out because a double click means OK here and must not open a cell
    // editor as well.
    ui->dbgOutletTypes->setEditTriggers(QAbstractItemView::SelectedClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
    ui->dbgOutletTypes->setItemDelegateForColumn(outletUnitColumn,
                                                 new CodeComboDelegate(tqUnits, this));
    connect(ui->dbgOutletTypes, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbAddSize, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbAddSizeClick(); }); });
    connect(ui->bbDeleteSize, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbDeleteSizeClick(); }); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbOKClick(); }); });
    // Dropping first means Pending is already false when reject starts to close the dialog.
    connect(ui->bbCancel, &QAbstractButton::clicked, this, [this]() {
        RunUserAction([this] { Drop(); });
        reject();
    });

    guard_->question = QStringLiteral("Do You wish to save changes to HydrantOutlets");
    guard_->updatesPending = [this]() { return Pending(); };
    guard_->save = [this]() { return Save(); };
    guard_->drop = [this]() { Drop(); };
}

// The body runs before the members are destroyed, so the query closes while its data source and
// the grid still exist.
TfmOutlets::~TfmOutlets()
{
    tqOutletTypes.close();
}

void TfmOutlets::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        tqUnits.open();
        if (!tqOutletTypes.isOpen())
            tqOutletTypes.open();
    });
}

// Covers both stages of an edit: a row still being typed, which counts only once modified, and
// posted rows not yet written to the database.
bool TfmOutlets::Pending() const
{
    return tqOutletTypes.isOpen() && ((tqOutletTypes.isEditing() && tqOutletTypes.modified()) ||
                                      tqOutletTypes.updatesPending());
}

void TfmOutlets::bbAddSizeClick()
{
    // Text still in an open cell editor has to reach its row before append moves to a new one.
    ui->dbgOutletTypes->commitEditor();
    if (!tqOutletTypes.isOpen())
        tqOutletTypes.open();
    tqOutletTypes.append();
    ui->dbgOutletTypes->setFocus();
    ui->dbgOutletTypes->setCurrentIndex(
        ui->dbgOutletTypes->model()->index(tqOutletTypes.recNo(), outletSizeColumn));
}

// Asks only whether one row exists. It sees outlets already stored, so one saved after this check
// is caught in Save instead.
bool TfmOutlets::SizeInUse(int outletTypeId)
{
    Query used(fireDatabase, QStringLiteral("SELECT FIRST 1 HYDRANT_OUTLETS_ID FROM "
                                            "HYDRANT_OUTLETS WHERE HYDRANT_OUTLET_TYPE_ID = "
                                            ":HYDRANT_OUTLET_TYPE_ID"));
    used.paramByName(QStringLiteral("HYDRANT_OUTLET_TYPE_ID")).setValue(outletTypeId);
    used.open();
    return !used.isEmpty();
}

void TfmOutlets::bbDeleteSizeClick()
{
    ui->dbgOutletTypes->commitEditor();
    if (!tqOutletTypes.isOpen())
        tqOutletTypes.open();
    // A row still being inserted was never posted, so cancelling it is enough and no usage check
    // is needed.
    if (tqOutletTypes.state() == DataSetState::Insert) {
        tqOutletTypes.cancel();
        return;
    }
    if (!onRow(tqOutletTypes))
        return;
    // Outlets would name a size that no longer exists.
    if (SizeInUse(integer(tqOutletTypes, "HYDRANT_OUTLET_TYPE_ID"))) {
        Messages::warning(sizeInUse);
        return;
    }
    // The delete stays pending until Save, and Drop can still undo it.
    tqOutletTypes.remove();
}

bool TfmOutlets::Save()
{
    ui->dbgOutletTypes->commitEditor();
    return RunUserAction([this] {
        try {
            PostAndApply(&dsOutletTypes);
        } catch (const DatabaseError& e) {
            // Only the foreign key case is handled here; other database errors go on to
            // RunUserAction. Returning false keeps the dialog open, as bbOKClick then skips
            // accept.
            if (!e.isForeignKeyViolation())
                throw;
            // An outlet saved with the size meanwhile: the size comes back, every other
            // change stays pending.
            tqOutletTypes.revertDeletedRecords();
            Messages::warning(sizeInUse);
            return false;
        }
        return true;
    });
}

void TfmOutlets::Drop()
{
    if (!tqOutletTypes.isOpen())
        return;
    // The row in edit is cancelled first, then the posted changes are discarded.
    if (tqOutletTypes.isEditing())
        tqOutletTypes.cancel();
    tqOutletTypes.cancelUpdates();
}

void TfmOutlets::bbOKClick()
{
    if (Save())
        accept();
}

void TfmOutlets::done(int result)
{
    // An accepted result comes after a successful Save in bbOKClick, so only the other results
    // have edits to discard. This must precede close, because Drop does nothing on a closed query.
    if (result != QDialog::Accepted)
        Drop();
    tqOutletTypes.close();
    tqUnits.close();
    QDialog::done(result);
}

} // namespace fire
