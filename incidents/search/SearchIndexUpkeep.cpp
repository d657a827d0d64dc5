/*
 * Decides from two noted numbers and the incident generator whether the index statistics are due,
 * and recomputes them. RunWhenDue asks Due first and then calls Run, which writes the numbers the
 * next Due compares with.
 */
#include "incidents/search/SearchIndexUpkeep.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/IndexUpkeep.h"

namespace fire {

namespace {

qint64 single(Database& db, const QString& sql)
{
    qint64 value = 0;
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement statement(db.attachment(), t, sql);
        statement.execute(t);
        value = statement.value(0).toLongLong();
    });
    return value;
}

qint64 lastIncidentId(Database& db)
{
    // A step of 0 reads the generator without advancing it, so no ID is used up.
    return single(db, QStringLiteral("SELECT GEN_ID(INCIDENT_GEN, 0) FROM RDB$DATABASE"));
}

} // namespace

bool SearchIndexUpkeep::Due(Database& db)
{
    const qint64 incidents =
        single(db, QStringLiteral("SELECT INCIDENTS FROM INDEX_UPKEEP WHERE ID = 1"));
    const qint64 lastId =
        single(db, QStringLiteral("SELECT LAST_INCIDENT_ID FROM INDEX_UPKEEP WHERE ID = 1"));
    const qint64 added = lastIncidentId(db) - lastId;
    // With 1000 incidents noted and last ID 5000, ID 5500 makes 500 added and 2 * 500 >= 1000, so
    // it is due; at 5499 it is not.
    return added > 0 && 2 * added >= incidents;
}

void SearchIndexUpkeep::Run(Database& db)
{
    // Read before the statistics, so IDs given out during the run count towards the next growth.
    const qint64 lastId = lastIncidentId(db);
    IndexUpkeep::recomputeStatistics(db);
    const qint64 incidents = single(db, QStringLiteral("SELECT COUNT(*) FROM INCIDENT_SEARCH"));
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement note(db.attachment(), t,
                           QStringLiteral("UPDATE OR INSERT INTO INDEX_UPKEEP "
                                          "(ID, INCIDENTS, LAST_INCIDENT_ID) "
                                          "VALUES (1, :INCIDENTS, :LASTID) MATCHING (ID)"));
        note.setParam(QStringLiteral("INCIDENTS"), incidents);
        note.setParam(QStringLiteral("LASTID"), lastId);
        note.execute(t);
    });
}

bool SearchIndexUpkeep::RunWhenDue(Database& db)
{
    try {
        if (!Due(db) || db.attachedUserNames().size() > 1)
            return false;
        Run(db);
        return true;
    } catch (const DatabaseError&) {
        // Another start does it; the search works meanwhile, only slower.
        return false;
    }
}

} // namespace fire
