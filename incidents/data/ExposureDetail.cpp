/*
 * Reads the rows of one exposure through a cached query whose :ID is filled from the base row it
 * follows.
 */
#include "incidents/data/ExposureDetail.h"
#include "platform/data/Database.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

QString ExposureDetail::Sql(const QString& table, const char* order)
{
    // A parameter can stand for a value only, so table and order become part of the text itself.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID = :ID").arg(table);
    if (order)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(order);
    return sql;
}

void ExposureDetail::Define(Query& query, const char* name, const char* table, DataSource& base,
                            const char* order)
{
    define(query, fireDatabase, name, Sql(QLatin1String(table), order), true);
    query.setMasterSource(&base);
}

} // namespace fire
