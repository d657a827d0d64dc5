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
    return list.exec() == QDialog::Accepted;
}

bool THazMatForm::HasHazMatRecord() const
{
    Query rows(fireDatabase, QStringLiteral("SELECT ID FROM HAZMATINCIDENT WHERE ID = :ID ROWS 1"));
    rows.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    rows.open();
    return !rows.isEmpty();
}

void THazMatForm::DeleteHazMatRecord(int incidentId)
{
    IncidentId = incidentId;
    if (!HasHazMatRecord())
        return;
    IncidentModuleRows::DeleteOf(QStringLiteral("HAZMATINCIDENT"), incidentId);
}

} // namespace fire
