/*
 * Fills the shared equipment window with the boxes of a breathing apparatus and the lists of its
 * rebuilds and tests. The boxes are bound to dsBreathing, while stepping, storing and closing come
 * from TfmEquipment. FocusMoved adds two steps to the base's focus handling: a part number check
 * on leaving the apparatus group and a quiet store on leaving the dates group.
 */
#include "services/equipmentwindows/TfmBreathingMain.h"

#include "platform/ui/Binder.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipmentwindows/EquipmentDetailDialogKind.h"
#include "services/equipmentwindows/EquipmentDetailList.h"
#include "services/equipmentwindows/EquipmentWindowKind.h"
#include "ui_TfmBreathingMain.h"

#include <exception>

namespace fire {

TfmBreathingMain::TfmBreathingMain(TdmEquipment& dm, QWidget* parent)
    : TfmEquipment(dm, EquipmentWindowKind::breathing(), parent),
      ui(std::make_unique<Ui::TfmBreathingMain>())
{
    // Set up on the base's content widget, not on the dialog, which already carries the base's own
    // form.
    ui->setupUi(DataArea());
    DataSource* apparatus = &dm.dsBreathing;
    struct Bound {
        QLineEdit* box;
        const char* column;
    };
    for (const Bound& b :
         {Bound{ui->dbeFDID, "FDID"}, Bound{ui->dbePartId, "PART_ID"},
          Bound{ui->dbeRegulatorNumber, "REGULATOR_NUMBER"},
          Bound{ui->dbeDescription, "DESCRIPTION"}, Bound{ui->dbeMakeName, "MAKE_NAME"},
          Bound{ui->dbeManufacturerName, "MANUFACTURER_NAME"},
          Bound{ui->dbeModelNumber, "MODEL_NUMBER"}, Bound{ui->dbeSerialNumber, "SERIAL_NUMBER"},
          Bound{ui->dbeBrand, "BRAND"}, Bound{ui->dbeLocation, "LK_LOCATION_DESCRIPTION"},
          Bound{ui->dbeTotalCost, "TOTAL_COST"}, Bound{ui->dbeRebuildInterval, "REBUILD_INTERVAL"},
          Bound{ui->dbeAssetNumber, "ASSET_NUMBER"}})
        Binder::bind(b.box, apparatus, QLatin1String(b.column));
    struct Dated {
        QDateTimeEdit* box;
        const char* column;
    };
    for (const Dated& d : {Dated{ui->dtpDatePurchased, "DATE_PURCHASED"},
                           Dated{ui->dtpDateInService, "DATE_IN_SERVICE"},
                           Dated{ui->dtpDateOutOfService, "DATE_OUT_OF_SERVICE"},
                           Dated{ui->dtpRetirementDate, "RETIREMENT_DATE"}})
        Binder::bind(d.box, apparatus, QLatin1String(d.column));
    Binder::bind(ui->dblcApparatusType, apparatus, QStringLiteral("APPARATUS_TYPE_CODE"),
                 LookupList{&dm.tqBreathingApparatusType, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION")});

    // The final true makes the base shade the location box for a shown item and clear the shade
    // while a new one is entered.
    SetUpForm(ui->dbePartId, ui->dbeLocation, ui->sbLocation, true);
    // A group such as gbDates counts as entered when the focus reaches any box in it from outside.
    CheckPartNumberOnEntering({ui->dbeRegulatorNumber, ui->dbeDescription, ui->dbeMakeName,
                               ui->dbeModelNumber, ui->dbeSerialNumber, ui->dbeBrand, ui->gbDates});
    OnClick(ui->sbEditTypes, [this] {
        EditCodes(QStringLiteral("BREATHING APPARATUS TYPE"), Module().tqBreathingApparatusType);
    });
    // Not kept in a member: the list makes the window its parent and is freed with it.
    new EquipmentDetailList(*this, EquipmentDetailDialogKind::breathingRebuild(), ui->dbgRebuilds,
                            ui->sbAddRebuild, ui->sbDeleteRebuild,
                            {{"REBUILD_DATE", "Rebuild Date"},
                             {"COST", "Cost"},
                             {"PART_NUMBER", "Part #"},
                             {"CODE_DESCRIPTION", "Description"},
                             {"PERSONNELNO", "Performed By"}});
    new EquipmentDetailList(*this, EquipmentDetailDialogKind::breathingTest(), ui->dbgTests,
                            ui->sbAddTest, ui->sbDeleteTest,
                            {{"TEST_DATE", "Test Date"},
                             {"CODE_DESCRIPTION", "Description"},
                             {"PERSONNELNO", "Tested By"}});
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfmBreathingMain::~TfmBreathingMain() = default;

// Moving from a date box to the serial number box runs the base's part number check, then SaveAll
// if changes are pending. When now is null, as when the focus leaves the application, it counts as
// outside the data area and nothing is stored.
void TfmBreathingMain::FocusMoved(QWidget* old, QWidget* now)
{
    // A part number in use has already queued the focus back to its box, so the base's check and
    // the store are skipped.
    if (Inside(old, ui->gbApparatus) && !Inside(now, ui->gbApparatus) && !CheckPartNumber())
        return;
    TfmEquipment::FocusMoved(old, now);
    // The buttons of the bottom bar decide themselves what becomes of the changes.
    if (!Inside(old, ui->gbDates) || Inside(now, ui->gbDates) || !Inside(now, DataArea()))
        return;
    if (!ChangesPending())
        return;
    try {
        SaveAll();
    } catch (const std::exception&) {
        // Quietly: Apply and OK tell what keeps the apparatus from being stored.
    }
}

} // namespace fire
