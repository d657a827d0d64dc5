#include "incidents/audit/IncidentVerified.h"

#include "core/util/DataHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QDateTime>

namespace fire {

void IncidentVerified::Record(int incidentId, bool errorFree, Stamp stamp,
                              const QString& databaseName)
{
    Query tqIncidentVer(databaseName,
                        QStringLiteral("SELECT * FROM INCIDENTVERIFIED WHERE ID = :ID"));
    tqIncidentVer.setObjectName(QStringLiteral("tqIncidentVer"));
    UpdateSql updates;
    updates.insertSql =
        QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (:ID, :DATE_STAMP)");
    updates.modifySql = QStringLiteral(
        "UPDATE INCIDENTVERIFIED SET ID = :ID, DATE_STAMP = :DATE_STAMP WHERE ID = :OLD_ID");
    updates.deleteSql = QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID = :OLD_ID");
    tqIncidentVer.setUpdateObject(&updates);
    tqIncidentVer.setCachedUpdates(true);
    tqIncidentVer.paramByName(QStringLiteral("ID")).setValue(incidentId);
    tqIncidentVer.open();

    if (!errorFree) {
        DeleteCurrent(tqIncidentVer);
    } else if (tqIncidentVer.isEmpty()) {
        tqIncidentVer.append();
        tqIncidentVer.fieldByName(QStringLiteral("ID")).setValue(incidentId);
        tqIncidentVer.fieldByName(QStringLiteral("DATE_STAMP"))
            .setValue(QDateTime::currentDateTime());
        tqIncidentVer.post();
    } else if (stamp == Stamp::Refresh) {
        tqIncidentVer.edit();
        tqIncidentVer.fieldByName(QStringLiteral("DATE_STAMP"))
            .setValue(QDateTime::currentDateTime());
        tqIncidentVer.post();
    }
    DataSource dsIncidentVer(&tqIncidentVer);
    ApplyIfQueryPending(&dsIncidentVer);
    tqIncidentVer.close();
}

} // namespace fire
