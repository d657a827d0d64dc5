/*
 * Ties the work history form to a row of the assignments dataset; the base dialog handles the row
 * itself.
 */
#include "personnel/records/TfmEditWorkHistory.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditWorkHistory.h"

namespace fire {

TfmEditWorkHistory::TfmEditWorkHistory(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditWorkHistory>())
{
    ui->setupUi(clientArea());
    setRecord(dm().dsAssignments, 91, ui->dtpDateAssigned);
    bindFields({{"dtpDateAssigned", "ASSIGNDATE"},
                {"dbeRankCode", "RANKCDE"},
                {"dbeStep", "STEP"},
                {"dbeRateOfPay", "RATEOFPAY"}});
    // The rank box shares RANKCDE with the line edit above, so the code can be typed or picked.
    bindLookup(ui->dblRank, "RANKCDE", dm().tqRank);
}

TfmEditWorkHistory::~TfmEditWorkHistory() = default;

} // namespace fire
