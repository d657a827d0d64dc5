#include "incidents/arson/TArsonForm.h"

#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArson.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/IncidentHeader.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include "incidents/modules/IncidentModuleRows.h"

namespace fire {

bool TArsonForm::Execute(QWidget* parent)
{
    const std::optional<IncidentHeader> header = IncidentHeader::Read(IncidentId);
    if (!header)
        return false;
    TdmArsonInvestigation dm;
    dm.IncidentId = IncidentId;
    TfmArson window(dm, IncidentData, parent);
    window.SetHeader(*header);
    window.SetReadOnly(ReadOnly);
    const bool accepted = window.exec() == QDialog::Accepted;
    // The rows as the window left them.
    rows_.Read(IncidentId);
    return accepted;
}

bool TArsonForm::HasArsonRecord() const
{
    // Read as the delete takes them, so that it goes only over what was seen here.
    return rows_.Read(IncidentId);
}

void TArsonForm::DeleteArsonRecord(int incidentId)
{
    IncidentId = incidentId;
    rows_.Delete(incidentId);
}

} // namespace fire
