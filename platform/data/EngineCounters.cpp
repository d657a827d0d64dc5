#include "platform/data/EngineCounters.h"

#include "platform/data/Database.h"

namespace fire {

namespace {

const char* const counterSequence = "ENGINE_RW_COMMITS";
const char* const counterTrigger = "ENGINE_RW_COMMITS_COUNT";

bool counterInstalled(Database& db, fb::TransactionHandle& t)
{
    fb::Statement st(db.attachment(), t,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS "
                                    "WHERE RDB$GENERATOR_NAME = :NAME"));
    st.setParam(QStringLiteral("NAME"), QString::fromLatin1(counterSequence));
    st.execute(t);
    return st.value(0).toInt() > 0;
}

void runDdl(Database& db, const QString& sql)
{
    fb::TransactionHandle own(db.attachment());
    db.attachment().execute(own, sql);
    own.commit();
}

} // namespace

void EngineCounters::installCommitCounter(Database& db)
{
    bool installed = false;
    {
        fb::TransactionHandle own(db.attachment(), true);
        installed = counterInstalled(db, own);
        own.commit();
    }
    if (installed)
        return;
    runDdl(db, QStringLiteral("CREATE SEQUENCE %1").arg(QLatin1String(counterSequence)));
    runDdl(db, QStringLiteral("CREATE TRIGGER %1 ON TRANSACTION COMMIT AS DECLARE N BIGINT; "
                              "BEGIN IF (RDB$GET_CONTEXT('SYSTEM', 'READ_ONLY') = 'FALSE') THEN "
                              "N = GEN_ID(%2, 1); END")
                   .arg(QLatin1String(counterTrigger), QLatin1String(counterSequence)));
}

void EngineCounters::removeCommitCounter(Database& db)
{
    bool installed = false;
    {
        fb::TransactionHandle own(db.attachment(), true);
        installed = counterInstalled(db, own);
        own.commit();
    }
    if (!installed)
        return;
    runDdl(db, QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(counterTrigger)));
    runDdl(db, QStringLiteral("DROP SEQUENCE %1").arg(QLatin1String(counterSequence)));
}

EngineCounters::Reading EngineCounters::read(Database& db)
{
    Reading reading;
    fb::TransactionHandle own(db.attachment(), true);
    {
        fb::Statement st(db.attachment(), own,
                         QStringLiteral("SELECT D.MON$NEXT_TRANSACTION, I.MON$PAGE_WRITES "
                                        "FROM MON$DATABASE D JOIN MON$IO_STATS I "
                                        "ON I.MON$STAT_ID = D.MON$STAT_ID"));
        st.execute(own);
        reading.transactions = st.value(0).toLongLong();
        reading.pageWrites = st.value(1).toLongLong();
    }
    if (counterInstalled(db, own)) {
        fb::Statement st(db.attachment(), own,
                         QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE")
                             .arg(QLatin1String(counterSequence)));
        st.execute(own);
        reading.readWriteCommits = st.value(0).toLongLong();
    }
    own.commit();
    return reading;
}

EngineCounters::Reading EngineCounters::between(const Reading& before, const Reading& after)
{
    Reading d;
    // The later reading began one transaction of its own (read-only: no commit counted).
    d.transactions = after.transactions - before.transactions - 1;
    d.pageWrites = after.pageWrites - before.pageWrites;
    d.readWriteCommits = before.readWriteCommits < 0 || after.readWriteCommits < 0
                             ? -1
                             : after.readWriteCommits - before.readWriteCommits;
    return d;
}

} // namespace fire
