// Rows a query keeps for its connection until the program writes a table they come from:
// a second open reads nothing, every way the program can write the table (a statement, a
// dataset's update statements, a procedure, a procedure it runs, a block, the schema,
// another connection) makes the next open read again and show the change, a write to
// another table does not, and rows read inside a transaction that then rolls back are
// never served afterwards (they held its uncommitted row).
#include "platform/data/CachedRows.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/ScriptRunner.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <QTest>

using namespace fire;

namespace {

// READS counts the rows the code query reads from the table.
const char* schema = R"(
CREATE TABLE CODES (CODE VARCHAR(4) NOT NULL PRIMARY KEY, DESCRIPTION VARCHAR(30));
CREATE TABLE OTHER_ROWS (N INTEGER);
CREATE SEQUENCE READS;
SET TERM ^ ;
CREATE PROCEDURE ADD_CODE (CODE VARCHAR(4)) AS
BEGIN
  INSERT INTO CODES VALUES (:CODE, 'added');
END^
CREATE PROCEDURE ADD_CODE_INSIDE (CODE VARCHAR(4)) AS
BEGIN
  EXECUTE PROCEDURE ADD_CODE :CODE;
END^
CREATE PROCEDURE ADD_OTHER (N INTEGER) AS
BEGIN
  INSERT INTO OTHER_ROWS VALUES (:N);
END^
SET TERM ; ^
INSERT INTO CODES VALUES ('A', 'Alpha');
INSERT INTO CODES VALUES ('B', 'Bravo');
COMMIT;
)";

// GEN_ID(READS, 1) moves the sequence on as the server tests a row and gives a value above zero,
// so the condition drops no row and only leaves a trace of the read. Rows handed out from memory
// leave the sequence where it was.
const QString codesSql =
    QStringLiteral("SELECT CODE, DESCRIPTION FROM CODES WHERE GEN_ID(READS, 1) > 0 ORDER BY CODE");

// Closes the query first so that each call is a new open, the moment when kept rows are either
// served or read again. A row comes back as one text, such as "A|Alpha", in the order of the
// query.
QStringList shown(Query& query)
{
    query.close();
    query.open();
    QStringList rows;
    for (query.first(); !query.eof(); query.next())
        rows << query.fieldByName(QStringLiteral("CODE")).asString() + QLatin1Char('|') +
                    query.fieldByName(QStringLiteral("DESCRIPTION")).asString();
    return rows;
}

void execSql(const QString& sql)
{
    Query(QStringLiteral("FIRE"), sql).execSql();
}

// The value is a QVariant so that the same helper can pass a number to ADD_OTHER and a text to
// ADD_CODE.
void runProcedure(const QString& name, const QString& param, const QVariant& value)
{
    StoredProc proc(QStringLiteral("FIRE"), name);
    proc.paramByName(param).setValue(value);
    proc.execProc();
}

} // namespace

class CachedRowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every data row too, so a code inserted by one case is
    // gone in the next.
    void init();
    void cleanup();

    void keptUntilTheTableIsWritten_data();
    void keptUntilTheTableIsWritten();
    void rowsReadInsideATransactionAreNotKept();
    void parameterValuesReadTheirOwnRows();

private:
    // A step of 0 returns the sequence's value without moving it, so asking does not count as a
    // read. RDB$DATABASE has exactly one row, which makes the result a single value.
    qlonglong reads()
    {
        return tdb->scalar(QStringLiteral("SELECT GEN_ID(READS, 0) FROM RDB$DATABASE"))
            .toLongLong();
    }

    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<Database> other; // another connection of the program
};

void CachedRowsTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    // The procedure bodies contain semicolons, so the schema is a script with SET TERM and goes
    // through the script runner, not through a single statement.
    ScriptRunner(tdb->db()).runText(QString::fromUtf8(schema), QStringLiteral("schema"));
    other = tdb->attachAgain(QStringLiteral("OTHER"));
}

void CachedRowsTest::cleanup()
{
    // The second connection goes before the database it is attached to.
    other.reset();
    tdb.reset();
}

using Write = std::function<void(test::TestDatabase&, Database& other)>;

// Each case pairs a write with the rows the next open must show. Cases that expect the unchanged
// rows are the controls: there the kept rows must survive.
void CachedRowsTest::keptUntilTheTableIsWritten_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QStringList>("after");

    const QStringList before{"A|Alpha", "B|Bravo"};
    const QStringList added{"A|Alpha", "B|Bravo", "C|added"};
    QTest::newRow("nothing") << Write([](auto&, auto&) {}) << before;
    QTest::newRow("another table")
        << Write([](auto&, auto&) { execSql(QStringLiteral("INSERT INTO OTHER_ROWS VALUES (1)")); })
        << before;
    // The call itself names no table. The procedure's body writes OTHER_ROWS, so the rows from
    // CODES must stay kept.
    QTest::newRow("a procedure writing another table")
        << Write([](auto&, auto&) { runProcedure(QStringLiteral("ADD_OTHER"), "N", 1); }) << before;
    QTest::newRow("insert") << Write([](auto&, auto&) {
        execSql(QStringLiteral("INSERT INTO CODES VALUES ('C', 'added')"));
    }) << added;
    // The statement opens with a comment and has the table in small letters; Firebird folds
    // unquoted names to capitals, so this still writes CODES.
    QTest::newRow("update after a comment") << Write([](auto&, auto&) {
        execSql(QStringLiteral("/* renamed */ update codes SET DESCRIPTION = 'Able' "
                               "WHERE CODE = 'A'"));
    }) << QStringList{"A|Able", "B|Bravo"};
    QTest::newRow("delete") << Write([](auto&, auto&) {
        execSql(QStringLiteral("DELETE FROM CODES WHERE CODE = 'B'"));
    }) << QStringList{"A|Alpha"};
    QTest::newRow("update or insert") << Write([](auto&, auto&) {
        execSql(QStringLiteral("UPDATE OR INSERT INTO CODES VALUES ('C', 'added')"));
    }) << added;
    // The program issues no write statement here: the update object, given the table, its key and
    // its columns, supplies the insert when the new row is posted.
    QTest::newRow("a dataset's update statements") << Write([](auto&, auto&) {
        Query codes(QStringLiteral("FIRE"), QStringLiteral("SELECT * FROM CODES ORDER BY CODE"));
        UpdateSql update;
        update.forTable(QStringLiteral("CODES"), {QStringLiteral("CODE")},
                        {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
        codes.setUpdateObject(&update);
        codes.open();
        codes.append();
        codes.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("C"));
        codes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("added"));
        codes.post();
    }) << added;
    QTest::newRow("a procedure") << Write([](auto&, auto&) {
        runProcedure(QStringLiteral("ADD_CODE"), "CODE", "C");
    }) << added;
    // The body of the called procedure names only ADD_CODE; the insert into CODES lies one call
    // deeper.
    QTest::newRow("a procedure run by a procedure")
        << Write([](auto&, auto&) { runProcedure(QStringLiteral("ADD_CODE_INSIDE"), "CODE", "C"); })
        << added;
    QTest::newRow("a block") << Write([](auto&, auto&) {
        execSql(QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO CODES VALUES ('C', 'added'); "
                               "END"));
    }) << added;
    // The FIRE connection runs nothing in this case, so the change has to be noticed from a write
    // made through another Database object.
    QTest::newRow("another connection") << Write([](auto&, Database& other) {
        test::execOn(other, QStringLiteral("INSERT INTO CODES VALUES ('C', 'added')"));
    }) << added;
    QTest::newRow("a plain statement of the connection")
        << Write([](test::TestDatabase& tdb, auto&) {
               tdb.exec(QStringLiteral("INSERT INTO CODES VALUES ('C', 'added')"));
           })
        << added;
}

// Opens the query twice before the write and once after it, and judges by the rows and by the
// READS sequence. The rows alone could not tell a kept result from a fresh read of unchanged data.
void CachedRowsTest::keptUntilTheTableIsWritten()
{
    QFETCH(Write, write);
    QFETCH(QStringList, after);
    Query codes(QStringLiteral("FIRE"), codesSql);
    codes.keepRowsUntilWritten({QStringLiteral("CODES")});
    QCOMPARE(shown(codes), (QStringList{"A|Alpha", "B|Bravo"}));
    const qlonglong firstRead = reads();
    // If the filter never moved the sequence, the equality after the second open would hold
    // without proving anything.
    QVERIFY(firstRead > 0);
    QCOMPARE(shown(codes), (QStringList{"A|Alpha", "B|Bravo"}));
    QCOMPARE(reads(), firstRead);

    write(*tdb, *other);
    QCOMPARE(shown(codes), after);
    // Whether a new read is due follows from the expected rows: "delete" leaves only "A|Alpha", so
    // READS must have grown, while "another table" expects both rows unchanged, so it must stand
    // still.
    const bool written = after != QStringList{"A|Alpha", "B|Bravo"};
    QCOMPARE(reads() > firstRead, written);
}

void CachedRowsTest::rowsReadInsideATransactionAreNotKept()
{
    Query codes(QStringLiteral("FIRE"), codesSql);
    codes.keepRowsUntilWritten({QStringLiteral("CODES")});
    // Fills the kept rows before the transaction, so the open inside it has an older result that
    // it must not serve.
    shown(codes);
    {
        Transaction transaction(tdb->db());
        execSql(QStringLiteral("INSERT INTO CODES VALUES ('C', 'not kept')"));
        // The insert and the query share the connection, so the query sees the uncommitted row.
        QCOMPARE(shown(codes), (QStringList{"A|Alpha", "B|Bravo", "C|not kept"}));
        transaction.rollback();
    }
    QCOMPARE(shown(codes), (QStringList{"A|Alpha", "B|Bravo"}));
}

void CachedRowsTest::parameterValuesReadTheirOwnRows()
{
    Query one(QStringLiteral("FIRE"),
              QStringLiteral("SELECT CODE, DESCRIPTION FROM CODES WHERE CODE = :CODE"));
    one.keepRowsUntilWritten({QStringLiteral("CODES")});
    // The third pass returns to a value already read, after B's row was shown in between, and must
    // give A's row again.
    for (const char* code : {"A", "B", "A"}) {
        one.paramByName(QStringLiteral("CODE")).setValue(QString::fromLatin1(code));
        QCOMPARE(shown(one).value(0).left(1), QString::fromLatin1(code));
    }
    // A cleared parameter is null, and CODE = NULL holds for no row. Serving the rows of the last
    // value, A, would show up here.
    one.paramByName(QStringLiteral("CODE")).clear();
    QVERIFY(shown(one).isEmpty());
}

FIRE_TEST_GUILESS_MAIN(CachedRowsTest)
#include "tst_cachedrows.moc"
