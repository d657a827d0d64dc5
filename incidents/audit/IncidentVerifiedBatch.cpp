/*
 * Collects audit results and writes them by statements over lists of IDs. Passed ones get a row
 * where none exists, keeping older stamps, and failed ones lose theirs.
 */
#include "incidents/audit/IncidentVerifiedBatch.h"

#include "platform/data/IdListParams.h"

#include <QDateTime>

namespace fire {

namespace {

const IdListParams idList(IncidentVerifiedBatch::idsPerStatement);

} // namespace

IncidentVerifiedBatch::IncidentVerifiedBatch(const QString& databaseName)
    : insert_(databaseName,
              QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) "
                             "SELECT B.ID, CAST(:DATE_STAMP AS TIMESTAMP) "
                             "FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.ID IN (%1) AND NOT "
                             "EXISTS (SELECT 1 FROM INCIDENTVERIFIED V WHERE V.ID = B.ID)")
                  .arg(idList.placeholders())),
      delete_(databaseName, QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID IN (%1)")
                                .arg(idList.placeholders()))
{
}

void IncidentVerifiedBatch::add(int incidentId, bool errorFree)
{
    (errorFree ? passed_ : failed_).push_back(incidentId);
}

void IncidentVerifiedBatch::write()
{
    // One stamp serves all rows inserted by this write.
    if (!passed_.empty())
        insert_.paramByName(QStringLiteral("DATE_STAMP")).setValue(QDateTime::currentDateTime());
    write(insert_, passed_);
    // Deletes come last, so an ID added as both passed and failed ends without a row.
    write(delete_, failed_);
}

void IncidentVerifiedBatch::write(Query& statement, std::vector<int>& ids)
{
    for (std::size_t written = 0; written < ids.size();) {
        written = idList.bind(statement, ids, written);
        statement.execSql();
    }
    // Emptied only when every statement went through: after an error the next write runs the whole
    // list again, and rows already inserted or deleted are then passed over.
    ids.clear();
}

} // namespace fire
