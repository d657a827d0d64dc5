#include "bench/BenchDatabase.h"
#include "platform/data/Database.h"

#include "platform/data/Query.h"

#include <algorithm>

namespace fire::bench {

fb::ConnectionParams benchParams(const QString& file)
{
    fb::ConnectionParams params;
    params.database = file;
    params.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    params.password = qEnvironmentVariable("ISC_PASSWORD");
    return params;
}

std::unique_ptr<Database> openBenchDatabase(const QString& file)
{
    auto db = std::make_unique<Database>(fireDatabase);
    db->setParams(benchParams(file));
    db->open();
    return db;
}

std::vector<Exposure> readExposures(const QString& sql, int limit)
{
    Query q(fireDatabase, sql);
    q.open();
    std::vector<Exposure> all;
    for (; !q.eof() && int(all.size()) < limit; q.next())
        all.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                       q.field(3).asString(), q.field(4).asString()});
    return all;
}

std::vector<ExposureKey> sampleExposures(int count, int offset)
{
    Query total(fireDatabase, QStringLiteral("SELECT COUNT(*) AS N FROM FIRE_INCIDENT_MASTER"));
    total.open();
    const qint64 rows = total.fieldByName(QStringLiteral("N")).asInteger();
    std::vector<ExposureKey> keys;
    Query pick(fireDatabase,
               QStringLiteral("SELECT FIRST 1 SKIP :SKIP FDID, INCIDENTNO, EXPOSURE "
                              "FROM FIRE_INCIDENT_MASTER ORDER BY INCIDENTNO, EXPOSURE, FDID"));
    for (int i = 0; i < count && rows > 0; ++i) {
        pick.close();
        const qint64 skip = (rows * (2 * i + 1)) / (2 * count) + offset;
        pick.paramByName(QStringLiteral("SKIP")).setValue(int(std::min(skip, rows - 1)));
        pick.open();
        keys.push_back({pick.fieldByName(QStringLiteral("FDID")).asString(),
                        pick.fieldByName(QStringLiteral("INCIDENTNO")).asString(),
                        pick.fieldByName(QStringLiteral("EXPOSURE")).asString()});
    }
    return keys;
}

} // namespace fire::bench
