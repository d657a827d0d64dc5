#include "incidents/audit/IncidentVerifiedBatch.h"

#include <algorithm>
#include <QDateTime>

namespace fire {

namespace {

QString idList()
{
    QStringList names;
    for (int i = 0; i < IncidentVerifiedBatch::idsPerStatement; ++i)
        names << QStringLiteral(":ID%1").arg(i);
    return names.join(QStringLiteral(", "));
}

} // namespace

IncidentVerifiedBatch::IncidentVerifiedBatch(const QString& databaseName)
    : insert_(databaseName,
              QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) "
                             "SELECT B.ID, CAST(:DATE_STAMP AS TIMESTAMP) "
                             "FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.ID IN (%1) AND NOT "
                             "EXISTS (SELECT 1 FROM INCIDENTVERIFIED V WHERE V.ID = B.ID)")
                  .arg(idList())),
      delete_(databaseName,
              QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID IN (%1)").arg(idList()))
{
}

void IncidentVerifiedBatch::add(int incidentId, bool errorFree)
{
    (errorFree ? passed_ : failed_).push_back(incidentId);
}

void IncidentVerifiedBatch::write()
{
    if (!passed_.empty())
        insert_.paramByName(QStringLiteral("DATE_STAMP")).setValue(QDateTime::currentDateTime());
    write(insert_, passed_);
    write(delete_, failed_);
}

void IncidentVerifiedBatch::write(Query& statement, std::vector<int>& ids)
{
    // The last statement repeats its last ID where it has fewer: one prepared text serves.
    std::size_t written = 0;
    while (written < ids.size()) {
        const std::size_t end = std::min(ids.size(), written + std::size_t(idsPerStatement));
        for (int i = 0; i < idsPerStatement; ++i)
            statement.paramByName(QStringLiteral("ID%1").arg(i))
                .setValue(ids[std::min(written + std::size_t(i), end - 1)]);
        statement.execSql();
        written = end;
    }
    ids.clear();
}

} // namespace fire
