#include "personnel/records/TfmEditWorkHistory.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "platform/ui/FieldLink.h"
#include "ui_TfmEditWorkHistory.h"

namespace fire {

TfmEditWorkHistory::TfmEditWorkHistory(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditWorkHistory>())
{
    ui->setupUi(clientArea());
    // Ages, counts, sizes and amounts: a negative one is refused as it is typed.
    FieldLink::markNonNegative({ui->dbeRateOfPay});
    setRecord(dm().dsAssignments, 91, ui->dtpDateAssigned);
    bindFields({{"dtpDateAssigned", "ASSIGNDATE"},
                {"dbeRankCode", "RANKCDE"},
                {"dbeStep", "STEP"},
                {"dbeRateOfPay", "RATEOFPAY"}});
    bindLookup(ui->dblRank, "RANKCDE", dm().tqRank);
}

TfmEditWorkHistory::~TfmEditWorkHistory() = default;

} // namespace fire
