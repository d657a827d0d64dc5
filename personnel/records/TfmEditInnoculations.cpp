/*
 * Ties the inoculation form, a name and a date, to its row; the base dialog opens, saves and drops
 * that row.
 */
#include "personnel/records/TfmEditInnoculations.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditInnoculations.h"

namespace fire {

TfmEditInnoculations::TfmEditInnoculations(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditInnoculations>())
{
    ui->setupUi(clientArea());
    setRecord(dm().dsInnoculations, 88, ui->dbeInoculation);
    bindFields({{"dbeInoculation", "INOCULATIONS"}, {"dtpDateReceived", "DATEOFINNOCULATION"}});
}

TfmEditInnoculations::~TfmEditInnoculations() = default;

} // namespace fire
