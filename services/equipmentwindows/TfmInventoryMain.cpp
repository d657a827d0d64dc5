/*
 * Builds the inventory page inside the base form, binding its controls to the inventory data
 * source from two tables, one for text boxes and one for dates. It then connects the unit default,
 * the base form's location handling, the unit code editor and the maintenance list. The controls
 * must exist and be bound before the later steps use them.
 */
#include "services/equipmentwindows/TfmInventoryMain.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/UserAction.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipmentwindows/EquipmentDetailDialogKind.h"
#include "services/equipmentwindows/EquipmentDetailList.h"
#include "services/equipmentwindows/EquipmentWindowKind.h"
#include "ui_TfmInventoryMain.h"

namespace fire {

TfmInventoryMain::TfmInventoryMain(TdmEquipment& dm, QWidget* parent)
    : TfmEquipment(dm, EquipmentWindowKind::inventory(), parent),
      ui(std::make_unique<Ui::TfmInventoryMain>())
{
    ui->setupUi(DataArea());
    DataSource* item = &dm.dsInventory;
    // One struct serves both tables, so the control's real type is lost and the casts below
    // restore it unchecked. A text box belongs in the first table and a date box in the second; a
    // mix-up would compile but be undefined behaviour.
    struct Bound {
        QWidget* control;
        const char* column;
    };
    for (const Bound& b :
         {Bound{ui->dbePartId, "PART_ID"}, Bound{ui->dbeCompartmentItem, "COMPARTMENT_ITEM"},
          Bound{ui->dbeDescription, "DESCRIPTION"}, Bound{ui->dbeAssetNumber, "ASSET_NUMBER"},
          Bound{ui->dbeLocation, "LOC_DESCRIPTION"}, Bound{ui->dbeCompartment, "COMPARTMENT"},
          Bound{ui->dbeFDID, "FDID"}, Bound{ui->dbeQuantity, "QUANTITY"},
          Bound{ui->dbeTotalCost, "TOTAL_COST"}, Bound{ui->dbeUnitCost, "UNIT_COST"},
          Bound{ui->dbeItemSize, "ITEM_SIZE"}, Bound{ui->dbeItemLength, "ITEM_LENGTH"},
          Bound{ui->dbeItemUnit, "ITEM_UNIT"},
          Bound{ui->dbeManufacturersPartNumber, "MANUFACTURERS_PART_NUMBER"},
          Bound{ui->dbeManufacturerName, "MANUFACTURER_NAME"}, Bound{ui->dbeMakeName, "MAKE_NAME"},
          Bound{ui->dbeModelNumber, "MODEL_NUMBER"}, Bound{ui->dbeBrand, "BRAND"}})
        Binder::bind(static_cast<QLineEdit*>(b.control), item, QLatin1String(b.column));
    for (const Bound& b :
         {Bound{ui->dtpDateIssued, "DATE_ISSUED"}, Bound{ui->dtpDateReturned, "DATE_RETURNED"},
          Bound{ui->dtpRetirementDate, "RETIREMENT_DATE"},
          Bound{ui->dtpDatePurchased, "DATE_PURCHASED"}, Bound{ui->dtpDateExpired, "DATE_EXPIRED"}})
        Binder::bind(static_cast<QDateTimeEdit*>(b.control), item, QLatin1String(b.column));
    // Codes are both stored and shown, and the two unit boxes share this one list.
    const LookupList units{&dm.tqUnitsOfMeasure, QStringLiteral("CODE"), QStringLiteral("CODE")};
    Binder::bind(ui->dblcSizeUnit, item, QStringLiteral("SIZE_UNIT"), units);
    Binder::bind(ui->dblcLengthUnit, item, QStringLiteral("UNIT_OF_LENGTH"), units);

    // Must follow the bind of dbeItemUnit, which gives the box the FieldLink looked up here.
    connect(FieldLink::of(ui->dbeItemUnit), &FieldLink::entered, this,
            [this] { RunUserAction([this] { ItemUnitEntered(); }); });
    SetUpForm(ui->dbePartId, ui->dbeLocation, ui->sbLocation, false);
    OnClick(ui->sbEditUnits,
            [this] { EditCodes(QStringLiteral("UNITS OF MEASURE"), Module().tqUnitsOfMeasure); });
    // The pointer is not kept because no method of this class uses the list later, unlike the
    // moves list of the hose window.
    new EquipmentDetailList(*this, EquipmentDetailDialogKind::inventoryMaintenance(),
                            ui->dbgMaintenance, ui->sbAddMaintenance, ui->sbDeleteMaintenance,
                            {{"DATE_OCCURRED", "Maint. Date"},
                             {"CODE_DESCRIPTION", "Description"},
                             {"PERSONNELNO", "Performed By"},
                             {"COST", "Cost"}});
}

TfmInventoryMain::~TfmInventoryMain() = default;

// Acts only on a record being edited or a current row, so an empty dataset gets no value. Blanks
// count as empty: "  " becomes "EA", while "FT" stays.
void TfmInventoryMain::ItemUnitEntered()
{
    Query& item = Items();
    if ((item.isEditing() || onRow(item)) && text(item, "ITEM_UNIT").trimmed().isEmpty())
        setChanged(item, "ITEM_UNIT", QStringLiteral("EA"));
}

} // namespace fire
