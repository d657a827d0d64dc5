// The Firebird access layer: every type both ways, errors, locks, parameters, scripts.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Decimal.h"
#include "platform/data/ScriptRunner.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QTest>

using namespace fire;

class FirebirdTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripsEveryType_data();
    void roundTripsEveryType();
    void roundTripsLargeTextBlob();
    void readsCharWithoutTrailingBlanksAndVarcharAsStored();
    void uniqueViolationCarriesServerMessageAndConnectionStaysUsable();
    void lockConflictFailsAfterTimeout();
    void parameterTextNeverBecomesSql();
    void sameParameterNameTwiceAndReexecution();
    void valueTooLongForColumnIsRefusedByServer();
    void badParameterValueNamesTheParameter();
    void storedProcedureOutputsAndSetGenerator();
    void attachedUserNamesListsBothAttachments();

    void splitsScriptWithSetTermAndComments();
    void scriptRunnerCreatesProcedureBetweenSetTerm();
    void scriptErrorNamesFileAndLine();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void FirebirdTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    tdb->exec(QStringLiteral(
        "CREATE TABLE ALLTYPES (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, B BIGINT,"
        " F FLOAT, D DOUBLE PRECISION, N NUMERIC(18,2), N4 NUMERIC(4,1), C CHAR(10), V VARCHAR(40),"
        " DT DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN, TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE "
        "BINARY)"));
}

void FirebirdTest::cleanup()
{
    tdb.reset();
}

void FirebirdTest::roundTripsEveryType_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("smallint") << "S" << QVariant(-32768) << QVariant(-32768);
    QTest::newRow("integer") << "I" << QVariant(2147483647) << QVariant(2147483647);
    QTest::newRow("bigint") << "B" << QVariant(qlonglong(9007199254740993LL))
                            << QVariant(qlonglong(9007199254740993LL));
    QTest::newRow("float") << "F" << QVariant(1.5) << QVariant(1.5);
    QTest::newRow("double") << "D" << QVariant(3.141592653589793) << QVariant(3.141592653589793);
    QTest::newRow("numeric exact")
        << "N" << QVariant::fromValue(Decimal(1999, 2)) << QVariant::fromValue(Decimal(1999, 2));
    QTest::newRow("numeric from text")
        << "N" << QVariant(QStringLiteral("19.99")) << QVariant::fromValue(Decimal(1999, 2));
    QTest::newRow("numeric from double")
        << "N" << QVariant(19.99) << QVariant::fromValue(Decimal(1999, 2));
    QTest::newRow("numeric negative small")
        << "N4" << QVariant(QStringLiteral("-0.5")) << QVariant::fromValue(Decimal(-5, 1));
    QTest::newRow("char utf8") << "C" << QVariant(QStringLiteral("Peña"))
                               << QVariant(QStringLiteral("Peña"));
    QTest::newRow("varchar utf8") << "V" << QVariant(QStringLiteral("Señor Müller ✓"))
                                  << QVariant(QStringLiteral("Señor Müller ✓"));
    QTest::newRow("empty varchar is not null")
        << "V" << QVariant(QString(QLatin1String(""))) << QVariant(QString(QLatin1String("")));
    QTest::newRow("date before 1900")
        << "DT" << QVariant(QDate(1850, 3, 1)) << QVariant(QDate(1850, 3, 1));
    QTest::newRow("date from text")
        << "DT" << QVariant(QStringLiteral("2026-12-15")) << QVariant(QDate(2026, 12, 15));
    QTest::newRow("time") << "TM" << QVariant(QTime(23, 59, 58, 120))
                          << QVariant(QTime(23, 59, 58, 120));
    QTest::newRow("timestamp with seconds")
        << "TS" << QVariant(QDateTime(QDate(2026, 1, 31), QTime(7, 8, 9)))
        << QVariant(QDateTime(QDate(2026, 1, 31), QTime(7, 8, 9)));
    QTest::newRow("boolean true") << "BO" << QVariant(true) << QVariant(true);
    QTest::newRow("boolean false") << "BO" << QVariant(false) << QVariant(false);
    QTest::newRow("text blob") << "TB" << QVariant(QStringLiteral("Narrative\nline two é"))
                               << QVariant(QStringLiteral("Narrative\nline two é"));
    QTest::newRow("binary blob") << "BB" << QVariant(QByteArray("\x00\x01\xff jpeg", 9))
                                 << QVariant(QByteArray("\x00\x01\xff jpeg", 9));
    for (const char* column :
         {"S", "I", "B", "F", "D", "N", "C", "V", "DT", "TM", "TS", "BO", "TB", "BB"})
        QTest::newRow(qPrintable(QStringLiteral("null %1").arg(QLatin1String(column))))
            << QString::fromLatin1(column) << QVariant() << QVariant();
}

void FirebirdTest::roundTripsEveryType()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement insert(
            db.attachment(), t,
            QStringLiteral("INSERT INTO ALLTYPES (ID, %1) VALUES (1, :VALUE)").arg(column));
        insert.setParam(QStringLiteral("VALUE"), value);
        QCOMPARE(insert.execute(t), 1);
    });
    QVariant read;
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement select(db.attachment(), t,
                             QStringLiteral("SELECT %1 FROM ALLTYPES WHERE ID = :ID").arg(column));
        select.setParam(QStringLiteral("id"), 1);
        select.open(t);
        QVERIFY(select.fetch());
        read = select.value(0);
        QVERIFY(!select.fetch());
    });
    QCOMPARE(read.isNull(), expected.isNull());
    if (!expected.isNull()) {
        QCOMPARE(read.metaType(), expected.metaType());
        QCOMPARE(read, expected);
    }
}

void FirebirdTest::roundTripsLargeTextBlob()
{
    QString text;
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
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, C, V) VALUES (3, 'ab  ', 'ab  ')"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT C FROM ALLTYPES WHERE ID = 3")).toString(),
             QStringLiteral("ab"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 3")).toString(),
             QStringLiteral("ab  "));
}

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

void FirebirdTest::lockConflictFailsAfterTimeout()
{
    tdb->exec(QStringLiteral("INSERT INTO ALLTYPES (ID, V) VALUES (20, 'first')"));
    Database& first = tdb->db();
    auto second = tdb->attachAgain(QStringLiteral("SECOND"), 1);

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
        QVERIFY2(e.message().contains(QLatin1String("conflict"), Qt::CaseInsensitive) ||
                     e.message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive),
                 qPrintable(e.message()));
    }
    holding.commit();
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT V FROM ALLTYPES WHERE ID = 20")).toString(),
             QStringLiteral("mine"));
}

void FirebirdTest::parameterTextNeverBecomesSql()
{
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
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM VERSION")).toInt(), 1);
}

void FirebirdTest::sameParameterNameTwiceAndReexecution()
{
    Database& db = tdb->db();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement insert(
            db.attachment(), t,
            QStringLiteral(
                "INSERT INTO ALLTYPES (ID, I, V) VALUES (:ID, :ID, :V) /* :NOT_A_PARAM */"));
        QCOMPARE(insert.paramNames(), QStringList({QStringLiteral("ID"), QStringLiteral("V")}));
        for (int id = 40; id < 45; ++id) {
            insert.setParam(QStringLiteral("ID"), id);
            insert.setParam(QStringLiteral("V"), QStringLiteral("x").repeated(id - 39));
            insert.execute(t);
        }
    });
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
    runner.runText(
        QStringLiteral("CREATE GENERATOR THING_GEN;\n"
                       "SET TERM ^ ;\n"
                       "CREATE PROCEDURE GET_THINGID (STEP INTEGER) RETURNS (ID INTEGER) AS\n"
                       "BEGIN\n  ID = GEN_ID(THING_GEN, :STEP);\nEND^\n"
                       "SET TERM ; ^\n"),
        QStringLiteral("procs.sql"));
    Database& db = tdb->db();
    auto next = [&]() {
        QVariant id;
        db.run([&](fb::TransactionHandle& t) {
            fb::Statement proc(db.attachment(), t,
                               QStringLiteral("EXECUTE PROCEDURE GET_THINGID(:STEP)"));
            QCOMPARE(proc.kind(), fb::StatementKind::ExecProcedure);
            proc.setParam(QStringLiteral("STEP"), 1);
            proc.execute(t);
            QCOMPARE(proc.columns().first().name, QStringLiteral("ID"));
            id = proc.value(0);
        });
        return id.toInt();
    };
    QCOMPARE(next(), 1);
    QCOMPARE(next(), 2);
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

void FirebirdTest::splitsScriptWithSetTermAndComments()
{
    const QString script = QStringLiteral("-- heading comment; with a semicolon\n"
                                          "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
                                          "/* block ; comment */\n"
                                          "INSERT INTO A VALUES ('it''s; fine');\n"
                                          "SET TERM !! ;\n"
                                          "CREATE PROCEDURE P AS BEGIN\n  EXIT;\nEND!!\n"
                                          "SET TERM ; !!\n"
                                          "COMMIT;");
    const QList<ScriptStatement> statements = splitScript(script);
    QCOMPARE(statements.size(), 4);
    QCOMPARE(statements[0].sql, QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT ';')"));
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

QTEST_GUILESS_MAIN(FirebirdTest)
#include "tst_firebird.moc"
