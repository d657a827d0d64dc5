/*
 * Lists the apparatus of an incident and starts inserting, opening and deleting them. Insert and
 * double click end in the same routine, which tells them apart by whether the module's apparatus
 * row is in insert state. That state is therefore shared between steps: the row is appended before
 * the detail window opens, and both datasets are closed after it. Inserts, openings and completed
 * deletes are noted in the audit trail.
 */
#include "incidents/apparatus/TfmSelectList.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/apparatus/TfmApparatusResponse.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/Messages.h"
#include "ui_TfmSelectList.h"

#include <QFont>
#include <QHeaderView>
#include <QShowEvent>

namespace fire {

// The three texts are prefixes to which Record adds the vehicle id, as in "Edit Apparatus - E12"
// for a unit E12.
const QString TfmSelectList::InsertText = QStringLiteral("Insert Apparatus - ");
const QString TfmSelectList::EditText = QStringLiteral("Edit Apparatus - ");
const QString TfmSelectList::DeleteText = QStringLiteral("Delete Apparatus - ");

TfmSelectList::TfmSelectList(TdmApparatusResponse& dm, TdmNewFireAdmin* incidentData,
                             QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectList>()), dm_(dm),
      incidentData_(incidentData)
{
    ui->setupUi(this);
    OrvUnitBrowser1.DatabaseName = fireDatabase;
    OrvUnitBrowser1.ReadOnly = false;
    tqUnits.setObjectName(QStringLiteral("tqUnits"));
    tqUnits.setDatabaseName(fireDatabase);
    tqUnits.setSql(QStringLiteral("SELECT * FROM UNITS UNITS WHERE VEHICLE_ID = :VEHICLE_ID"));

    ui->dbgData->setDataSource(
        &dm_.dsViewAppInc,
        {QStringLiteral("VEHICLE_ID"), QStringLiteral("TYPE_DESC"), QStringLiteral("UNIT_DESC")});
    ui->dbgData->setReadOnly(true);
    ui->dbgData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgData->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgData->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont bold = ui->dbgData->horizontalHeader()->font();
    bold.setBold(true);
    ui->dbgData->horizontalHeader()->setFont(bold);

    connect(ui->bkAdd, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { bkAddClick(); }); });
    connect(ui->bkDelete, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { bkDeleteClick(); }); });
    connect(ui->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->dbgData, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { OpenCurrentRow(); }); });
}

TfmSelectList::~TfmSelectList() = default;

void TfmSelectList::SetReadOnly(bool readOnly)
{
    // Only the two buttons are disabled. A double click still opens a row, and the detail window
    // is then given the same read-only flag.
    readOnly_ = readOnly;
    ui->bkAdd->setEnabled(!readOnly);
    ui->bkDelete->setEnabled(!readOnly);
}

void TfmSelectList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        dm_.OpenList();
        // In the order of the columns given to the grid in the constructor: vehicle id, unit type,
        // description.
        const int widths[] = {113, 152, 142};
        for (int column = 0; column < 3; ++column)
            ui->dbgData->setColumnWidth(column, widths[column]);
    });
}

QString TfmSelectList::CurrentVehicle() const
{
    const Query& list = dm_.tqViewAppInc;
    // Gives an empty id when there is no current row; otherwise the id without padding.
    if (!list.isOpen() || list.isEmpty())
        return {};
    return list.fieldByName(QStringLiteral("VEHICLE_ID")).asString().trimmed();
}

void TfmSelectList::Record(const QString& action, const QString& vehicleId)
{
    // A window made without incident data records nothing.
    if (incidentData_)
        ModuleAuditTrail::Record(*incidentData_, action + vehicleId);
}

void TfmSelectList::bkAddClick()
{
    if (readOnly_)
        return;
    OrvUnitBrowser1.FDID = dm_.FDID.trimmed();
    if (!OrvUnitBrowser1.Execute(this))
        return;
    const QString vehicleId = OrvUnitBrowser1.VehicleID.trimmed();
    tqUnits.close();
    tqUnits.paramByName(QStringLiteral("VEHICLE_ID")).setValue(vehicleId);
    tqUnits.open();
    // The picked unit must exist in UNITS; otherwise the insert ends here with the list and the
    // row untouched.
    if (tqUnits.isEmpty()) {
        tqUnits.close();
        return;
    }
    // Besides testing for the unit, a successful locate makes it the list's current row, which
    // OpenCurrentRow then opens.
    const bool listed = dm_.tqViewAppInc.locate(QStringLiteral("VEHICLE_ID"), vehicleId);
    if (listed)
        Messages::information(
            QStringLiteral("There is already a record existing with this piece of Equipment"));
    // Set before the append below, because the new-row handler copies both into the row at that
    // moment.
    dm_.VehicleId = vehicleId;
    dm_.ApparatusType = OrvUnitBrowser1.UnitTypeID;
    // A unit already listed is opened as it is; only a new row is an insert.
    if (!listed) {
        // Opens the row dataset for this unit so that there is something to append to; the list is
        // left where it stands.
        dm_.OpenAppRespFor(vehicleId);
        dm_.tqAppResp.append();
        Record(InsertText, vehicleId);
    }
    tqUnits.close();
    OpenCurrentRow();
}

void TfmSelectList::OpenCurrentRow()
{
    // After Insert the row of the unit picked; otherwise the list's current row.
    const bool inserting = dm_.tqAppResp.isOpen() && dm_.tqAppResp.state() == DataSetState::Insert;
    if (!inserting) {
        if (dm_.tqViewAppInc.isEmpty())
            return;
        dm_.OpenAppResp();
    }
    // Read from the row and not from the list, which does not contain a unit that is just being
    // inserted.
    const QString vehicleId =
        dm_.tqAppResp.fieldByName(QStringLiteral("APPARATUSID")).asString().trimmed();
    dm_.OpenActions();
    TfmApparatusResponse detail(dm_, this);
    detail.FDID = dm_.FDID;
    detail.Shift = Shift;
    detail.SelectedDate = SelectedDate;
    detail.ReadOnly = readOnly_;
    // Recorded before the window opens, so the entry is there even if the user cancels. A new unit
    // gets an insert entry followed by this one.
    Record(EditText, vehicleId);
    detail.exec();
    // An apparatus row left open in insert state would make the next double click look like an
    // insert and show the old row.
    dm_.tqAppAction.close();
    dm_.tqAppResp.close();
}

void TfmSelectList::bkDeleteClick()
{
    if (readOnly_)
        return;
    // Taken before the delete, which reads the list again and so moves it off the deleted unit.
    const QString vehicleId = CurrentVehicle();
    dm_.ReadForDelete();
    if (Messages::confirm(
            QStringLiteral("Are you sure you wish to delete this Apparatus Response Record?")) !=
            QMessageBox::Yes ||
        dm_.tqAppResp.isEmpty())
        return;
    // Only database errors are handled here; any other exception goes on to RunUserAction.
    try {
        dm_.DeleteCurrentApparatus();
    } catch (const DatabaseError& e) {
        // Changed by another workstation meanwhile: nothing deleted; the list shows it now.
        Messages::warning(e.message());
        dm_.OpenList();
        return;
    }
    // Reached only when the delete was committed, so a refused one leaves no entry.
    Record(DeleteText, vehicleId);
}

} // namespace fire
