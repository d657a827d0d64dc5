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
    return list.exec() == QDialog::Accepted;
}

bool TEMSForm::HasEMSRecord() const
{
    Query rows(fireDatabase, QStringLiteral("SELECT ID FROM EMS WHERE ID = :ID ROWS 1"));
    rows.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    rows.open();
    return !rows.isEmpty();
}

void TEMSForm::DeleteEMSRecord(int incidentId)
{
    IncidentId = incidentId;
    if (!HasEMSRecord())
        return;
    IncidentModuleRows::DeleteOf(QStringLiteral("EMS"), incidentId);
}

} // namespace fire
