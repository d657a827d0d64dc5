/*
 * Fills a TAppRespForm with one incident's keys, shift and times and runs it. One way in reads
 * them from the open queries of the incident data module, the other copies them from a request.
 * Both hand the data module on to the form and ignore its result.
 */
#include "incidents/apparatus/ApparatusLaunchers.h"

#include "incidents/apparatus/TAppRespForm.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/ModuleOpenRequest.h"
#include "incidents/window/IncidentWindowOwner.h"

namespace fire {

namespace {

// A closed query, an empty one and a null column all give a null date-time, which the form takes
// as a time the incident does not have.
QDateTime timeOf(const Query& row, const char* column)
{
    if (!row.isOpen() || row.isEmpty())
        return {};
    const Field& f = row.fieldByName(QString::fromLatin1(column));
    return f.isNull() ? QDateTime() : f.asDateTime();
}

} // namespace

void ApparatusLaunchers::FromIncidentWindow(TdmNewFireAdmin& dm, QWidget* owner)
{
    const Query& base = dm.tqIncident;
    // Without a current incident there is no ID to list apparatus for, so nothing opens.
    if (!base.isOpen() || base.isEmpty())
        return;
    TAppRespForm form;
    form.IncidentData = &dm;
    form.IncidentId = base.fieldByName(QStringLiteral("ID")).asInteger();
    form.FDID = base.fieldByName(QStringLiteral("FDID")).asString();
    form.Shift = base.fieldByName(QStringLiteral("SHIFT")).asString();
    form.AlarmDate = timeOf(dm.tqAlarms, "ALARMDATE");
    // The day of the alarm, hence a null date when there is no alarm time; a request brings its
    // own selected date instead.
    form.SelectedDate = form.AlarmDate.date();
    form.DispatchDate = timeOf(dm.tqAlarms, "DISPATCHDATE");
    form.EnrouteDate = timeOf(dm.tqAlarms, "ENROUTEDATE");
    form.ArrivalDate = timeOf(dm.tqAlarms, "ARRIVALDATE");
    form.ClearDate = timeOf(dm.tqAlarms, "CLEAREDDATE");
    form.ReadOnly = IncidentWindowOwner::ViewOnly(owner);
    form.Execute(owner);
}

void ApparatusLaunchers::FromHandler(TdmNewFireAdmin& dm, const ModuleOpenRequest& request,
                                     QWidget* owner)
{
    TAppRespForm form;
    form.IncidentData = &dm;
    form.IncidentId = request.incidentId;
    form.FDID = request.fdid;
    form.Shift = request.shift;
    form.SelectedDate = request.selectedDate;
    form.AlarmDate = request.alarmDate;
    form.DispatchDate = request.dispatchDate;
    form.EnrouteDate = request.enrouteDate;
    form.ArrivalDate = request.arrivalDate;
    form.ClearDate = request.clearDate;
    form.ReadOnly = request.readOnly;
    form.Execute(owner);
}

} // namespace fire
