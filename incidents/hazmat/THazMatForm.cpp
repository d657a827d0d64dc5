#include "incidents/hazmat/THazMatForm.h"
#include "platform/data/Database.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/hazmat/TfmHazMatGrid.h"
#include "incidents/modules/IncidentHeader.h"
#include "platform/data/Query.h"

#include "incidents/modules/IncidentModuleRows.h"

namespace fire {

bool THazMatForm::Execute(QWidget* parent)
{
    const std::optional<IncidentHeader> header = IncidentHeader::Read(IncidentId);
    if (!header)
        return false;
    TdmHazMatIncident dm;
    dm.IncidentId = IncidentId;
    TfmHazMatGrid list(dm, parent);
    list.IncidentData = IncidentData ? IncidentData : dmNewFireAdmin;
    list.Header = *header;
    list.SetReadOnly(ReadOnly);
    const bool accepted = list.exec() == QDialog::Accepted;
    // The rows as the window left them.
    rows_.Read(IncidentId);
    return accepted;
}

bool THazMatForm::HasHazMatRecord() const
{
    // Read as the delete takes them, so that it goes only over what was seen here.
    return rows_.Read(IncidentId);
}

void THazMatForm::DeleteHazMatRecord(int incidentId)
{
    IncidentId = incidentId;
    rows_.Delete(incidentId);
}

} // namespace fire
