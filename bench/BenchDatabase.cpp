#include "bench/BenchDatabase.h"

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
    auto db = std::make_unique<Database>(QStringLiteral("FIRE"));
    db->setParams(benchParams(file));
    db->open();
    return db;
}

} // namespace fire::bench
