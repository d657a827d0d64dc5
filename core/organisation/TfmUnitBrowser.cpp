/*
 * Finds, adds, edits and deletes units, and hands the caller the vehicle id and type of the one
 * picked. One set of boxes serves two modes: in list mode they are search criteria, in edit mode
 * they are bound to the current row of quUnits, and editMode_ tells which applies. Changes are
 * cached in quUnits and reach the database through CommitUpdates, called by OK, by Apply, or by a
 * new search once the user agrees. SetDatabaseName must come before a search, as it points both
 * queries at their database and loads the types. Row boxes are bound after the row is in edit or
 * insert state and released before it is abandoned.
 */
#include "core/organisation/TfmUnitBrowser.h"
#include "platform/ui/UserAction.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "platform/data/Database.h"
#include "platform/data/FailureReason.h"
#include "platform/data/LikePattern.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmUnitBrowser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStandardItemModel>

namespace fire {

namespace {

// Window heights for the two modes; edit mode hides the grid and needs less room.
constexpr int listHeight = 352;
constexpr int editHeight = 165;
// These texts are stored in STATUS and compared by the search, so a change here would no longer
// match the rows already written.
const QString active = QStringLiteral("Active");
const QString inactive = QStringLiteral("Inactive");

// What the list has been searched by; the grid follows the same order. The columns the
// equipment windows keep are read too: a unit is rewritten or deleted only as read in every
// column.
const QString unitList = QStringLiteral(
    "select FDID, VEHICLE_ID, UNIT_DESC, UNIT_TYPE_ID, STATUS, UNIT_ID, MAKE, MODEL, "
    "SERIAL_NUMBER, UNI_UNIT_ID from UNITS");

} // namespace

TfmUnitBrowser::TfmUnitBrowser(QWidget* parent)
    : QDialog(parent), dsTypes(&taTypes), dsUnits(&quUnits),
      ui(std::make_unique<Ui::TfmUnitBrowser>())
{
    ui->setupUi(this);
    taTypes.setObjectName(QStringLiteral("taTypes"));
    taTypes.setSql(QStringLiteral(
        "SELECT UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE FROM UNIT_TYPES_VIEW ORDER BY TYPE_DESC"));
    quUnits.setObjectName(QStringLiteral("quUnits"));
    // Posting or removing a row changes just the cached list until applyUpdates runs, which is
    // what lets Cancel discard deletions.
    quUnits.setCachedUpdates(true);
    quUnits.setUpdateObject(&UUnits);
    UUnits.describe(
        {QStringLiteral("UNITS"),
         {QStringLiteral("FDID"), QStringLiteral("VEHICLE_ID")},
         {QStringLiteral("UNIT_DESC"), QStringLiteral("UNIT_TYPE_ID"), QStringLiteral("STATUS")},
         QString(),
         // What the equipment windows keep.
         EditedTable::Names("MAKE MODEL SERIAL_NUMBER UNI_UNIT_ID"),
         // The unit's own number, drawn by the table's trigger for a new unit.
         {QStringLiteral("UNIT_ID")}});
    // TypeDesc is not part of the unit query; it is looked up in taTypes through UNIT_TYPE_ID, so
    // the grid depends on the types being open.
    quUnits
        .addLookupField(QStringLiteral("TypeDesc"), QStringLiteral("UNIT_TYPE_ID"), &taTypes,
                        QStringLiteral("UNIT_TYPE_ID"), QStringLiteral("TYPE_DESC"))
        .displayLabel = QStringLiteral("Type");
    quUnits.setDisplayLabels({{"VEHICLE_ID", "ID"},
                              {"UNIT_DESC", "Description"},
                              {"UNIT_TYPE_ID", "Type ID"},
                              {"FDID", "FDID"},
                              {"STATUS", "Status"}});
    // Set at each open, since every search closes the list and opens it with new SQL.
    // RequiredFieldsGiven checks the same columns, and FDID, before a row is posted.
    quUnits.afterOpen = [](DataSet& units) {
        for (const char* name : {"VEHICLE_ID", "UNIT_DESC", "UNIT_TYPE_ID"})
            units.fieldByName(QLatin1String(name)).required = true;
    };
    // A new unit is of the department searched for, active: nothing the user typed yet.
    quUnits.onNewRecord = [this](DataSet& units) {
        // Reads the box while it still holds the search's department, which is why btNewClick
        // appends before it binds the boxes and leaves this one uncleared.
        units.fieldByName(QStringLiteral("FDID")).setValue(ui->edFDID->text().trimmed());
        units.fieldByName(QStringLiteral("STATUS")).setValue(active);
    };
    // Stored as the boxes read, without the blanks around what was typed.
    quUnits.beforePost = [](DataSet& units) {
        for (const char* name : {"FDID", "VEHICLE_ID", "UNIT_DESC"}) {
            Field& field = units.fieldByName(QLatin1String(name));
            // A value is set again only when trimming changes it: " E12 " is stored as "E12",
            // while "E12" is not touched.
            if (!field.isNull() && field.asString() != field.asString().trimmed())
                field.setValue(field.asString().trimmed());
        }
    };

    ui->dgrUnitList->setDataSource(
        &dsUnits, {QStringLiteral("VEHICLE_ID"), QStringLiteral("UNIT_DESC"),
                   QStringLiteral("TypeDesc"), QStringLiteral("FDID"), QStringLiteral("STATUS")});
    ui->dgrUnitList->setReadOnly(true);
    ui->dgrUnitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dgrUnitList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dgrUnitList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->dgrUnitList->installEventFilter(this);
    for (QLineEdit* edit : {ui->edUnitID, ui->edDescription, ui->edFDID})
        UpperCaseInput::keep(edit);

    // Wraps a parameterless handler of this class so that each button connected below runs it
    // inside RunUserAction.
    const auto on = [this](QAbstractButton* button, void (TfmUnitBrowser::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler]() { RunUserAction([this, handler] { (this->*handler)(); }); });
    };
    on(ui->btSearch, &TfmUnitBrowser::btSearchClick);
    on(ui->sbClear, &TfmUnitBrowser::sbClearClick);
    on(ui->btNew, &TfmUnitBrowser::btNewClick);
    on(ui->btEdit, &TfmUnitBrowser::btEditClick);
    on(ui->btDelete, &TfmUnitBrowser::btDeleteClick);
    on(ui->btOK, &TfmUnitBrowser::btOKClick);
    on(ui->btCancel, &TfmUnitBrowser::btCancelClick);
    on(ui->bbApply, &TfmUnitBrowser::bbApplyClick);
    // A double click does the same as OK, including writing pending changes before the window
    // closes.
    connect(ui->dgrUnitList, &QAbstractItemView::doubleClicked, this, [this]() {
        if (!editMode_)
            RunUserAction([this] { btOKClick(); });
    });
}

TfmUnitBrowser::~TfmUnitBrowser()
{
    // The grid outlives this class's members, as the base destructor deletes it, so it must stop
    // calling the filter now.
    ui->dgrUnitList->removeEventFilter(this);
}

// Both queries are closed before their database changes. The types are reopened at once to fill
// the choice, while the units stay closed until a search or New opens them.
void TfmUnitBrowser::SetDatabaseName(const QString& name)
{
    taTypes.close();
    quUnits.close();
    taTypes.setDatabaseName(name);
    quUnits.setDatabaseName(name);
    taTypes.open();
    FillTypes();
}

void TfmUnitBrowser::SetFDID(const QString& fdid)
{
    // The search compares FDID for equality, so text set from code is brought to the same upper
    // case as typed text.
    ui->edFDID->setText(fdid.toUpper());
}

void TfmUnitBrowser::SetReadOnly(bool readOnly)
{
    // Remembered because SetEditMode shows the list's buttons again on leaving edit mode and has
    // to keep these two hidden.
    readOnly_ = readOnly;
    ui->btEdit->setVisible(!readOnly);
    ui->btDelete->setVisible(!readOnly);
}

void TfmUnitBrowser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

// Settles canEdit_ for the life of the window. The buttons are set from it here, and
// MayChangeUnits reads it again when a handler is reached another way.
void TfmUnitBrowser::FormShow()
{
    // Asked once: an item password is not asked again for every button.
    canEdit_ = CheckAccess(CurrentUserID(), 2, 12);
    for (QPushButton* button : {ui->btNew, ui->btEdit, ui->btDelete, ui->btOK, ui->bbApply})
        button->setEnabled(canEdit_);
    ui->edUnitID->setFocus();
}

bool TfmUnitBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->dgrUnitList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Swallowed so the grid does not handle the key as well; btDeleteClick makes its own
        // access check and asks for confirmation.
        if (key->key() == Qt::Key_Delete) {
            RunUserAction([this] { btDeleteClick(); });
            return true;
        }
        SetRowEditingEnabled(canEdit_);
    }
    return QDialog::eventFilter(watched, event);
}

void TfmUnitBrowser::SetRowEditingEnabled(bool on)
{
    ui->btEdit->setEnabled(on);
    ui->btDelete->setEnabled(on);
}

// Rebuilds the type choice for list mode. Each entry carries its UNIT_TYPE_ID as user data, which
// ChosenType reads back through currentData. With the types closed, the empty entry is the only
// one.
void TfmUnitBrowser::FillTypes()
{
    const QSignalBlocker quiet(ui->dlcbType);
    // A list of its own each time: the edit mode's link takes its list away with it.
    auto* types = new QStandardItemModel(ui->dlcbType);
    const auto add = [types](const QString& text, const QVariant& id) {
        auto* item = new QStandardItem(text);
        item->setData(id, Qt::UserRole);
        types->appendRow(item);
    };
    // The first entry chooses no type.
    add(QString(), QVariant());
    if (taTypes.isOpen())
        for (int row = 0; row < taTypes.recordCount(); ++row) {
            // Record numbers start at 0 here, and the loop moves the cursor of taTypes as it goes.
            taTypes.setRecNo(row);
            add(taTypes.fieldByName(QStringLiteral("TYPE_DESC")).asString(),
                taTypes.fieldByName(QStringLiteral("UNIT_TYPE_ID")).value());
        }
    ui->dlcbType->setModel(types);
}

// Gives a null value when no type is chosen, so the search adds no condition and the required
// check reports the type as missing. In list mode both index 0, the empty entry, and index -1
// count as none.
QVariant TfmUnitBrowser::ChosenType() const
{
    // Edit mode: the row's type, as its bound choice wrote it.
    if (editMode_)
        return quUnits.fieldByName(QStringLiteral("UNIT_TYPE_ID")).value();
    return ui->dlcbType->currentIndex() > 0 ? ui->dlcbType->currentData() : QVariant();
}

// Needs the row already in edit or insert state, which both callers see to. The links are not kept
// in members; UnbindRow finds them again through their controls.
void TfmUnitBrowser::BindRow()
{
    // Edit mode only: in list mode the same boxes are the search's criteria.
    for (const auto& [edit, column] :
         {std::pair{ui->edFDID, "FDID"}, std::pair{ui->edUnitID, "VEHICLE_ID"},
          std::pair{ui->edDescription, "UNIT_DESC"}})
        Binder::bind(edit, &dsUnits, QString::fromLatin1(column));
    Binder::bind(ui->dlcbType, &dsUnits, QStringLiteral("UNIT_TYPE_ID"),
                 {&taTypes, QStringLiteral("UNIT_TYPE_ID"), QStringLiteral("TYPE_DESC")});
    new RadioGroupLink(ui->DBrgActiveUnit, &dsUnits, QStringLiteral("STATUS"), {active, inactive});
}

// Has to run before the boxes are cleared or the row is cancelled, otherwise a link still in place
// could carry the change from one to the other.
void TfmUnitBrowser::UnbindRow()
{
    // The boxes keep what they show and take typing again as search criteria.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->edFDID, ui->edUnitID, ui->edDescription, ui->dlcbType, ui->DBrgActiveUnit})
        delete FieldLink::of(control);
    for (QLineEdit* edit : {ui->edFDID, ui->edUnitID, ui->edDescription})
        edit->setReadOnly(false);
}

// The Delete key in the grid reaches its handler without passing a disabled button, so the right
// is checked here as well.
bool TfmUnitBrowser::MayChangeUnits()
{
    if (canEdit_)
        return true;
    Messages::information(QStringLiteral("Access to this Item is Denied.  Please contact your "
                                         "System Administrator for \r\naccess."));
    return false;
}

// The open edit is cancelled first because it is not in the cache yet; cancelUpdates then takes
// back rows that were posted or removed but not written.
void TfmUnitBrowser::DropPending()
{
    if (quUnits.isEditing())
        quUnits.cancel();
    quUnits.cancelUpdates();
}

// Returns true when the list may be replaced. A Yes whose commit fails returns false, so the
// search is abandoned and the pending changes are still there to retry; any answer other than Yes
// or No does the same without writing.
bool TfmUnitBrowser::MaySearchAgain()
{
    // Reading the list again would drop the pending deletions unasked.
    if (!quUnits.updatesPending())
        return true;
    switch (
        Messages::confirm(QStringLiteral("Updates are pending.  Do you want to commit them?"))) {
    case QMessageBox::Yes:
        return CommitUpdates();
    case QMessageBox::No:
        DropPending();
        return true;
    default:
        return false;
    }
}

// Each filled criterion adds a condition and a value under the same parameter name, so no value is
// set that the SQL lacks. Department 100, active units and type 4 give "where FDID = :FDID and
// STATUS = :STATUS and UNIT_TYPE_ID = :UNIT_TYPE_ID", followed by the order.
void TfmUnitBrowser::btSearchClick()
{
    if (!MaySearchAgain())
        return;
    QStringList conditions;
    QVariantMap values;
    const QString fdid = ui->edFDID->text().trimmed();
    if (!fdid.isEmpty()) {
        conditions << QStringLiteral("FDID = :FDID");
        values.insert(QStringLiteral("FDID"), fdid);
    }
    // All adds no condition. Otherwise the status is Active unless the inactive button is checked,
    // so one of the two is always asked for.
    if (!ui->rbAll->isChecked()) {
        conditions << QStringLiteral("STATUS = :STATUS");
        values.insert(QStringLiteral("STATUS"), ui->rbInactive->isChecked() ? inactive : active);
    }
    const QString id = ui->edUnitID->text();
    if (!id.isEmpty()) {
        conditions << LikePattern::condition(
            QStringLiteral("VEHICLE_ID"), QStringLiteral("VEHICLE_ID"), ui->edUnitID->maxLength());
        values.insert(QStringLiteral("VEHICLE_ID"), LikePattern::beginsWith(id));
    }
    const QString description = ui->edDescription->text();
    if (!description.isEmpty()) {
        conditions << LikePattern::condition(QStringLiteral("UNIT_DESC"),
                                             QStringLiteral("UNIT_DESC"),
                                             ui->edDescription->maxLength());
        values.insert(QStringLiteral("UNIT_DESC"), LikePattern::beginsWith(description));
    }
    const QVariant type = ChosenType();
    if (!type.isNull()) {
        conditions << QStringLiteral("UNIT_TYPE_ID = :UNIT_TYPE_ID");
        values.insert(QStringLiteral("UNIT_TYPE_ID"), type);
    }
    QString sql = unitList;
    // With All checked and the other criteria empty there is no where clause, and the list holds
    // every unit.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by FDID, VEHICLE_ID");
    quUnits.close();
    // The SQL goes in before the values, because the parameters are found by the names it
    // contains.
    quUnits.setSql(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        quUnits.paramByName(it.key()).setValue(it.value());
    quUnits.open();
    quUnits.first();
    if (!quUnits.isEmpty()) {
        ui->dgrUnitList->setFocus();
        // FormShow disables OK for a user who may not edit; a search with results enables it again
        // so that a unit can still be picked.
        ui->btOK->setEnabled(true);
    }
}

// Resets the criteria only. The list keeps its rows until the next search.
void TfmUnitBrowser::sbClearClick()
{
    ui->edUnitID->clear();
    ui->edFDID->clear();
    ui->edDescription->clear();
    ui->dlcbType->setCurrentIndex(0);
    ui->rbActive->setChecked(true);
}

// The order matters: the boxes are emptied while unbound, the row is appended so that onNewRecord
// can read the department box, and only then are the boxes bound to the new row.
void TfmUnitBrowser::btNewClick()
{
    if (!MayChangeUnits())
        return;
    SetEditMode(true);
    ui->edUnitID->clear();
    ui->edDescription->clear();
    if (!quUnits.isOpen()) {
        // Nothing searched yet: the list of every unit, so the new one joins it.
        quUnits.setSql(unitList + QStringLiteral(" order by FDID, VEHICLE_ID"));
        quUnits.open();
    }
    quUnits.append();
    BindRow();
}

void TfmUnitBrowser::btEditClick()
{
    if (!MayChangeUnits())
        return;
    // Without a search there is no current row to edit, and the click does nothing.
    if (!quUnits.isOpen() || quUnits.isEmpty())
        return;
    SetEditMode(true);
    quUnits.edit();
    BindRow();
}

void TfmUnitBrowser::btDeleteClick()
{
    if (!MayChangeUnits())
        return;
    if (!quUnits.isOpen() || quUnits.isEmpty())
        return;
    const QString id = quUnits.fieldByName(QStringLiteral("VEHICLE_ID")).asString();
    const QString question =
        QStringLiteral("It is not recommended that you delete Apparatus from the system! \n\r"
                       "This Apparatus record will also be deleted from any associated records. "
                       "\n\rAre you sure you wish to Delete Apparatus Number %1?")
            .arg(id);
    if (Messages::show(MessageKind::Warning, QString(), question,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        // Takes the unit out of the cached list; the database is not touched until the updates are
        // committed, and cancelling the window brings the unit back.
        quUnits.remove();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "deleting a unit failed:" << e.what();
        Messages::error(QStringLiteral("Cannot delete record."));
    }
}

// Tests what the boxes show, before anything is posted. With the id and type missing, the message
// ends "Missing: ID, Type." and the focus goes to the id box, the first missing one in the order
// below.
bool TfmUnitBrowser::RequiredFieldsGiven()
{
    struct Box {
        QWidget* widget;
        QString caption;
        bool empty;
    };
    // Blanks alone count as missing, in line with the trimming done before a post.
    const auto blank = [](const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); };
    const QList<Box> boxes = {
        {ui->edFDID, QStringLiteral("FDID"), blank(ui->edFDID)},
        {ui->edUnitID, QStringLiteral("ID"), blank(ui->edUnitID)},
        {ui->edDescription, QStringLiteral("Description"), blank(ui->edDescription)},
        {ui->dlcbType, QStringLiteral("Type"), ChosenType().isNull()},
    };
    QStringList missing;
    QWidget* first = nullptr;
    for (const Box& box : boxes)
        if (box.empty) {
            missing << box.caption;
            if (!first)
                first = box.widget;
        }
    if (missing.isEmpty())
        return true;
    QString text = QStringLiteral("All fields are required\n\rMissing: ") +
                   missing.join(QStringLiteral(", ")) + QLatin1Char('.');
    // No type can be picked at all.
    if ((!taTypes.isOpen() || taTypes.isEmpty()) && ChosenType().isNull())
        text += QStringLiteral("\n\rNo unit types are set up.");
    Messages::information(text);
    first->setFocus();
    return false;
}

// Posts the row and writes it at once, along with any deletions still pending. It returns true
// only when the database has taken the changes.
bool TfmUnitBrowser::SaveUnit()
{
    if (!RequiredFieldsGiven())
        return false;
    try {
        // The bound boxes write what they show as the row posts.
        if (!quUnits.isEditing())
            quUnits.edit();
        quUnits.post();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "posting a unit failed:" << e.what();
        Messages::error(QStringLiteral("Cannot update record."));
        return false;
    }
    // After a failed write the row is posted but still pending and edit mode stays on; the next OK
    // or Apply puts the row back into edit state and tries again.
    if (!CommitUpdates())
        return false;
    // Only the flag changes here. Apply restores the list's layout afterwards, while OK closes the
    // window.
    editMode_ = false;
    return true;
}

// Returns true when nothing is pending or when all of it was written.
bool TfmUnitBrowser::CommitUpdates()
{
    if (!quUnits.updatesPending())
        return true;
    try {
        Transaction transaction(quUnits.database());
        quUnits.applyUpdates();
        transaction.commit();
        // The cache is cleared after the transaction has committed. Were it cleared earlier, a
        // failed write would lose the changes instead of leaving them for another try.
        quUnits.commitUpdates();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "writing units failed:" << e.what();
        Messages::error(FailureReason::text(QStringLiteral("Cannot commit updates."), e));
        return false;
    }
    return true;
}

void TfmUnitBrowser::btOKClick()
{
    // Changes are written before Pick runs, because it looks up the type of a typed unit in the
    // database and must find one that was just saved. Any failure keeps the window open.
    if (editMode_) {
        if (!SaveUnit())
            return;
    } else if (!CommitUpdates()) {
        return;
    }
    Pick();
    accept();
}

void TfmUnitBrowser::Pick()
{
    const QString typed = ui->edUnitID->text().trimmed();
    // The id box comes before the list's row, whether or not such a unit exists. After an edit the
    // box still shows the id just saved, so that unit is the one returned.
    if (!typed.isEmpty()) {
        hasPick_ = true;
        pickedVehicleId_ = typed;
        pickedUnitTypeId_ = TypeOfTypedUnit(typed);
        return;
    }
    // With no typed id, a list that was never opened gives no pick. An opened but empty list does
    // count as a pick, with an empty id and type.
    hasPick_ = quUnits.isOpen();
    if (!hasPick_)
        return;
    const bool row = !quUnits.isEmpty();
    pickedVehicleId_ =
        row ? quUnits.fieldByName(QStringLiteral("VEHICLE_ID")).asString() : QString();
    const Field* type = row ? &quUnits.fieldByName(QStringLiteral("UNIT_TYPE_ID")) : nullptr;
    pickedUnitTypeId_ = type && !type->isNull() ? QString::number(type->asInteger()) : QString();
}

QString TfmUnitBrowser::TypeOfTypedUnit(const QString& vehicleId) const
{
    // The unit of the typed department; without one, the unit only when a single department
    // has that id, so no other department's type is handed back.
    const QString fdid = ui->edFDID->text().trimmed();
    Query unit(quUnits.databaseName(),
               fdid.isEmpty() ? QStringLiteral("SELECT UNIT_TYPE_ID FROM UNITS "
                                               "WHERE VEHICLE_ID = :VEHICLE_ID")
                              : QStringLiteral("SELECT UNIT_TYPE_ID FROM UNITS "
                                               "WHERE VEHICLE_ID = :VEHICLE_ID AND FDID = :FDID"));
    unit.paramByName(QStringLiteral("VEHICLE_ID")).setValue(vehicleId);
    if (!fdid.isEmpty())
        unit.paramByName(QStringLiteral("FDID")).setValue(fdid);
    unit.open();
    // If two departments each have an E1 and no department is typed, two records come back and the
    // type stays empty; so it does for an unknown unit or one without a type.
    if (unit.recordCount() != 1 || unit.field(0).isNull())
        return {};
    return QString::number(unit.field(0).asInteger());
}

void TfmUnitBrowser::btCancelClick()
{
    reject();
}

// In edit mode this returns to the list and leaves the window open, unless closing_ says that the
// window itself is being closed.
void TfmUnitBrowser::reject()
{
    // Cancel and Escape in edit mode drop the unit being edited and go back to the list.
    if (editMode_ && !closing_) {
        // The boxes let go of the row first: they keep what they show, not the list's row.
        UnbindRow();
        if (quUnits.isEditing())
            quUnits.cancel();
        ShowListMode();
        return;
    }
    // Leaving the window discards whatever is pending, deletions and an unsaved unit alike.
    DropPending();
    editMode_ = false;
    QDialog::reject();
}

void TfmUnitBrowser::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent calls reject, which would otherwise take the close box in edit mode for
    // a return to the list and keep the window open.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

// Does the writing of OK without picking a unit or closing. A failed save stays in edit mode with
// the boxes as they are.
void TfmUnitBrowser::bbApplyClick()
{
    if (editMode_) {
        if (SaveUnit())
            ShowListMode();
        return;
    }
    CommitUpdates();
}

// Switches the flag, title, visible controls and height, but does not bind or release the boxes;
// callers do that. Of the two status groups, rgActiveUnit belongs to the search and DBrgActiveUnit
// to the row.
void TfmUnitBrowser::SetEditMode(bool on)
{
    editMode_ = on;
    setWindowTitle(on ? QStringLiteral("Add / Edit Vehicle") : QStringLiteral("Find Vehicle"));
    ui->dgrUnitList->setVisible(!on);
    ui->btSearch->setVisible(!on);
    ui->btNew->setVisible(!on);
    ui->btEdit->setVisible(!on && !readOnly_);
    ui->btDelete->setVisible(!on && !readOnly_);
    ui->rgActiveUnit->setVisible(!on);
    ui->DBrgActiveUnit->setVisible(on);
    ui->sbClear->setVisible(!on);
    resize(width(), on ? editHeight : listHeight);
}

void TfmUnitBrowser::ShowListMode()
{
    UnbindRow();
    SetEditMode(false);
    // Cleared after the links are gone, so the emptied boxes do not write into the row. The
    // department box keeps its text for the next search.
    ui->edUnitID->clear();
    ui->edDescription->clear();
    // The type choice chooses a search type again.
    FillTypes();
    ui->dlcbType->setCurrentIndex(0);
    ui->edUnitID->setFocus();
}

} // namespace fire
