#include "incidents/ems/TEMSForm.h"
#include "platform/data/Database.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TfmSelectEMSGrid.h"
#include "platform/data/Query.h"

#include "incidents/modules/IncidentHeader.h"
#include "incidents/modules/IncidentModuleRows.h"

namespace fire {

bool TEMSForm::Execute(QWidget* parent)
{
    const std::optional<IncidentHeader> header = IncidentHeader::Read(IncidentId);
    if (!header)
        return false;
    TdmEMSIncident dm;
    dm.IncidentId = IncidentId;
    TfmSelectEMSGrid list(dm, IncidentData ? *IncidentData : *dmNewFireAdmin, parent);
    list.Header = *header;
    list.SetReadOnly(ReadOnly);
    const bool accepted = list.exec() == QDialog::Accepted;
    // The rows as the window left them.
    rows_.Read(IncidentId);
    return accepted;
}

bool TEMSForm::HasEMSRecord() const
{
    // Read as the delete takes them, so that it goes only over what was seen here.
    return rows_.Read(IncidentId);
}

void TEMSForm::DeleteEMSRecord(int incidentId)
{
    IncidentId = incidentId;
    rows_.Delete(incidentId);
}

} // namespace fire
