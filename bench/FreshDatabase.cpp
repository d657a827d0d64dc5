/*
 * Builds Fire.GDB in the given folder, then opens it with the same parameters and hands the open
 * database to the caller, who owns it from then on.
 */
#include "bench/FreshDatabase.h"
#include "platform/data/Database.h"

#include "db/DatabaseBuilder.h"

#include <QDir>

namespace fire::bench {

std::unique_ptr<Database> openFreshDatabase(const QString& folder)
{
    fb::ConnectionParams params;
    params.database = QDir(folder).filePath(QStringLiteral("Fire.GDB"));
    params.user = QStringLiteral("ORVANE");
    DatabaseBuilder::create(params);
    auto db = std::make_unique<Database>(fireDatabase);
    db->setParams(params);
    db->open();
    return db;
}

} // namespace fire::bench
