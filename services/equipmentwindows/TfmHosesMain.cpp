/*
 * Builds the hose page inside the base form: the controls go into its data area and are bound to
 * the hose data source, then the base class is told which controls hold the part number and the
 * location. Code buttons open the editor for the list behind their combo box, and two detail lists
 * handle tests and moves. The location button either picks a location or records a move, depending
 * on whether the base form reports the location as locked.
 */
#include "services/equipmentwindows/TfmHosesMain.h"

#include "platform/ui/Binder.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipmentwindows/EquipmentDetailDialogKind.h"
#include "services/equipmentwindows/EquipmentDetailList.h"
#include "services/equipmentwindows/EquipmentWindowKind.h"
#include "ui_TfmHosesMain.h"

namespace fire {

TfmHosesMain::TfmHosesMain(TdmEquipment& dm, QWidget* parent)
    : TfmEquipment(dm, EquipmentWindowKind::hoses(), parent),
      ui(std::make_unique<Ui::TfmHosesMain>())
{
    // Must come before the binds, since the control pointers in ui are not set until setupUi has
    // created them.
    ui->setupUi(DataArea());
    // Ages, counts, sizes and amounts: a negative one is refused as it is typed.
    DataSource* hose = &dm.dsHoses;
    // The column bound is matched against CODE whatever the box shows: a hose type is picked by
    // its DESCRIPTION but kept as its code, while a unit shows the code itself.
    const auto code = [](Query& list, const char* shown) {
        return LookupList{&list, QStringLiteral("CODE"), QLatin1String(shown)};
    };
    Binder::bind(ui->dbePartId, hose, QStringLiteral("PART_ID"));
    Binder::bind(ui->dbeFDID, hose, QStringLiteral("FDID"));
    Binder::bind(ui->dbeItemSize, hose, QStringLiteral("ITEM_SIZE"));
    Binder::bind(ui->dblcSizeUnit, hose, QStringLiteral("SIZE_UNIT"),
                 code(dm.tqUnitsOfMeasure, "CODE"));
    Binder::bind(ui->dbeUnitCost, hose, QStringLiteral("UNIT_COST"));
    Binder::bind(ui->dtpDatePurchased, hose, QStringLiteral("DATE_PURCHASED"));
    Binder::bind(ui->dtpDateInService, hose, QStringLiteral("DATE_IN_SERVICE"));
    Binder::bind(ui->dtpDateOutOfService, hose, QStringLiteral("DATE_OUT_OF_SERVICE"));
    Binder::bind(ui->dtpManufactureDate, hose, QStringLiteral("MANUFACTURE_DATE"));
    Binder::bind(ui->dbeBrand, hose, QStringLiteral("BRAND"));
    Binder::bind(ui->dbeIdNumber, hose, QStringLiteral("ID_NUMBER"));
    Binder::bind(ui->dbeLocation, hose, QStringLiteral("LOCATION"));
    Binder::bind(ui->dbeItemLength, hose, QStringLiteral("ITEM_LENGTH"));
    Binder::bind(ui->dblcLengthUnit, hose, QStringLiteral("UNIT_OF_LENGTH"),
                 code(dm.tqUnitsOfMeasure, "CODE"));
    Binder::bind(ui->dblcHoseType, hose, QStringLiteral("EQUIPMENT_TYPE_CODE"),
                 code(dm.tqHoseType, "DESCRIPTION"));
    Binder::bind(ui->dblcRating, hose, QStringLiteral("RATING_CODE"),
                 code(dm.tqHoseRating, "DESCRIPTION"));
    Binder::bind(ui->dblcCouplingType, hose, QStringLiteral("COUPLING_TYPE_CODE"),
                 code(dm.tqCouplingType, "DESCRIPTION"));
    Binder::bind(ui->dtpDateRecoupled, hose, QStringLiteral("DATE_RECOUPLED"));
    Binder::bind(ui->dbeManufacturersPartNumber, hose, QStringLiteral("MANUFACTURERS_PART_NUMBER"));
    Binder::bind(ui->dbeManufacturerName, hose, QStringLiteral("MANUFACTURER_NAME"));

    SetUpForm(ui->dbePartId, ui->dbeLocation, ui->sbLocation, true);
    // Only the controls listed here take part in the check. A new box that should trigger it has
    // to be added to the list.
    CheckPartNumberOnEntering({ui->dbeItemSize, ui->dblcSizeUnit, ui->dbeUnitCost,
                               ui->dtpDatePurchased, ui->dtpDateInService, ui->dtpDateOutOfService,
                               ui->dtpManufactureDate, ui->dbeBrand, ui->dbeIdNumber});

    // Size and length units share one query, so both buttons edit the same codes. The title is
    // captured by copy because this local is gone by the time a button is clicked.
    const QString units = QStringLiteral("UNITS OF MEASURE");
    OnClick(ui->sbEditSizeUnits, [this, units] { EditCodes(units, Module().tqUnitsOfMeasure); });
    OnClick(ui->sbEditLengthUnits, [this, units] { EditCodes(units, Module().tqUnitsOfMeasure); });
    OnClick(ui->sbEditHoseTypes,
            [this] { EditCodes(QStringLiteral("HOSE TYPE"), Module().tqHoseType); });
    OnClick(ui->sbEditRatings,
            [this] { EditCodes(QStringLiteral("HOSE RATING"), Module().tqHoseRating); });
    OnClick(ui->sbEditCouplingTypes,
            [this] { EditCodes(QStringLiteral("COUPLING TYPE"), Module().tqCouplingType); });

    // Each pair gives a query column and its grid heading, in display order.
    tests_ = new EquipmentDetailList(*this, EquipmentDetailDialogKind::hoseTest(), ui->dbgHoseTests,
                                     ui->sbAddTest, ui->sbDeleteTest,
                                     {{"TEST_DATE", "Test Date"},
                                      {"PRESSURE", "Pressure"},
                                      {"ACTION_TAKEN_CODE", "Code"},
                                      {"CODE_DESCRIPTION", "Test Type"},
                                      {"PERSONNELNO", "Performed By"}});
    // Kept in a member because LocationButtonClick opens a move through it.
    moves_ = new EquipmentDetailList(*this, EquipmentDetailDialogKind::hoseMove(),
                                     ui->dbgHoseTracking, ui->sbAddMove, ui->sbDeleteMove,
                                     {{"DATE_OCCURRED", "Date Moved"},
                                      {"MOVED_FROM", "Moved From"},
                                      {"MOVED_TO", "Moved To"},
                                      {"PERSONNELNO", "Moved By"}});
}

// Defined here, where the Ui class is complete. The header only declares it, and unique_ptr needs
// the full type to delete it.
TfmHosesMain::~TfmHosesMain() = default;

// While the location is unlocked the button sets it directly. Once locked, a change goes through
// the moves list, so it is recorded as a move with its own date and performer.
void TfmHosesMain::LocationButtonClick()
{
    if (LocationLocked())
        moves_->Open(true);
    else
        PickLocation();
}

} // namespace fire
