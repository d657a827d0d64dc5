/*
 * Reads the engine's own counters and manages the optional commit counter, a sequence raised by a
 * database trigger. read() combines three sources: the attachment's information call for row
 * reads, the monitoring tables for transactions and page writes, and the sequence for read-write
 * commits. between() subtracts two readings and takes off the transaction that the later one
 * began. Both readings should come from the same attachment, since the row reads are counted per
 * attachment.
 */
#include "platform/data/EngineCounters.h"

#include "platform/data/Database.h"
#include "platform/data/firebird/Status.h"

#include <ibase.h>
#include <vector>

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

// Each statement commits in its own transaction, so the next one finds its object already in
// place.
void runDdl(Database& db, const QString& sql)
{
    fb::TransactionHandle own(db.attachment());
    db.attachment().execute(own, sql);
    own.commit();
}

// The first relation id of a table of the database's own (the lower are the engine's).
constexpr int firstUserRelation = 128;

// The attachment's reads of one kind, summed over the user tables: the reply holds, per
// table read, its relation id (2 bytes) and its count (4 bytes while below 2^31).
qint64 userTableReads(Database& db, unsigned char item)
{
    const unsigned char items[] = {item, isc_info_end};
    // A fixed buffer: the loop below also stops at its end, whatever length the reply states.
    std::vector<unsigned char> reply(65536);
    fb::Status s;
    db.attachment().raw()->getInfo(&s, sizeof items, items, unsigned(reply.size()), reply.data());
    s.check();
    // Without the requested item at its head the reply has no counts to read, and the sum is 0.
    if (reply[0] != item)
        return 0;
    const auto number = [&](std::size_t at, short bytes) {
        return qint64(isc_portable_integer(reply.data() + at, bytes));
    };
    // Byte 0 is the item and bytes 1 and 2 are the length of what follows, so the entries start at
    // byte 3. A length of 12 means two entries, at 3 and 9; at 15 the loop ends.
    const std::size_t length = std::size_t(number(1, 2));
    qint64 sum = 0;
    for (std::size_t at = 3; at + 6 <= 3 + length && at + 6 <= reply.size(); at += 6)
        if (number(at, 2) >= firstUserRelation)
            sum += number(at + 2, 4);
    return sum;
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
    // Makes a second call harmless: creating the sequence again would raise an error.
    if (installed)
        return;
    runDdl(db, QStringLiteral("CREATE SEQUENCE %1").arg(QLatin1String(counterSequence)));
    // The sequence must exist first, because the trigger's body names it. GEN_ID works outside
    // transaction control, so commits that run side by side do not wait for each other's count.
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
    // The reverse order of the installation: the engine refuses to drop a sequence that a trigger
    // still uses.
    runDdl(db, QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(counterTrigger)));
    runDdl(db, QStringLiteral("DROP SEQUENCE %1").arg(QLatin1String(counterSequence)));
}

EngineCounters::Reading EngineCounters::read(Database& db)
{
    Reading reading;
    reading.sequentialReads = userTableReads(db, isc_info_read_seq_count);
    reading.indexedReads = userTableReads(db, isc_info_read_idx_count);
    fb::TransactionHandle own(db.attachment(), true);
    {
        // The inner block ends the statement before its transaction is committed.
        fb::Statement st(db.attachment(), own,
                         QStringLiteral("SELECT D.MON$NEXT_TRANSACTION, I.MON$PAGE_WRITES "
                                        "FROM MON$DATABASE D JOIN MON$IO_STATS I "
                                        "ON I.MON$STAT_ID = D.MON$STAT_ID"));
        st.execute(own);
        reading.transactions = st.value(0).toLongLong();
        reading.pageWrites = st.value(1).toLongLong();
    }
    if (counterInstalled(db, own)) {
        // A step of 0 returns the sequence's value without moving it. The name is put into the
        // text because an identifier cannot be a parameter.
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
    d.sequentialReads = after.sequentialReads - before.sequentialReads;
    d.indexedReads = after.indexedReads - before.indexedReads;
    // One reading without the counter makes the difference meaningless, so the -1 is passed on
    // instead of being subtracted.
    d.readWriteCommits = before.readWriteCommits < 0 || after.readWriteCommits < 0
                             ? -1
                             : after.readWriteCommits - before.readWriteCommits;
    return d;
}

} // namespace fire
