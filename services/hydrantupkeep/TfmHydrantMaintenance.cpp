/*
 * Builds the maintenance form and hands its widgets to HydrantRecordDialog, which does the binding
 * and the handling of clicks.
 */
#include "services/hydrantupkeep/TfmHydrantMaintenance.h"

#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "ui_TfmHydrantMaintenance.h"

namespace fire {

namespace {

constexpr int hydrantMaintenanceHelp = 150;

} // namespace

TfmHydrantMaintenance::TfmHydrantMaintenance(TdmHydrantMaintenance& dm, QWidget* parent)
    // The empty-record message is worded as users have always seen it.
    : HydrantRecordDialog(
          dm, {"HYDRANT MAINTENANCE", "There is no infromation to update", hydrantMaintenanceHelp},
          parent),
      ui(std::make_unique<Ui::TfmHydrantMaintenance>())
{
    // The widgets exist only after setupUi, so attach must follow it. The list is positional and
    // has to keep the order of the Controls struct.
    ui->setupUi(this);
    attach({{{ui->dtpMaintenanceDate, "MAINTENANCE_DATE"}},
            ui->dblcMaintenance,
            ui->sbEditCodes,
            ui->dbePersonnelNo,
            ui->sbPickPerson,
            ui->edName,
            ui->dbmRemarks,
            ui->bbOK,
            ui->bbCancel,
            ui->bbHelp});
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfmHydrantMaintenance::~TfmHydrantMaintenance() = default;

} // namespace fire
