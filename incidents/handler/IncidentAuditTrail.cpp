/*
 * Writes and looks up the audit rows of one incident, identified by FDID and incident number,
 * through the single tqIncidentAuditTrail query of the data module. Both public operations reopen
 * that query for their incident and close it again, so no caller can rely on its position or
 * contents afterwards.
 */
#include "incidents/handler/IncidentAuditTrail.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"

#include <QDateTime>

namespace fire {

const QString IncidentAuditTrail::ViewEdit = QStringLiteral("View/Edit Incident");
const QString IncidentAuditTrail::ViewOnly = QStringLiteral("View Incident Only");
const QString IncidentAuditTrail::CreatedNew = QStringLiteral("Created New Incident");
const QString IncidentAuditTrail::CancelledNew = QStringLiteral("Cancelled New Incident");
const QString IncidentAuditTrail::CreatedE911 = QStringLiteral("Created Incident - (E911) ");
const QString IncidentAuditTrail::ViewEditE911 = QStringLiteral("View/Edit Incident - (E911)");
const QString IncidentAuditTrail::ViewOnlyE911 = QStringLiteral("View Incident Only - (E911)");

void IncidentAuditTrail::open(TdmNewFireAdmin& dm, const QString& fdid, const QString& incidentNo)
{
    Query& trail = dm.tqIncidentAuditTrail;
    // The query may still be open for another incident. It is closed first so that reopening runs
    // it with the new parameters.
    trail.close();
    trail.paramByName(QStringLiteral("INCIDENTNO")).setAsString(incidentNo);
    trail.paramByName(QStringLiteral("FDID")).setAsString(fdid);
    trail.open();
}

void IncidentAuditTrail::Record(TdmNewFireAdmin& dm, const QString& fdid, const QString& incidentNo,
                                int userId, const QString& text)
{
    Query& trail = dm.tqIncidentAuditTrail;
    // The key draw and the row in one transaction: one commit to wait for, not two.
    Transaction transaction(trail.database());
    open(dm, fdid, incidentNo);
    try {
        trail.insert();
        trail.fieldByName(QStringLiteral("FORMNAME")).setAsString(text);
        trail.fieldByName(QStringLiteral("INCIDENTNO")).setAsString(incidentNo);
        trail.fieldByName(QStringLiteral("FDID")).setAsString(fdid);
        trail.fieldByName(QStringLiteral("DATETIME")).setValue(QDateTime::currentDateTime());
        trail.fieldByName(QStringLiteral("USERID")).setValue(userId);
        trail.post();
        transaction.commit();
    } catch (...) {
        // The query is shared, so a half-filled row must not stay in insert state for the next
        // user. The exception goes on to the caller, and the commit is not reached.
        if (trail.isEditing())
            trail.cancel();
        trail.close();
        throw;
    }
    trail.close();
}

bool IncidentAuditTrail::IsEmpty(TdmNewFireAdmin& dm, const QString& fdid,
                                 const QString& incidentNo)
{
    open(dm, fdid, incidentNo);
    // The answer is taken before closing, because it depends on the rows just fetched.
    const bool empty = dm.tqIncidentAuditTrail.isEmpty();
    dm.tqIncidentAuditTrail.close();
    return empty;
}

} // namespace fire
