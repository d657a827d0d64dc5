/*
 * Edits one yearly physical by handing its data source and three fields to the base dialog.
 */
#include "personnel/records/TfmYearlyPhysical.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmYearlyPhysical.h"

namespace fire {

TfmYearlyPhysical::TfmYearlyPhysical(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmYearlyPhysical>())
{
    ui->setupUi(clientArea());
    setRecord(dm().dsPhysical, 87, ui->dbePhysicalType);
    // LASTPHYSICAL is edited as the next physical's date, matching its label in the main window's
    // grid.
    bindFields({{"dbePhysicalType", "PHYSICALTYPE"},
                {"dtpPhysicalDate", "PHYSICALDATE"},
                {"dtpNextPhysical", "LASTPHYSICAL"}});
}

TfmYearlyPhysical::~TfmYearlyPhysical() = default;

} // namespace fire
