// The Firebird access layer: every type both ways, errors, locks, parameters, scripts.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/data/firebird/ExactTime.h"
#include "platform/data/Query.h"
#include "platform/data/ScriptRunner.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

// Runs the access layer against a Firebird database, from fb::Statement at the bottom up to Query,
// StoredProc and ScriptRunner. init() gives each test a new TestDatabase with one wide table,
// ALLTYPES, and cleanup() drops it, so a test can count on an empty table and reuse the same IDs.
// Statements run on the transaction that Database::run() hands to a lambda, while tdb->exec() and
// tdb->scalar() serve for setup and for reading back by another path. Query and StoredProc get the
// name FIRE instead of a Database, so they can be made only once init() has run. The data slots
// fill the table for the slot of the same name.
class FirebirdTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripsEveryType_data();
    void roundTripsEveryType();
    void outOfRangeNumberIsRefusedAndNothingStored_data();
    void outOfRangeNumberIsRefusedAndNothingStored();
    void fieldRefusesOutOfRangeNumbers_data();
    void fieldRefusesOutOfRangeNumbers();
    void textRoundTripsWholeOrFails_data();
    void textRoundTripsWholeOrFails();
    void roundTripsLargeTextBlob();
    void daylightSavingGapReadsShowsAndSaves();
    void finerThanMillisecondsSurvivesASave();
    void collatedColumnReportsSizeInCharacters();
    void locateAndLookupCompareBigintExactly();
    void booleanTextStoresAsFieldReadsIt_data();
    void booleanTextStoresAsFieldReadsIt();
    void selectThroughExecuteRaisesItsFetchError();
    void singletonWithoutRowLeavesOutputsNull();
    void procedureNumericOutputReadsExactly();
    void blobOutputOutlivesItsTransaction();
    void isLockConflictOnlyForLockConflicts_data();
    void isLockConflictOnlyForLockConflicts();
    void readsCharWithoutTrailingBlanksAndVarcharAsStored();
    void keptRowBytesReadAsTheRowWasRead();
    void uniqueViolationCarriesServerMessageAndConnectionStaysUsable();
    void lockConflictFailsAfterTimeout();
    void parameterTextNeverBecomesSql();
    void sameParameterNameTwiceAndReexecution();
    void valueTooLongForColumnIsRefusedByServer();
    void badParameterValueNamesTheParameter();
    void storedProcedureOutputsAndSetGenerator();
    void attachedUserNamesListsBothAttachments();
    void serverRunGoesOverTcpToTheLoopback();

    void splitsScriptWithSetTermAndComments();
    void scriptRunnerCreatesProcedureBetweenSetTerm();
    void aStatementCommitsWithWhatItsObserverWrites_data();
    void aStatementCommitsWithWhatItsObserverWrites();
    void aScriptNotInUtf8IsRefusedAtItsLine();
    void scriptErrorNamesFileAndLine();

private:
    // Lives from init() to cleanup(). The statements, queries and further attachments of a test
    // are locals of its slot, so they are gone before the database they work on.
    std::unique_ptr<test::TestDatabase> tdb;
};

void FirebirdTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    // The limits of the numeric columns come from their storage, not from their declared digits:
    // NUMERIC(4,1) sits in a SMALLINT, so N4 ends at 3276.7, and NUMERIC(18,4) sits in a BIGINT,
    // so N184 ends at 922337203685477.5807.
    tdb->exec(QStringLiteral(
        "CREATE TABLE ALLTYPES (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, B BIGINT,"
        " F FLOAT, D DOUBLE PRECISION, N NUMERIC(18,2), N4 NUMERIC(4,1), C CHAR(10), V VARCHAR(40),"
        " DT DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN, TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE "
        "BINARY, N184 NUMERIC(18,4))"));
}

namespace {

// Inserts one row (ID 1) with the value in the column; raises what the insert raises.
void insertValue(test::TestDatabase& tdb, const QString& table, const QString& column,
                 const QVariant& value)
{
    // The table and column names are pasted into the SQL and must be plain identifiers; only the
    // value travels as a parameter. The statement lives inside the lambda, so it ends before run()
    // returns.
    Database& db = tdb.db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement insert(
            db.attachment(), t,
            QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (1, :VALUE)").arg(table, column));
        insert.setParam(QStringLiteral("VALUE"), value);
        insert.execute(t);
    });
}

// Reads the column from row 1 in a transaction of its own. Without such a row the answer stays an
// invalid QVariant, whose isNull() is true as well, so a caller that must tell a missing row from
// a NULL has to count the rows.
QVariant readValue(test::TestDatabase& tdb, const QString& table, const QString& column)
{
    QVariant read;
    Database& db = tdb.db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement select(db.attachment(), t,
                             QStringLiteral("SELECT %1 FROM %2 WHERE ID = 1").arg(column, table));
        select.open(t);
        if (select.fetch())
            read = select.value(0);
    });
    return read;
}

// Builds the timestamps to expect. UTC has no daylight saving, so each wall-clock time exists and
// none is moved; a local QDateTime would compare by its instant and could differ from the same
// wall clock in UTC.
QDateTime wallClock(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

void FirebirdTest::cleanup()
{
    tdb.reset();
}

// QTest calls a data slot before init(), so tdb is not there yet: the rows can hold values but
// cannot touch the database.
void FirebirdTest::roundTripsEveryType_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // The expected variant is an int because the slot compares types too: a SMALLINT reads as int,
    // not as short.
    QTest::newRow("smallint") << "S" << QVariant(-32768) << QVariant(-32768);
    QTest::newRow("integer") << "I" << QVariant(2147483647) << QVariant(2147483647);
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double would
    // bring back 9007199254740992.
    QTest::newRow("bigint") << "B" << QVariant(qlonglong(9007199254740993LL))
                            << QVariant(qlonglong(9007199254740993LL));
    // 1.5 is exact in binary, so the 32-bit column gives back the same double. A value such as 0.1
    // would come back changed.
    QTest::newRow("float") << "F" << QVariant(1.5) << QVariant(1.5);
    QTest::newRow("double") << "D" << QVariant(3.141592653589793) << QVariant(3.141592653589793);
    // Decimal takes the units and the number of decimals: 1999 with 2 is 19.99.
    QTest::newRow("numeric exact")
        << "N" << QVariant::fromValue(Decimal(1999, 2)) << QVariant::fromValue(Decimal(1999, 2));
    QTest::newRow("numeric from text")
        << "N" << QVariant(QStringLiteral("19.99")) << QVariant::fromValue(Decimal(1999, 2));
    // No double is exactly 19.99, so the value has to be rounded to the column's two decimals;
    // cutting it could store 19.98.
    QTest::newRow("numeric from double")
        << "N" << QVariant(19.99) << QVariant::fromValue(Decimal(1999, 2));
    // The smallest int is written as a subtraction because 2147483648 alone is too large for an
    // int: with a minus in front it would make a wider type, and the type check would fail.
    QTest::newRow("integer extremes as text")
        << "I" << QVariant(QStringLiteral("-2147483648")) << QVariant(-2147483647 - 1);
    QTest::newRow("bigint largest as text")
        << "B" << QVariant(QStringLiteral("9223372036854775807"))
        << QVariant(qlonglong(9223372036854775807LL));
    QTest::newRow("bigint smallest as text")
        << "B" << QVariant(QStringLiteral("-9223372036854775808"))
        << QVariant(qlonglong(-9223372036854775807LL - 1));
    // With four decimals this is 9223372036854775807 units, the largest BIGINT; the next row is
    // the smallest.
    QTest::newRow("numeric(18,4) largest as text")
        << "N184" << QVariant(QStringLiteral("922337203685477.5807"))
        << QVariant::fromValue(Decimal(9223372036854775807LL, 4));
    QTest::newRow("numeric(18,4) smallest as text")
        << "N184" << QVariant(QStringLiteral("-922337203685477.5808"))
        << QVariant::fromValue(Decimal(-9223372036854775807LL - 1, 4));
    // Nineteen digits, more than a double can keep, so a conversion that passes through double
    // would change the last decimals.
    QTest::newRow("numeric(18,4) all digits kept")
        << "N184" << QVariant(QStringLiteral("922337203685409.1234"))
        << QVariant::fromValue(Decimal(9223372036854091234LL, 4));
    // Scaling multiplies by 10,000: 10^14 becomes 10^18 units, still below the BIGINT limit of
    // about 9.22 * 10^18.
    QTest::newRow("numeric(18,4) from integer")
        << "N184" << QVariant(qlonglong(100000000000000LL))
        << QVariant::fromValue(Decimal(1000000000000000000LL, 4));
    // The whole part is zero and cannot carry the sign, so a parser that takes the sign from it
    // would store 0.5.
    QTest::newRow("numeric negative small")
        << "N4" << QVariant(QStringLiteral("-0.5")) << QVariant::fromValue(Decimal(-5, 1));
    QTest::newRow("char utf8") << "C" << QVariant(QStringLiteral("Peña"))
                               << QVariant(QStringLiteral("Peña"));
    QTest::newRow("varchar utf8") << "V" << QVariant(QStringLiteral("Señor Müller ✓"))
                                  << QVariant(QStringLiteral("Señor Müller ✓"));
    QTest::newRow("empty varchar is not null")
        << "V" << QVariant(QString(QLatin1String(""))) << QVariant(QString(QLatin1String("")));
    // Firebird counts days from 17 November 1858, so this date has a negative day number.
    QTest::newRow("date before 1900")
        << "DT" << QVariant(QDate(1850, 3, 1)) << QVariant(QDate(1850, 3, 1));
    QTest::newRow("date from text")
        << "DT" << QVariant(QStringLiteral("2026-12-15")) << QVariant(QDate(2026, 12, 15));
    QTest::newRow("time") << "TM" << QVariant(QTime(23, 59, 58, 120))
                          << QVariant(QTime(23, 59, 58, 120));
    // QTime ends at milliseconds, so a finer time reads as fb::ExactTime, counted in 1/10000 s:
    // 23:59:58 is 86,398 seconds, giving 863,980,000, and .1234 adds 1,234. A TIME has no day,
    // hence the empty QDate.
    QTest::newRow("time to 1/10000 s as text")
        << "TM" << QVariant(QStringLiteral("23:59:58.1234"))
        << QVariant::fromValue(fb::ExactTime(QDate(), 863981234));
    QTest::newRow("timestamp with seconds") << "TS" << QVariant(wallClock(2026, 1, 31, 7, 8, 9))
                                            << QVariant(wallClock(2026, 1, 31, 7, 8, 9));
    // 07:08:09 is 25,689 seconds, so 256,890,000 units, and the last digit adds one.
    QTest::newRow("timestamp to 1/10000 s as text")
        << "TS" << QVariant(QStringLiteral("2026-01-31 07:08:09.0001"))
        << QVariant::fromValue(fb::ExactTime(QDate(2026, 1, 31), 256890001));
    // Noon must be stored as noon. Converting to UTC on the way would shift it by the offset of
    // the machine's time zone.
    QTest::newRow("timestamp from a local value keeps its wall clock")
        << "TS" << QVariant(QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::LocalTime))
        << QVariant(wallClock(2026, 7, 1, 12, 0));
    QTest::newRow("boolean true") << "BO" << QVariant(true) << QVariant(true);
    QTest::newRow("boolean false") << "BO" << QVariant(false) << QVariant(false);
    QTest::newRow("text blob") << "TB" << QVariant(QStringLiteral("Narrative\nline two é"))
                               << QVariant(QStringLiteral("Narrative\nline two é"));
    // The length is passed because the data starts with a zero byte, where a C string would end.
    // The 0xff byte can never occur in UTF-8, so handling the blob as text would damage it.
    QTest::newRow("binary blob") << "BB" << QVariant(QByteArray("\x00\x01\xff jpeg", 9))
                                 << QVariant(QByteArray("\x00\x01\xff jpeg", 9));
    for (const char* column :
         {"S", "I", "B", "F", "D", "N", "C", "V", "DT", "TM", "TS", "BO", "TB", "BB"})
        QTest::newRow(qPrintable(QStringLiteral("null %1").arg(QLatin1String(column))))
            << QString::fromLatin1(column) << QVariant() << QVariant();
}

// Writes through insertValue() and reads back with a statement of its own, so both the parameter
// and the column conversion of the type are exercised.
void FirebirdTest::roundTripsEveryType()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    insertValue(*tdb, QStringLiteral("ALLTYPES"), column, value);
    Database& db = tdb->db();
    QVariant read;
    // A check that fails in here leaves only the lambda, not the test: the comparisons after run()
    // still run, on whatever read holds by then.
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement select(db.attachment(), t,
                             QStringLiteral("SELECT %1 FROM ALLTYPES WHERE ID = :ID").arg(column));
        // The SQL says :ID and this call says id: parameter names match in either case.
        select.setParam(QStringLiteral("id"), 1);
        select.open(t);
        QVERIFY(select.fetch());
        read = select.value(0);
        QVERIFY(!select.fetch());
    });
    QCOMPARE(read.isNull(), expected.isNull());
    if (!expected.isNull()) {
        // QVariant's == converts between number types, so an int 5 equals a 64-bit 5. The types
        // are compared first to catch a column that reads as the wrong one.
        QCOMPARE(read.metaType(), expected.metaType());
        QCOMPARE(read, expected);
    }
}

void FirebirdTest::outOfRangeNumberIsRefusedAndNothingStored_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");

    // 10^15 with four decimals needs 10^19 units, past the BIGINT limit. The four rows bring the
    // same number as text, double, integer and Decimal, since each type is converted in its own
    // way.
    QTest::newRow("numeric(18,4) text") << "N184" << QVariant(QStringLiteral("1000000000000000"));
    QTest::newRow("numeric(18,4) double") << "N184" << QVariant(1e15);
    QTest::newRow("numeric(18,4) integer") << "N184" << QVariant(qlonglong(1000000000000000LL));
    QTest::newRow("numeric(18,4) decimal")
        << "N184" << QVariant::fromValue(Decimal(1000000000000000LL, 0));
    // This lies half a unit above the largest value, .5807, and rounds up to .5808. The range
    // therefore has to be checked after rounding, not before.
    QTest::newRow("numeric(18,4) rounds past its largest")
        << "N184" << QVariant(QStringLiteral("922337203685477.58075"));
    // 3276.8 is 32,768 tenths, one more than a SMALLINT holds.
    QTest::newRow("numeric(4,1) past its smallint") << "N4" << QVariant(QStringLiteral("3276.8"));
    QTest::newRow("integer text") << "I" << QVariant(QStringLiteral("3000000000"));
    QTest::newRow("integer double") << "I" << QVariant(3e9);
    QTest::newRow("integer int64") << "I" << QVariant(qlonglong(3000000000LL));
    QTest::newRow("integer below") << "I" << QVariant(QStringLiteral("-2147483649"));
    QTest::newRow("bigint text") << "B" << QVariant(QStringLiteral("9223372036854775808"));
    QTest::newRow("bigint text below") << "B" << QVariant(QStringLiteral("-9223372036854775809"));
    QTest::newRow("bigint double") << "B" << QVariant(1e19);
    // 2^63 fits the unsigned type only; taken over as signed it would turn into the smallest
    // BIGINT.
    QTest::newRow("bigint unsigned") << "B" << QVariant(qulonglong(9223372036854775808ULL));
    // Forty digits pass 64 bits many times over, so a test of the final, wrapped number alone
    // could miss the overflow.
    QTest::newRow("bigint many digits") << "B" << QVariant(QStringLiteral("1").repeated(40));
}

void FirebirdTest::outOfRangeNumberIsRefusedAndNothingStored()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);

    try {
        insertValue(*tdb, QStringLiteral("ALLTYPES"), column, value);
        // Reached only if the insert was accepted. Reading the value back shows in the report
        // whether it was wrapped or cut.
        QFAIL(qPrintable(QStringLiteral("stored as %1")
                             .arg(readValue(*tdb, QStringLiteral("ALLTYPES"), column).toString())));
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(QLatin1String("overflow"), Qt::CaseInsensitive),
                 qPrintable(e.message()));
        // A caller that tells lock conflicts apart must not take a bad number for another user's
        // change.
        QVERIFY(!e.isLockConflict());
    }
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ALLTYPES")).toInt(), 0);
}

void FirebirdTest::fieldRefusesOutOfRangeNumbers_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected"); // invalid: refused

    const QVariant refused;
    QTest::newRow("integer double") << "I" << QVariant(3e9) << refused;
    QTest::newRow("integer int64") << "I" << QVariant(qlonglong(3000000000LL)) << refused;
    QTest::newRow("integer text") << "I" << QVariant(QStringLiteral("3000000000")) << refused;
    // 40000 is a valid int, but the column ends at 32767: the limit comes from the column, not
    // from the C++ type of the value.
    QTest::newRow("smallint int") << "S" << QVariant(40000) << refused;
    QTest::newRow("bigint double") << "B" << QVariant(1e19) << refused;
    QTest::newRow("bigint largest text") << "B" << QVariant(QStringLiteral("9223372036854775807"))
                                         << QVariant(qlonglong(9223372036854775807LL));
    QTest::newRow("numeric(18,4) text")
        << "N184" << QVariant(QStringLiteral("1000000000000000")) << refused;
    QTest::newRow("numeric(18,4) double") << "N184" << QVariant(1e15) << refused;
    QTest::newRow("numeric(18,4) decimal")
        << "N184" << QVariant::fromValue(Decimal(1000000000000000LL, 0)) << refused;
    QTest::newRow("numeric(18,4) exact text")
        << "N184" << QVariant(QStringLiteral("922337203685409.1234"))
        << QVariant::fromValue(Decimal(9223372036854091234LL, 4));
    QTest::newRow("numeric(4,1) past its smallint")
        << "N4" << QVariant(QStringLiteral("3276.8")) << refused;
}

// Checks the same limits one level higher: setValue() itself has to refuse, while the user is
// still editing, rather than leave it to the update. Accepted values go on through post() and
// applyUpdates() and are read back from the table.
void FirebirdTest::fieldRefusesOutOfRangeNumbers()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID) VALUES (1)"));
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, %1 FROM ALLTYPES").arg(column));
    UpdateSql update;
    // The plain name takes the edited value, and the OLD_ name the value the row was read with.
    update.modifySql =
        QStringLiteral("UPDATE ALLTYPES SET %1 = :%1 WHERE ID = :OLD_ID").arg(column);
    q.setUpdateObject(&update);
    // With cached updates post() keeps the change in the query; applyUpdates() is what runs
    // modifySql.
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    Field& f = q.fieldByName(column);
    if (!expected.isValid()) {
        try {
            f.setValue(value);
            QFAIL(qPrintable(QStringLiteral("taken as %1").arg(f.asString())));
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("overflow"), Qt::CaseInsensitive),
                     qPrintable(e.message()));
            // The message names the value refused.
            const QString shown = value.metaType() == QMetaType::fromType<Decimal>()
                                      ? value.value<Decimal>().toString()
                                      : value.toString();
            QVERIFY2(e.message().contains(QStringLiteral("the value %1 is").arg(shown)),
                     qPrintable(e.message()));
        }
        return;
    }
    f.setValue(value);
    // The field already holds the converted value here, before anything has gone to the database.
    QCOMPARE(f.value(), expected);
    q.post();
    q.applyUpdates();
    QCOMPARE(readValue(*tdb, QStringLiteral("ALLTYPES"), column), expected);
}

void FirebirdTest::textRoundTripsWholeOrFails_data()
{
    QTest::addColumn<QString>("columnType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("fits");

    // The euro sign takes three bytes in UTF-8, so 21,847 of them pass the 65,535 that fit a
    // 16-bit length; such a length would wrap to 5.
    const QString threeByteText = QStringLiteral("\u20AC").repeated(21847); // 65,541 bytes
    QByteArray binary(5 * 1024 * 1024, Qt::Uninitialized);
    // Each block of 256 bytes is shifted by one against the block before it, so a swapped or
    // repeated block shows. The pattern starts over after 65,536 bytes, where a lost piece shows
    // in the size.
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);

    // The widest VARCHAR there is; a UTF8 connection reads single-byte character sets
    // only up to 8191 characters, so the text goes without character set.
    QTest::newRow("32,765 ASCII bytes into VARCHAR(32765)")
        << "VARCHAR(32765) CHARACTER SET NONE" << QVariant(QString(32765, QLatin1Char('x')))
        << true;
    // OCTETS marks plain bytes: the column must read as a QByteArray, which the type check in the
    // slot asks for.
    QTest::newRow("32,765 bytes into a binary VARCHAR(32765)")
        << "VARCHAR(32765) CHARACTER SET OCTETS" << QVariant(binary.left(32765)) << true;
    // 8,191 characters take 24,573 bytes here; the column reserves four bytes for each, 32,764 in
    // all.
    QTest::newRow("widest UTF-8 VARCHAR full of three-byte characters")
        << "VARCHAR(8191)" << QVariant(QStringLiteral("\u20AC").repeated(8191)) << true;
    QTest::newRow("21,847 three-byte characters into a VARCHAR")
        << "VARCHAR(8191)" << QVariant(threeByteText) << false;
    QTest::newRow("21,847 three-byte characters into a BLOB")
        << "BLOB SUB_TYPE TEXT" << QVariant(threeByteText) << true;
    // One byte more than a 16-bit length can hold, where a wrapped length would be 0.
    QTest::newRow("65,536 ASCII bytes into a BLOB")
        << "BLOB SUB_TYPE TEXT" << QVariant(QString(65536, QLatin1Char('y'))) << true;
    QTest::newRow("5 MB binary BLOB") << "BLOB SUB_TYPE BINARY" << QVariant(binary) << true;
    QTest::newRow("101 characters into VARCHAR(100)")
        << "VARCHAR(100)" << QVariant(QString(101, QLatin1Char('z'))) << false;
    QTest::newRow("101 characters into CHAR(100)")
        << "CHAR(100)" << QVariant(QString(101, QLatin1Char('z'))) << false;
}

// Each row makes a table with its own column type. A text that fits has to come back whole, and
// one that does not has to raise an error and leave no row: a silently shortened text is the
// outcome ruled out.
void FirebirdTest::textRoundTripsWholeOrFails()
{
    QFETCH(QString, columnType);
    QFETCH(QVariant, value);
    QFETCH(bool, fits);

    tdb->exec(QStringLiteral("CREATE TABLE TEXTS (ID INTEGER NOT NULL PRIMARY KEY, X %1)")
                  .arg(columnType));
    if (!fits) {
        try {
            insertValue(*tdb, QStringLiteral("TEXTS"), QStringLiteral("X"), value);
            QFAIL(qPrintable(QStringLiteral("stored %1 characters")
                                 .arg(readValue(*tdb, QStringLiteral("TEXTS"), QStringLiteral("X"))
                                          .toString()
                                          .size())));
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("truncation"), Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM TEXTS")).toInt(), 0);
        return;
    }
    insertValue(*tdb, QStringLiteral("TEXTS"), QStringLiteral("X"), value);
    const QVariant read = readValue(*tdb, QStringLiteral("TEXTS"), QStringLiteral("X"));
    QCOMPARE(read.metaType(), value.metaType());
    if (value.metaType().id() == QMetaType::QByteArray) {
        // Sizes come first, as their failure prints both numbers, while the comparison after it
        // says only that the contents differ.
        QCOMPARE(read.toByteArray().size(), value.toByteArray().size());
        QVERIFY(read.toByteArray() == value.toByteArray());
    } else {
        QCOMPARE(read.toString().size(), value.toString().size());
        QVERIFY(read.toString() == value.toString());
    }
}

void FirebirdTest::roundTripsLargeTextBlob()
{
    QString text;
    // Each round adds one two-byte character, so a blob read in pieces of a fixed byte count can
    // be cut inside a character. Decoding piece by piece would damage the text there.
    while (text.size() < 200 * 1024)
        text += QStringLiteral("Engine 7 responded; Peña on scene. ");
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement insert(db.attachment(), t,
                             QStringLiteral("INSERT INTO ALLTYPES (ID, TB) VALUES (2, :TB)"));
        insert.setParam(QStringLiteral("TB"), text);
        insert.execute(t);
    });
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT TB FROM ALLTYPES WHERE ID = 2")).toString(), text);
}

void FirebirdTest::readsCharWithoutTrailingBlanksAndVarcharAsStored()
{
    // CHAR(10) is padded with blanks to its width, so the two typed ones cannot be told from the
    // padding and are dropped on reading. A VARCHAR keeps its own length, and there the blanks
    // belong to the value.
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, C, V) VALUES (3, 'ab  ', 'ab  ')"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT C FROM ALLTYPES WHERE ID = 3")).toString(),
             QStringLiteral("ab"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 3")).toString(),
             QStringLiteral("ab  "));
}

// rowBytes() hands out a fetched row in raw form and valueIn() decodes such bytes later. The first
// row is read both ways, and the values from row() serve as the yardstick.
void FirebirdTest::keptRowBytesReadAsTheRowWasRead()
{
    tdb->exec(QStringLiteral(
        "INSERT INTO ALLTYPES (ID, S, I, B, F, D, N, N4, C, V, DT, TM, TS, BO, N184) VALUES "
        "(1, -3, 70000, 9000000000, 1.5, 2.25, 12.34, 123.4, 'kept  ', 'kept  ', "
        "'2026-03-01', '12:34:56', '2026-03-01 12:34:56.789', TRUE, 1.2345)"));
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, S, C, V) VALUES (2, 4, 'next', 'next')"));
    // The blob columns are left out: a fetched row holds only a blob's id, not its content.
    const QString columns = QStringLiteral("ID, S, I, B, F, D, N, N4, C, V, DT, TM, TS, BO, N184");
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement select(db.attachment(), t,
                             QStringLiteral("SELECT %1 FROM ALLTYPES ORDER BY ID").arg(columns));
        select.open(t);
        QVERIFY(select.fetch());
        const QVariantList first = select.row();
        const std::vector<unsigned char> kept = select.rowBytes();
        // The statement moves on: the kept bytes still read as the first row.
        QVERIFY(select.fetch());
        // Shows that the statement's own buffer now holds the second row, so a valueIn() that
        // ignored its argument would be caught below.
        QCOMPARE(select.value(1).toInt(), 4);
        for (int i = 0; i < int(first.size()); ++i) {
            // A null in the first row would make the comparison for that column worthless, so the
            // setup is checked along the way.
            QVERIFY2(!first.at(i).isNull() || i == 0, qPrintable(QString::number(i)));
            QCOMPARE(select.valueIn(kept.data(), i), first.at(i));
        }
        // The second row's nulls read as nulls.
        const std::vector<unsigned char> second = select.rowBytes();
        // Place 2 is I, which the second insert left out; place 8 is C, which it filled.
        QVERIFY(select.valueIn(second.data(), 2).isNull());
        QCOMPARE(select.valueIn(second.data(), 8).toString(), QStringLiteral("next"));
    });
}

// Inserts the same key twice and then a new one. The third insert succeeds only if the failed
// statement has left the connection without a broken transaction.
void FirebirdTest::uniqueViolationCarriesServerMessageAndConnectionStaysUsable()
{
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID) VALUES (10)"));
    try {
        tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID) VALUES (10)"));
        QFAIL("a duplicate key was accepted");
    } catch (const DatabaseError& e) {
        QVERIFY2(
            e.message().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint")),
            qPrintable(e.message()));
        QVERIFY(e.isUniqueViolation());
        QCOMPARE(e.sqlCode(), -803);
    }
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID) VALUES (11)"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ALLTYPES")).toInt(), 2);
}

// One transaction updates a row and stays open while another attachment tries the same row. The
// second attachment is essential: a transaction does not conflict with its own changes, so a
// single one could update the row twice.
void FirebirdTest::lockConflictFailsAfterTimeout()
{
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, V) VALUES (20, 'first')"));
    Database& first = tdb->db();
    auto second = tdb->attachAgain(QStringLiteral("SECOND"), 1);

    // Stays open across the whole try block, since its uncommitted update is the lock the second
    // attachment runs into.
    Transaction holding(first);
    first.attachment().execute(first.transaction(),
                               QStringLiteral("UPDATE ALLTYPES SET V = 'mine' WHERE ID = 20"));
    try {
        Transaction other(*second);
        second->attachment().execute(
            second->transaction(),
            QStringLiteral("UPDATE ALLTYPES SET V = 'theirs' WHERE ID = 20"));
        QFAIL("the second update did not meet the first one's lock");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
        // The server may word the same situation as a conflict or as a deadlock, so either is
        // accepted; isLockConflict() is the check callers can build on.
        QVERIFY2(e.message().contains(QLatin1String("conflict"), Qt::CaseInsensitive) ||
                     e.message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive),
                 qPrintable(e.message()));
    }
    // The first writer must come through unharmed: its commit succeeds and its text is the one
    // stored.
    holding.commit();
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 20")).toString(),
             QStringLiteral("mine"));
}

void FirebirdTest::parameterTextNeverBecomesSql()
{
    // Pasted into the statement, the quotes would end the literal and the rest could run as SQL.
    // As a parameter it is stored character by character.
    const QString hostile = QStringLiteral("O'Brien\"; '; DROP TABLE VERSION; --");
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement insert(db.attachment(), t,
                             QStringLiteral("INSERT INTO ALLTYPES (ID, V) VALUES (30, :V)"));
        insert.setParam(QStringLiteral("V"), hostile);
        insert.execute(t);
    });
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 30")).toString(),
             hostile);
    // VERSION is not made by init(); it comes with the test database and holds one row, so the
    // count shows that the table is still there.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM VERSION")).toInt(), 1);
}

void FirebirdTest::sameParameterNameTwiceAndReexecution()
{
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        // :ID stands twice but is one parameter, set once for both places. The colon word inside
        // the comment is not a parameter at all, so two names are expected.
        fb::Statement insert(
            db.attachment(), t,
            QStringLiteral(
                "INSERT INTO ALLTYPES (ID, I, V) VALUES (:ID, :ID, :V) /* :NOT_A_PARAM */"));
        QCOMPARE(insert.paramNames(), QStringList({QStringLiteral("ID"), QStringLiteral("V")}));
        // One prepared statement runs five times, for IDs 40 to 44. The text grows with the ID,
        // from one x to five, so a value left over from the round before would show.
        for (int id = 40; id < 45; ++id) {
            insert.setParam(QStringLiteral("ID"), id);
            // By its place among the names as well as by its name.
            const QString v = QStringLiteral("x").repeated(id - 39);
            if (id % 2)
                insert.setParamAt(1, v);
            else
                insert.setParam(QStringLiteral("V"), v);
            insert.execute(t);
        }
        // The two names have the places 0 and 1, so place 2 lies past the end.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, insert.setParamAt(2, 1));
    });
    // Only rows where both places of :ID received the same number count: 40 + 41 + 42 + 43 + 44 =
    // 210.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT SUM(I) FROM ALLTYPES WHERE ID = I")).toLongLong(),
             210LL);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 44")).toString(),
             QStringLiteral("xxxxx"));
}

void FirebirdTest::valueTooLongForColumnIsRefusedByServer()
{
    Database& db = tdb->db();
    try {
        db.run([&](fb::TransactionHandle& t) {
            fb::Statement insert(db.attachment(), t,
                                 QStringLiteral("INSERT INTO ALLTYPES (ID, C) VALUES (50, :C)"));
            // Eleven characters for a CHAR(10); a silent cut would store "eleven cha".
            insert.setParam(QStringLiteral("C"), QStringLiteral("eleven char"));
            insert.execute(t);
        });
        QFAIL("a text longer than its column was stored");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(QLatin1String("truncation"), Qt::CaseInsensitive),
                 qPrintable(e.message()));
    }
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ALLTYPES")).toInt(), 0);
}

void FirebirdTest::badParameterValueNamesTheParameter()
{
    Database& db = tdb->db();
    try {
        db.run([&](fb::TransactionHandle& t) {
            fb::Statement insert(
                db.attachment(), t,
                QStringLiteral("INSERT INTO ALLTYPES (ID, S) VALUES (60, :SMALL)"));
            // 70000 is past the SMALLINT limit of 32767. The parameter is called SMALL and the
            // column S, so finding SMALL in the message proves that the parameter is the one
            // named.
            insert.setParam(QStringLiteral("SMALL"), 70000);
            insert.execute(t);
        });
        QFAIL("an out-of-range value was stored");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(QLatin1String("SMALL")), qPrintable(e.message()));
    }
}

void FirebirdTest::storedProcedureOutputsAndSetGenerator()
{
    ScriptRunner runner(tdb->db());
    // The procedure body contains semicolons, so the terminator is changed to ^ while it is
    // created and set back afterwards.
    runner.runText(
        QStringLiteral("CREATE GENERATOR THING_GEN;\n"
                       "SET TERM ^ ;\n"
                       "CREATE PROCEDURE GET_THINGID (STEP INTEGER) RETURNS (ID INTEGER) AS\n"
                       "BEGIN\n  ID = GEN_ID(THING_GEN, :STEP);\nEND^\n"
                       "SET TERM ; ^\n"),
        QStringLiteral("procs.sql"));
    Database& db = tdb->db();
    // Each call prepares the procedure anew in its own transaction and answers the number it
    // returned.
    auto next = [&]() {
        QVariant id;
        db.run([&](fb::TransactionHandle& t) {
            fb::Statement proc(db.attachment(), t,
                               QStringLiteral("EXECUTE PROCEDURE GET_THINGID(:STEP)"));
            QCOMPARE(proc.kind(), fb::StatementKind::ExecProcedure);
            proc.setParam(QStringLiteral("STEP"), 1);
            proc.execute(t);
            QCOMPARE(proc.columns().first().name, QStringLiteral("ID"));
            // An EXECUTE PROCEDURE has its one output row ready after execute(); no fetch() is
            // needed.
            id = proc.value(0);
        });
        return id.toInt();
    };
    QCOMPARE(next(), 1);
    QCOMPARE(next(), 2);
    // GEN_ID adds the step before it answers, so after a reset to 0 the next number is 1. The
    // closing semicolon is part of the text handed to exec() and must not upset it.
    tdb->exec(QStringLiteral("SET GENERATOR THING_GEN TO 0;"));
    QCOMPARE(next(), 1);
}

void FirebirdTest::attachedUserNamesListsBothAttachments()
{
    auto second = tdb->attachAgain(QStringLiteral("SECOND"));
    const QStringList names = tdb->db().attachedUserNames();
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.first().toUpper(), QStringLiteral("ORVANE"));
}

// The server run must reach its server as a workstation does, not fall back to the file.
void FirebirdTest::serverRunGoesOverTcpToTheLoopback()
{
    if (test::testServer().isEmpty())
        QSKIP("the embedded run: no server named by FIRE_TEST_SERVER");
    // The server's monitoring table describes this very connection, so the answer does not depend
    // on what the client believes. The helper joins the columns of a row with a bar.
    const QStringList attachments = test::rowsAsText(
        tdb->db(), QStringLiteral("SELECT MON$REMOTE_PROTOCOL, MON$REMOTE_ADDRESS FROM "
                                  "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    // The address carries the client's port: "127.0.0.1/45006".
    QCOMPARE(attachments.size(), 1);
    QVERIFY2(attachments.first().startsWith(QLatin1String("TCPv4|127.0.0.1/")),
             qPrintable(attachments.first()));
}

void FirebirdTest::daylightSavingGapReadsShowsAndSaves()
{
    // 02:30 does not exist in New York on 10 March 2024: clocks went from 02:00 to 03:00.
    const test::ScopedTimeZone zone("America/New_York");
    // The time goes in as SQL text, so no date type on the client has touched it before the query
    // reads it.
    tdb->exec(QStringLiteral(
        "INSERT INTO ALLTYPES (ID, TS, V) VALUES (1, '2024-03-10 02:30:00', 'before')"));

    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, TS, V FROM ALLTYPES"));
    UpdateSql update;
    // The stored timestamp must come back exactly for the row to be found.
    update.modifySql =
        QStringLiteral("UPDATE ALLTYPES SET TS = :TS, V = :V WHERE ID = :OLD_ID AND TS = :OLD_TS");
    q.setUpdateObject(&update);
    q.setCachedUpdates(true);
    q.open();
    Field& ts = q.fieldByName(QStringLiteral("TS"));
    // A QDateTime in New York time cannot represent this hour; the field must still give the wall
    // clock as stored.
    QCOMPARE(ts.asDateTime().time(), QTime(2, 30));
    QCOMPARE(ts.asDateTime().date(), QDate(2024, 3, 10));
    QCOMPARE(ts.displayText(), QStringLiteral("03/10/2024 02:30:00"));

    q.edit();
    q.fieldByName(QStringLiteral("V")).setValue(QStringLiteral("after"));
    q.post();
    // If the old timestamp had moved by an hour, the WHERE clause would find no row and V would
    // keep its first text.
    q.applyUpdates();
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 1")).toString(),
             QStringLiteral("after"));
    // The cast is done by the server, so this shows the stored value without any client
    // conversion.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT CAST(TS AS VARCHAR(30)) FROM ALLTYPES")).toString(),
             QStringLiteral("2024-03-10 02:30:00.0000"));

    // Typed in, the same wall-clock time is kept as well.
    q.edit();
    ts.setAsString(QStringLiteral("03/10/2024 02:45"));
    q.post();
    q.applyUpdates();
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT CAST(TS AS VARCHAR(30)) FROM ALLTYPES")).toString(),
             QStringLiteral("2024-03-10 02:45:00.0000"));
}

void FirebirdTest::finerThanMillisecondsSurvivesASave()
{
    // Both times have a fourth decimal, one digit finer than Qt's own types can hold.
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, TS, TM, V) VALUES "
                             "(1, '2024-01-01 10:00:00.1234', '10:00:00.5678', 'before')"));
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, TS, TM, V FROM ALLTYPES"));
    UpdateSql update;
    // The old times are part of the WHERE clause, so keeping them only to the millisecond would
    // compare .123 with .1234 and find no row. Both are also written back although only V is
    // edited, so a shortened value would damage the stored one.
    update.modifySql = QStringLiteral("UPDATE ALLTYPES SET TS = :TS, TM = :TM, V = :V "
                                      "WHERE ID = :OLD_ID AND TS = :OLD_TS AND TM = :OLD_TM");
    q.setUpdateObject(&update);
    q.setCachedUpdates(true);
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("TS")).asDateTime(),
             QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, 123), Qt::UTC));
    // The extra digit is cut, not rounded: .5678 reads as 567 milliseconds, not 568.
    QCOMPARE(q.fieldByName(QStringLiteral("TM")).asTime(), QTime(10, 0, 0, 567));
    QCOMPARE(q.fieldByName(QStringLiteral("TS")).displayText(),
             QStringLiteral("01/01/2024 10:00:00"));
    q.edit();
    q.fieldByName(QStringLiteral("V")).setValue(QStringLiteral("after"));
    q.post();
    q.applyUpdates();
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V || ' ' || CAST(TS AS VARCHAR(30)) || ' ' || "
                                        "CAST(TM AS VARCHAR(20)) FROM ALLTYPES"))
                 .toString(),
             QStringLiteral("after 2024-01-01 10:00:00.1234 10:00:00.5678"));
}

void FirebirdTest::collatedColumnReportsSizeInCharacters()
{
    // A UTF8 character may take four bytes, so a column of 12 characters is described as 48 bytes.
    // The size must be turned back into characters, with or without a collation.
    tdb->exec(QStringLiteral("CREATE TABLE NAMES (ID INTEGER NOT NULL PRIMARY KEY, "
                             "PLAIN VARCHAR(40), CI VARCHAR(40) COLLATE UNICODE_CI, "
                             "FIXED CHAR(12) CHARACTER SET UTF8 COLLATE UNICODE_CI_AI)"));
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        // Preparing is enough to know the columns; the statement is never opened and the table
        // stays empty.
        fb::Statement select(db.attachment(), t,
                             QStringLiteral("SELECT PLAIN, CI, FIXED FROM NAMES"));
        QCOMPARE(select.columns().at(0).size, 40);
        QCOMPARE(select.columns().at(1).size, 40);
        QCOMPARE(select.columns().at(1).type, fb::ColumnType::VarChar);
        QCOMPARE(select.columns().at(2).size, 12);
    });
}

void FirebirdTest::locateAndLookupCompareBigintExactly()
{
    // Neighbours that one double cannot tell apart (2^53 and 2^53 + 1).
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, B) VALUES (1, 9007199254740992)"));
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, B) VALUES (2, 9007199254740993)"));
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, B FROM ALLTYPES ORDER BY ID"));
    q.open();
    // Compared as doubles both rows would look the same and the search would stop at row 1;
    // finding row 2 needs a whole-number comparison.
    QVERIFY(q.locate(QStringLiteral("B"), QVariant(qlonglong(9007199254740993LL))));
    QCOMPARE(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // A Decimal without decimals has to match a BIGINT just as exactly, and the search has to go
    // back to a row before the current one.
    QVERIFY(q.locate(QStringLiteral("B"), QVariant::fromValue(Decimal(9007199254740992LL, 0))));
    QCOMPARE(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    QCOMPARE(q.lookup(QStringLiteral("B"), {QVariant(qlonglong(9007199254740993LL))},
                      QStringLiteral("ID")),
             QVariant(2));
    QVERIFY(!q.locate(QStringLiteral("B"), QVariant(qlonglong(9007199254740994LL))));
}

void FirebirdTest::booleanTextStoresAsFieldReadsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    for (const char* yes : {"T", "Y", "y", "True", "1", "Yes"})
        QTest::newRow(yes) << QString::fromLatin1(yes) << true;
    for (const char* no : {"F", "N", "False", "0", "no"})
        QTest::newRow(no) << QString::fromLatin1(no) << false;
}

// Text becomes a boolean in two places: when it is bound to a BOOLEAN column and when asBoolean()
// reads a text column. Both have to agree on each word, or the same answer would mean different
// things depending on the column it is kept in.
void FirebirdTest::booleanTextStoresAsFieldReadsIt()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);

    insertValue(*tdb, QStringLiteral("ALLTYPES"), QStringLiteral("BO"), text);
    QCOMPARE(readValue(*tdb, QStringLiteral("ALLTYPES"), QStringLiteral("BO")), QVariant(expected));

    // A text column holding the same text reads the same way through Field::asBoolean.
    tdb->exec(QStringLiteral("UPDATE ALLTYPES SET V = '%1'").arg(text));
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT V FROM ALLTYPES"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("V")).asBoolean(), expected);
}

// execute() on a SELECT also fetches, and these errors arise only then, not when the statement is
// prepared or opened. If they were swallowed, the call would look like a query that found no row.
void FirebirdTest::selectThroughExecuteRaisesItsFetchError()
{
    Database& db = tdb->db();
    auto executeOnce = [&](const QString& sql) {
        db.run([&](fb::TransactionHandle& t) {
            fb::Statement select(db.attachment(), t, sql);
            select.execute(t);
        });
    };
    try {
        // RDB$DATABASE has exactly one row, so the expression is evaluated once.
        executeOnce(QStringLiteral("SELECT 1/0 FROM RDB$DATABASE"));
        QFAIL("a division by zero answered a row count");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(QLatin1String("divi"), Qt::CaseInsensitive),
                 qPrintable(e.message()));
        QVERIFY(!e.isLockConflict());
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, executeOnce(QStringLiteral(
                                                "SELECT CAST('x' AS INTEGER) FROM RDB$DATABASE")));

    // A row another transaction holds: WITH LOCK meets the lock at the fetch.
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, V) VALUES (1, 'held')"));
    auto second = tdb->attachAgain(QStringLiteral("SECOND"), 1);
    // Its uncommitted update keeps the row locked until the rollback at the end of the test.
    Transaction holding(db);
    db.attachment().execute(db.transaction(),
                            QStringLiteral("UPDATE ALLTYPES SET V = 'mine' WHERE ID = 1"));
    try {
        second->run([&](fb::TransactionHandle& t) {
            fb::Statement locking(second->attachment(), t,
                                  QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 1 WITH LOCK"));
            locking.execute(t);
        });
        QFAIL("the locked row was answered");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
    }
    holding.rollback();
}

// After a run without a row the outputs have to be null rather than keep the values of the run
// before. The same statement, and later the same StoredProc, therefore runs first with a key that
// exists and then with one that does not.
void FirebirdTest::singletonWithoutRowLeavesOutputsNull()
{
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, I, V) VALUES (1, 5, 'found')"));
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement select(db.attachment(), t,
                             QStringLiteral("SELECT I, V, TS FROM ALLTYPES WHERE ID = :ID"));
        select.setParam(QStringLiteral("ID"), 1);
        // For a SELECT, execute() answers the number of rows found: 1 here, 0 for the missing key.
        QCOMPARE(select.execute(t), 1);
        QCOMPARE(select.value(1).toString(), QStringLiteral("found"));
        select.setParam(QStringLiteral("ID"), 2);
        QCOMPARE(select.execute(t), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(select.value(i).isNull(), qPrintable(select.value(i).toString()));
    });

    ScriptRunner runner(tdb->db());
    // A SELECT ... INTO that finds no row leaves NAME as it was, which is null at the start of the
    // procedure.
    runner.runText(QStringLiteral("SET TERM ^ ;\n"
                                  "CREATE PROCEDURE NAME_OF (K INTEGER) RETURNS (NAME VARCHAR(40))"
                                  " AS BEGIN\n  SELECT V FROM ALLTYPES WHERE ID = :K INTO :NAME;\n"
                                  "END^\nSET TERM ; ^\n"),
                   QStringLiteral("proc.sql"));
    StoredProc proc(QStringLiteral("FIRE"), QStringLiteral("NAME_OF"));
    proc.paramByName(QStringLiteral("K")).setValue(1);
    proc.execProc();
    QCOMPARE(proc.paramByName(QStringLiteral("NAME")).asString(), QStringLiteral("found"));
    proc.paramByName(QStringLiteral("K")).setValue(2);
    proc.execProc();
    QVERIFY(proc.paramByName(QStringLiteral("NAME")).isNull());
}

void FirebirdTest::procedureNumericOutputReadsExactly()
{
    ScriptRunner(tdb->db()).runText(
        QStringLiteral("SET TERM ^ ;\n"
                       "CREATE PROCEDURE AMOUNT RETURNS (A NUMERIC(18,4), N NUMERIC(9,2))"
                       " AS BEGIN\n  A = 922337203685409.1234; N = 12345.67;\nEND^\n"
                       "SET TERM ; ^\n"),
        QStringLiteral("proc.sql"));
    StoredProc proc(QStringLiteral("FIRE"), QStringLiteral("AMOUNT"));
    proc.execProc();
    // Nineteen digits again: an output that passed through a double would not print these
    // decimals.
    QCOMPARE(proc.paramByName(QStringLiteral("A")).asString(),
             QStringLiteral("922337203685409.1234"));
    // Reading 12345.67 as an integer rounds to the nearest, so the answer is not 12345.
    QCOMPARE(proc.paramByName(QStringLiteral("N")).asInteger(), 12346);
}

void FirebirdTest::blobOutputOutlivesItsTransaction()
{
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, TB) VALUES (1, 'narrative')"));
    Database& db = tdb->db();
    // Declared outside the block, since the statement has to outlive the transaction it ran on.
    // The handles are made by hand instead of through run(), so the test decides when each one
    // ends.
    std::unique_ptr<fb::Statement> select;
    {
        fb::TransactionHandle t(db.attachment());
        select = std::make_unique<fb::Statement>(db.attachment(), t,
                                                 QStringLiteral("SELECT TB FROM ALLTYPES"));
        select->execute(t);
        t.commit();
    }
    // Read while its transaction was open: the output stays readable.
    QCOMPARE(select->value(0).toString(), QStringLiteral("narrative"));

    // A cursor whose transaction ended reports it, and nothing is touched that is gone.
    {
        auto t = std::make_unique<fb::TransactionHandle>(db.attachment());
        select->open(*t);
        QVERIFY(select->fetch());
        t->commit();
        // The handle is destroyed while the cursor is still open. value() has to notice and throw,
        // and close() has to get by without the handle as well.
        t.reset();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, select->value(0));
        select->close();
    }
}

void FirebirdTest::isLockConflictOnlyForLockConflicts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("duplicate key") << "INSERT INTO ALLTYPES (ID) VALUES (1)";
    QTest::newRow("division by zero") << "UPDATE ALLTYPES SET I = 1/0";
    QTest::newRow("conversion") << "UPDATE ALLTYPES SET I = CAST('x' AS INTEGER)";
    QTest::newRow("no such table") << "DELETE FROM NO_SUCH_TABLE";
    QTest::newRow("null into not null") << "UPDATE ALLTYPES SET ID = NULL";
}

void FirebirdTest::isLockConflictOnlyForLockConflicts()
{
    QFETCH(QString, sql);
    // An UPDATE on an empty table evaluates nothing and would succeed, so the failing expressions
    // need a row to work on. The same row is what the duplicate key collides with.
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID) VALUES (1)"));
    try {
        tdb->exec(sql);
        QFAIL("the statement did not fail");
    } catch (const DatabaseError& e) {
        QVERIFY2(!e.isLockConflict(), qPrintable(e.message()));
    }
}

void FirebirdTest::splitsScriptWithSetTermAndComments()
{
    // Semicolons stand where they do not end a statement: in a line comment, in a default value,
    // in a block comment, after a doubled quote and in a procedure body under another terminator.
    const QString script = QStringLiteral("-- heading comment; with a semicolon\n"
                                          "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
                                          "/* block ; comment */\n"
                                          "INSERT INTO A VALUES ('it''s; fine');\n"
                                          "SET TERM !! ;\n"
                                          "CREATE PROCEDURE P AS BEGIN\n  EXIT;\nEND!!\n"
                                          "SET TERM ; !!\n"
                                          "COMMIT;");
    const QList<ScriptStatement> statements = splitScript(script);
    // The comments and both SET TERM lines are used up by the splitter; COMMIT is handed on as a
    // statement of its own.
    QCOMPARE(statements.size(), 4);
    QCOMPARE(statements[0].sql, QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT ';')"));
    // Lines count from one and name the line where the statement itself starts, not the comment
    // above it.
    QCOMPARE(statements[0].line, 2);
    QCOMPARE(statements[1].sql, QStringLiteral("INSERT INTO A VALUES ('it''s; fine')"));
    QCOMPARE(statements[1].line, 4);
    QCOMPARE(statements[2].sql, QStringLiteral("CREATE PROCEDURE P AS BEGIN\n  EXIT;\nEND"));
    QCOMPARE(statements[2].line, 6);
    QCOMPARE(statements[3].sql, QStringLiteral("COMMIT"));
}

void FirebirdTest::scriptRunnerCreatesProcedureBetweenSetTerm()
{
    ScriptRunner runner(tdb->db());
    // There is no COMMIT after the CREATE statements, so the runner has to commit them itself;
    // otherwise EXECUTE PROCEDURE could not find ADD_T1.
    runner.runText(
        QStringLiteral(
            "CREATE TABLE T1 (A INTEGER);\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE ADD_T1 (V INTEGER) AS\nBEGIN\n  INSERT INTO T1 VALUES (:V);\nEND^\n"
            "SET TERM ; ^\n"
            "EXECUTE PROCEDURE ADD_T1(7);\n"
            "COMMIT;\n"),
        QStringLiteral("t1.sql"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT A FROM T1")).toInt(), 7);
}

void FirebirdTest::scriptErrorNamesFileAndLine()
{
    ScriptRunner runner(tdb->db());
    try {
        runner.runText(QStringLiteral("CREATE TABLE T2 (A INTEGER);\n\nINSERT INTO T2 VALUES (1);\n"
                                      "INSERT INTO NO_SUCH_TABLE VALUES (1);\n"),
                       QStringLiteral("broken.sql"));
        QFAIL("a failing script reported success");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().startsWith(QLatin1String("broken.sql, line 4: ")),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("NO_SUCH_TABLE")), qPrintable(e.message()));
    }
    // The DDL had committed; the insert after it was rolled back with the failure.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM T2")).toInt(), 0);
}

namespace {

// Records each statement done in a table of its own, on the statement's transaction, and
// stops the run (as a cut-off would) before statement stopAt; skips what a table says.
class RecordingObserver : public ScriptObserver {
public:
    RecordingObserver(Database& db, int stopAt, int done) : db_(db), stopAt_(stopAt), done_(done) {}
    // The count comes from the test instead of the RUN_DONE table, so the test decides where a run
    // resumes.
    int alreadyDone(int) override { return done_; }
    void starting(fb::TransactionHandle&, int number, int, const ScriptStatement&) override
    {
        // Statements are numbered from 1, so a stopAt of 0 never cuts the run off.
        if (number == stopAt_)
            throw std::runtime_error("cut off");
    }
    void finished(fb::TransactionHandle& transaction, int number) override
    {
        // Written on the runner's own transaction, so the number is committed or lost together
        // with the statement it stands for. On another transaction the two could disagree after a
        // cut-off.
        db_.attachment().execute(transaction,
                                 QStringLiteral("UPDATE RUN_DONE SET N = %1").arg(number));
    }

private:
    Database& db_;
    int stopAt_;
    int done_;
};

} // namespace

void FirebirdTest::aStatementCommitsWithWhatItsObserverWrites_data()
{
    // A DDL statement commits with the observer's row; a DML one waits for the next commit,
    // so a cut-off loses both.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<QString>("tables");
    QTest::newRow("before the second") << 2 << 1 << "RUN_A";
    // Statement 3, the insert, had run and was recorded, but nothing committed it, so the count
    // falls back to 2.
    QTest::newRow("after an insert, before its commit") << 4 << 2 << "RUN_A,RUN_B";
    // The COMMIT is statement 4 and its own number is kept too.
    QTest::newRow("after the commit") << 5 << 4 << "RUN_A,RUN_B";
    QTest::newRow("after the last insert, before the DDL commits it") << 6 << 4 << "RUN_A,RUN_B";
    // The closing CREATE TABLE commits the insert before it along with itself, so all six are
    // recorded.
    QTest::newRow("to the end") << 0 << 6 << "RUN_A,RUN_B,RUN_C";
}

// Runs the script twice. The first run is cut off before stopAt; the second skips what was
// recorded and has to end as if there had been no cut.
void FirebirdTest::aStatementCommitsWithWhatItsObserverWrites()
{
    QFETCH(int, stopAt);
    QFETCH(int, recorded);
    QFETCH(QString, tables);
    tdb->exec(QStringLiteral("CREATE TABLE RUN_DONE (N INTEGER)"));
    tdb->exec(QStringLiteral("INSERT INTO RUN_DONE (N) VALUES (0)"));
    const QString script = QStringLiteral("CREATE TABLE RUN_A (ID INTEGER);\n"
                                          "CREATE TABLE RUN_B (ID INTEGER);\n"
                                          "INSERT INTO RUN_B (ID) VALUES (1);\n"
                                          "COMMIT;\n"
                                          "INSERT INTO RUN_B (ID) VALUES (2);\n"
                                          "CREATE TABLE RUN_C (ID INTEGER);\n");
    const auto made = [&]() {
        // STARTING WITH takes the underscore literally, where LIKE would read it as a wildcard.
        // TRIM removes the blanks the system table pads its names with.
        return test::rowsAsText(tdb->db(),
                                QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                               "WHERE RDB$RELATION_NAME STARTING WITH 'RUN_' AND "
                                               "RDB$RELATION_NAME <> 'RUN_DONE' ORDER BY 1"))
            .join(QLatin1Char(','));
    };
    RecordingObserver cut(tdb->db(), stopAt, 0);
    try {
        ScriptRunner(tdb->db()).runText(script, QStringLiteral("run.sql"), &cut);
        // Getting here without an exception is right only for the row that is never cut off.
        QCOMPARE(stopAt, 0);
    } catch (const std::runtime_error&) {
        QVERIFY(stopAt > 0);
    }
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT N FROM RUN_DONE")).toInt(), recorded);
    QCOMPARE(made(), tables);
    // Run again after what was recorded, it ends as a run never cut off.
    RecordingObserver again(tdb->db(), 0, recorded);
    ScriptRunner(tdb->db()).runText(script, QStringLiteral("run.sql"), &again);
    QCOMPARE(made(), QStringLiteral("RUN_A,RUN_B,RUN_C"));
    // Each ID must be there exactly once: an insert lost in the cut-off has to run again, and a
    // committed one must not. Cut before statement 4, the second run starts at the lost insert;
    // cut before 5, it starts after the commit.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT ID FROM RUN_B ORDER BY ID")),
             QStringList({"1", "2"}));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT N FROM RUN_DONE")).toInt(), 6);
}

void FirebirdTest::aScriptNotInUtf8IsRefusedAtItsLine()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("latin1.sql"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte 0xe9 is é in Latin-1. In UTF-8 it would have to be followed by continuation bytes,
    // and a quote is none.
    file.write("CREATE TABLE T_LATIN (NAME VARCHAR(20));\n\nINSERT INTO T_LATIN VALUES "
               "('Caf\xe9');\n");
    // Closing writes out the buffered text; the runner opens the file by its path and must find
    // all of it.
    file.close();
    try {
        ScriptRunner(tdb->db()).runFile(path);
        QFAIL("a Latin-1 script ran");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), path + QStringLiteral(", line 3: the script is not UTF-8 text; save "
                                                    "it as UTF-8 and run it again."));
    }
    // Nothing of it ran.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                        "RDB$RELATION_NAME = 'T_LATIN'"))
                 .toInt(),
             0);
}

FIRE_TEST_GUILESS_MAIN(FirebirdTest)
#include "tst_firebird.moc"
