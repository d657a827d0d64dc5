#include "incidents/ems/TEMSForm.h"
#include "platform/data/Database.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TfmSelectEMSGrid.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

#include "incidents/modules/IncidentModuleRows.h"

namespace fire {

bool TEMSForm::Execute(QWidget* parent)
{
    Query header(fireDatabase,
                 QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE, COMPANY_ID, STATE FROM "
                                "VIEWINCIDENTHEADER WHERE ID = :ID;"));
    header.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    header.open();
    if (header.isEmpty())
        return false;
    TdmEMSIncident dm;
    dm.IncidentId = IncidentId;
    TfmSelectEMSGrid list(dm, IncidentData ? *IncidentData : *dmNewFireAdmin, parent);
    list.Header = {trimmedText(header, "FDID"), trimmedText(header, "STATE"),
                   trimmedText(header, "COMPANY_ID"), trimmedText(header, "INCIDENTNO"),
                   trimmedText(header, "EXPOSURE")};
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
