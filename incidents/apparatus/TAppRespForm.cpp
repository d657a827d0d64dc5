/*
 * Runs the apparatus list for the incident in its fields, and checks for or deletes that
 * incident's apparatus. Execute() copies the fields into a data module made for this one run.
 */
#include "incidents/apparatus/TAppRespForm.h"
#include "platform/data/Database.h"

#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/apparatus/TfmSelectList.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Query.h"

namespace fire {

bool TAppRespForm::Execute(QWidget* parent)
{
    TdmApparatusResponse dm;
    dm.IncidentId = IncidentId;
    dm.FDID = FDID;
    dm.AlarmDate = AlarmDate;
    dm.DispatchDate = DispatchDate;
    dm.EnrouteDate = EnrouteDate;
    dm.ArrivalDate = ArrivalDate;
    dm.ClearDate = ClearDate;
    // The list works on dm by reference, so dm is declared first and outlives it.
    TfmSelectList list(dm, IncidentData ? IncidentData : dmNewFireAdmin, parent);
    list.Shift = Shift;
    list.SelectedDate = SelectedDate;
    list.SetReadOnly(ReadOnly);
    return list.exec() == QDialog::Accepted;
}

bool TAppRespForm::HasAppRespRecord() const
{
    Query rows(fireDatabase,
               QStringLiteral("SELECT ID FROM VIEWAPPARATUSRESPONSE WHERE ID = :ID ROWS 1"));
    rows.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    rows.open();
    return !rows.isEmpty();
}

void TAppRespForm::DeleteAppRespRecord(int incidentId)
{
    // HasAppRespRecord() looks up the IncidentId field, so it is set first; the object keeps this
    // incident afterwards. Without apparatus nothing is deleted.
    IncidentId = incidentId;
    if (!HasAppRespRecord())
        return;
    TdmApparatusResponse::DeleteIncidentApparatus(incidentId);
}

} // namespace fire
