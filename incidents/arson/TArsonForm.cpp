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
    return window.exec() == QDialog::Accepted;
}

bool TArsonForm::HasArsonRecord() const
{
    Query row(fireDatabase, QStringLiteral("SELECT ID FROM ARSON WHERE ID = :ID;"));
    row.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    row.open();
    return !row.isEmpty();
}

void TArsonForm::DeleteArsonRecord(int incidentId)
{
    IncidentId = incidentId;
    if (!HasArsonRecord())
        return;
    IncidentModuleRows::DeleteOf(QStringLiteral("ARSON"), incidentId);
}

} // namespace fire
