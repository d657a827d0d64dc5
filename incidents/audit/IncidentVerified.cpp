/*
 * Keeps the row in INCIDENTVERIFIED that says an exposure passed its audit. record reads the row,
 * puts the change into the query's cached updates and has it written at the end, while Record does
 * this with an object made for one call. Drop goes round all that with a plain delete.
 */
#include "incidents/audit/IncidentVerified.h"

#include "core/util/DataHelpers.h"
#include "incidents/data/IncidentTable.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QDateTime>

namespace fire {

IncidentVerified::IncidentVerified(const QString& databaseName)
    : tqIncidentVer(databaseName, QStringLiteral("SELECT * FROM INCIDENTVERIFIED WHERE ID = :ID"))
{
    tqIncidentVer.setObjectName(QStringLiteral("tqIncidentVer"));
    // The stamp as read is compared too: a row another workstation stamped, dropped or
    // added meanwhile fails the write instead of being overwritten.
    IncidentTable::Verified().setStatements(updates_);
    tqIncidentVer.setUpdateObject(&updates_);
    tqIncidentVer.setCachedUpdates(true);
}

void IncidentVerified::Record(int incidentId, bool errorFree, Stamp stamp,
                              const QString& databaseName)
{
    IncidentVerified(databaseName).record(incidentId, errorFree, stamp);
}

void IncidentVerified::record(int incidentId, bool errorFree, Stamp stamp)
{
    // Left open by a call that failed: read the row anew.
    tqIncidentVer.close();
    tqIncidentVer.paramByName(QStringLiteral("ID")).setValue(incidentId);
    tqIncidentVer.open();

    if (!errorFree) {
        DeleteCurrent(tqIncidentVer);
    } else if (tqIncidentVer.isEmpty()) {
        tqIncidentVer.append();
        tqIncidentVer.fieldByName(QStringLiteral("ID")).setValue(incidentId);
        tqIncidentVer.fieldByName(QStringLiteral("DATE_STAMP"))
            .setValue(QDateTime::currentDateTime());
        // With cached updates on, post only holds the new row; ApplyIfQueryPending below sends it
        // to the database.
        tqIncidentVer.post();
    } else if (stamp == Stamp::Refresh) {
        // KeepExisting with a row present takes no branch, so nothing is changed and the old stamp
        // stays.
        tqIncidentVer.edit();
        tqIncidentVer.fieldByName(QStringLiteral("DATE_STAMP"))
            .setValue(QDateTime::currentDateTime());
        tqIncidentVer.post();
    }
    DataSource dsIncidentVer(&tqIncidentVer);
    ApplyIfQueryPending(&dsIncidentVer);
    tqIncidentVer.close();
}

void IncidentVerified::Drop(int incidentId, const QString& databaseName)
{
    // Deletes by ID alone, without comparing the stamp as record does; a missing row is no error,
    // as the delete then matches nothing.
    Query drop(databaseName, QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID = :ID"));
    drop.paramByName(QStringLiteral("ID")).setValue(incidentId);
    drop.execSql();
}

} // namespace fire
