/*
 * Builds the outage form with its three dates and hands the widgets to HydrantRecordDialog, which
 * does the rest.
 */
#include "services/hydrantupkeep/TfmHydrantOutage.h"

#include "services/hydrantupkeep/TdmHydrantOutages.h"
#include "ui_TfmHydrantOutage.h"

namespace fire {

namespace {

constexpr int hydrantOutageHelp = 149;

} // namespace

TfmHydrantOutage::TfmHydrantOutage(TdmHydrantOutages& dm, QWidget* parent)
    : HydrantRecordDialog(
          dm, {"HYDRANT OUTAGE PROBLEM", "There is no information to update", hydrantOutageHelp},
          parent),
      ui(std::make_unique<Ui::TfmHydrantOutage>())
{
    // Creates the widgets whose pointers attach copies, so it must come first. The values after
    // the dates follow the order of the Controls struct.
    ui->setupUi(this);
    attach({{{ui->dtpOutageDate, "OUTAGE_DATE"},
             {ui->dtpNotifiedWater, "NOTIFIEDWATER"},
             {ui->dtpDateInService, "DATEINSERVICE"}},
            ui->dblcProblem,
            ui->sbEditCodes,
            ui->dbePersonnelNo,
            ui->sbPickPerson,
            ui->edName,
            ui->dbmRemarks,
            ui->bbOK,
            ui->bbCancel,
            ui->bbHelp});
}

// Kept out of the header, where the Ui type is incomplete and unique_ptr could not delete it.
TfmHydrantOutage::~TfmHydrantOutage() = default;

} // namespace fire
