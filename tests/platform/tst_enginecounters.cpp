// The engine's counters read twice: the pair counts the transactions begun and the read-write
// transactions committed between the two readings, and neither of the readings' own.
#include "platform/data/Database.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/firebird/Firebird.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

class EngineCountersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pairCountsOnlyWhatLiesBetween_data();
    void pairCountsOnlyWhatLiesBetween();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void EngineCountersTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    EngineCounters::installCommitCounter(tdb->db());
}

void EngineCountersTest::cleanup()
{
    tdb.reset();
}

void EngineCountersTest::pairCountsOnlyWhatLiesBetween_data()
{
    QTest::addColumn<int>("writes");   // read-write transactions, committed
    QTest::addColumn<int>("reads");    // read-only transactions, committed
    QTest::addColumn<int>("readings"); // readings taken meanwhile
    QTest::newRow("nothing") << 0 << 0 << 0;
    QTest::newRow("one write") << 1 << 0 << 0;
    QTest::newRow("three writes") << 3 << 0 << 0;
    QTest::newRow("reads only") << 0 << 2 << 0;
    QTest::newRow("writes and reads") << 2 << 3 << 0;
    // A reading between is one read-only transaction like any other.
    QTest::newRow("a reading between") << 1 << 0 << 1;
}

void EngineCountersTest::pairCountsOnlyWhatLiesBetween()
{
    QFETCH(int, writes);
    QFETCH(int, reads);
    QFETCH(int, readings);
    Database& db = tdb->db();
    // Work before the first reading is not counted.
    test::execOn(db, QStringLiteral("UPDATE VERSION SET VERSION_NO = VERSION_NO"));
    const EngineCounters::Reading before = EngineCounters::read(db);
    for (int i = 0; i < writes; ++i)
        test::execOn(db, QStringLiteral("UPDATE VERSION SET VERSION_NO = VERSION_NO"));
    for (int i = 0; i < reads; ++i) {
        fb::TransactionHandle t(db.attachment(), true);
        t.commit();
    }
    for (int i = 0; i < readings; ++i)
        EngineCounters::read(db);
    const EngineCounters::Reading counted =
        EngineCounters::between(before, EngineCounters::read(db));
    // Work after the second reading is not counted either.
    test::execOn(db, QStringLiteral("UPDATE VERSION SET VERSION_NO = VERSION_NO"));
    QCOMPARE(counted.transactions, qint64(writes + reads + readings));
    QCOMPARE(counted.readWriteCommits, qint64(writes));
    QVERIFY(counted.pageWrites >= 0);
}

FIRE_TEST_GUILESS_MAIN(EngineCountersTest)
#include "tst_enginecounters.moc"
