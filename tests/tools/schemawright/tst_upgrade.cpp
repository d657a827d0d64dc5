// A database of the first version (built from baseline/1.0.0 beside this test, as
// fire-createdb built it then), with a row in every table, brought up by Schemawright with
// the shipped version list and scripts, has the schema of a database made new from db/ and
// keeps every row: a change of db/ without its update script fails here, naming the object
// that differs.
#include "core/app/ProgramInfo.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/ColumnRange.h"
#include "platform/data/ColumnRanges.h"
#include "platform/data/Database.h"
#include "platform/data/ScriptRunner.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/tools/schemawright/EmptyTableFiller.h"
#include "tests/tools/schemawright/SchemaSnapshot.h"
#include "tools/schemawright/TfmDBUpdate.h"
#include "tools/schemawright/VersionList.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fire;

namespace {

const QString firstVersion = QStringLiteral("1.0.0");
const QString firstVersionScripts = QStringLiteral(":/baseline/1.0.0/");

// "TABLE.COLUMN: value" of every stored value outside the range its column declares.
QStringList valuesOutsideTheirRange(Database& db)
{
    const ColumnRanges& ranges = db.columnRanges();
    QStringList outside;
    const QStringList columns = test::rowsAsText(
        db, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) "
                           "FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                           "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
    for (const QString& column : columns) {
        const QStringList name = column.split(QLatin1Char('|'));
        const ColumnRange* range = ranges.of(name.value(0), name.value(1));
        if (!range)
            continue;
        const QStringList values =
            test::rowsAsText(db, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                                     .arg(name.value(1), name.value(0)));
        for (const QString& value : values)
            if (range->refuses(value))
                outside << QStringLiteral("%1.%2: %3").arg(name.value(0), name.value(1), value);
    }
    return outside;
}

} // namespace

class UpgradeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFirstVersionDatabaseBecomesANewOneAndKeepsItsRows();
    void theComparisonNamesWhatDiffers_data();
    void theComparisonNamesWhatDiffers();

private:
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

void UpgradeTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
}

void UpgradeTest::cleanup()
{
    scoped.reset();
    answers.reset();
    settings.reset();
}

void UpgradeTest::aFirstVersionDatabaseBecomesANewOneAndKeepsItsRows()
{
    QTemporaryDir folder;
    fb::ConnectionParams params;
    params.database = folder.filePath(QStringLiteral("Fire.GDB"));
    params.user = QStringLiteral("ORVANE");
    DatabaseBuilder::create(params, {}, firstVersionScripts);

    Database old(QStringLiteral("FIRST"));
    old.setParams(params);
    old.open();
    QCOMPARE(test::rowsAsText(old, QStringLiteral("SELECT VERSION_NO FROM VERSION")),
             QStringList{firstVersion});
    // The rows of the test's own, then one in every table still empty.
    ScriptRunner(old).runFile(QStringLiteral(FIRE_UPGRADE_ROWS));
    const QMap<QString, QString> unfilled = test::EmptyTableFiller::fill(old);
    // Every table, so every table an update script changes: the schema of 1.0.0 never
    // changes, so what fills it today always will.
    QStringList withoutRows;
    for (auto it = unfilled.cbegin(); it != unfilled.cend(); ++it)
        withoutRows << it.key() + QStringLiteral(": ") + it.value();
    QVERIFY2(withoutRows.isEmpty(),
             qPrintable(QStringLiteral("tables left without a row (give them one in "
                                       "rows-1.0.0.sql):\n") +
                        withoutRows.join(QLatin1Char('\n'))));
    const QString update = VersionList::load(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/versions.txt"))
                               .stepsFrom(firstVersion)
                               .value(0)
                               .script;
    QVERIFY(!update.isEmpty());
    const QMap<QString, qint64> before = test::tableRowCounts(old);
    old.close();

    DatabaseAlias::add(fireDatabase, QStringLiteral("INTRBASE"),
                       {QStringLiteral("SERVER NAME=") + params.database});
    QStringList banners;
    {
        TfmDBUpdate tool;
        tool.ScriptFolder = QStringLiteral(FIRE_SCHEMAWRIGHT_DIR);
        tool.BannerSeam = [&](int, const QString& text) { banners << text; };
        tool.Run();
        QStringList shown;
        for (const MessageRequest& request : answers->shown())
            shown << request.text;
        QVERIFY2(tool.ExitStatus == 0, qPrintable(shown.join(QLatin1Char('\n'))));
        QCOMPARE(shown, QStringList());
    }

    old.open();
    QCOMPARE(test::rowsAsText(old, QStringLiteral("SELECT VERSION_NO FROM VERSION")),
             QStringList{GetFileVersionText()});
    const QMap<QString, qint64> after = test::tableRowCounts(old);
    // Every row kept; the update may add rows (new catalogue or code rows, search rows a new
    // trigger writes).
    QStringList lost;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const qint64 now = after.value(it.key(), -1);
        if (now == -1)
            lost << QStringLiteral("%1: dropped with %2 rows").arg(it.key()).arg(it.value());
        else if (now < it.value())
            lost << QStringLiteral("%1: %2 rows before, %3 after")
                        .arg(it.key())
                        .arg(it.value())
                        .arg(now);
    }
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1Char('\n'))));
    // No stored row lies outside a range its column declares now (the engine does not check
    // the rows it holds when a constraint comes): the update set each right first.
    const QStringList outside = valuesOutsideTheirRange(old);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));

    test::TestDatabase made;
    const QStringList differences = test::SchemaSnapshot::differences(
        test::SchemaSnapshot::read(made.db()), test::SchemaSnapshot::read(old));
    QVERIFY2(differences.isEmpty(),
             qPrintable(QStringLiteral("the upgraded database differs from a new one (each "
                                       "change of db/ belongs in %1 too):\n")
                            .arg(update) +
                        differences.join(QLatin1Char('\n'))));
}

void UpgradeTest::theComparisonNamesWhatDiffers_data()
{
    // Statements run on one of two copies of a new database, and the lines of the
    // comparison that must name each difference (the start of each line).
    QTest::addColumn<QString>("onBoth");
    QTest::addColumn<QString>("onUpgraded");
    QTest::addColumn<QStringList>("differences");
    QTest::newRow("the same") << ""
                              << "" << QStringList();
    QTest::newRow("a column added")
        << ""
        << "ALTER TABLE VERSION ADD NOTE VARCHAR(20);"
        << QStringList{"extra COLUMN VERSION.NOTE: VARCHAR(20) CHARACTER SET"};
    QTest::newRow("a column longer")
        << "CREATE TABLE T_SIZE (NAME VARCHAR(20));"
        << "ALTER TABLE T_SIZE ALTER NAME TYPE VARCHAR(30);"
        << QStringList{"differs COLUMN T_SIZE.NAME:\n    new database: VARCHAR(20)"};
    QTest::newRow("a default and nullability")
        << "CREATE TABLE T_NULL (N INTEGER DEFAULT 1 NOT NULL);"
        << "ALTER TABLE T_NULL ALTER N DROP DEFAULT; ALTER TABLE T_NULL ALTER N DROP NOT NULL;"
        << QStringList{"differs COLUMN T_NULL.N:\n    new database: INTEGER NOT NULL DEFAULT 1\n"
                       "    upgraded:     INTEGER"};
    QTest::newRow("a check constraint")
        << "CREATE TABLE T_CHECK (N INTEGER);"
        << "ALTER TABLE T_CHECK ADD CONSTRAINT CK_T_CHECK_N CHECK (N > 0);"
        << QStringList{"extra CONSTRAINT CK_T_CHECK_N: CHECK on T_CHECK: CHECK (N > 0)"};
    QTest::newRow("a check of another source")
        << "CREATE TABLE T_CHECK (N INTEGER, CONSTRAINT CK_T_CHECK_N CHECK (N > 0));"
        << "ALTER TABLE T_CHECK DROP CONSTRAINT CK_T_CHECK_N; "
           "ALTER TABLE T_CHECK ADD CONSTRAINT CK_T_CHECK_N CHECK (N >= 0);"
        << QStringList{"differs CONSTRAINT CK_T_CHECK_N:"};
    QTest::newRow("an expression index")
        << "CREATE TABLE T_NAME (NAME VARCHAR(20));"
        << "CREATE INDEX IX_T_NAME_UPPER ON T_NAME COMPUTED BY (UPPER(NAME));"
        << QStringList{"extra INDEX IX_T_NAME_UPPER: T_NAME COMPUTED BY (UPPER(NAME)) ASCENDING"};
    QTest::newRow("a unique index made plain")
        << "CREATE TABLE T_KEY (K INTEGER); CREATE UNIQUE INDEX IX_T_KEY ON T_KEY (K);"
        << "DROP INDEX IX_T_KEY; CREATE INDEX IX_T_KEY ON T_KEY (K);"
        << QStringList{"differs INDEX IX_T_KEY:\n    new database: T_KEY (K) UNIQUE"};
    QTest::newRow("an unnamed key's own foreign key")
        << "CREATE TABLE T_PARENT (ID INTEGER NOT NULL PRIMARY KEY);"
           "CREATE TABLE T_CHILD (ID INTEGER, PARENT INTEGER);"
        << "ALTER TABLE T_CHILD ADD FOREIGN KEY (PARENT) REFERENCES T_PARENT (ID) ON DELETE "
           "CASCADE;"
        << QStringList{"extra CONSTRAINT * FOREIGN KEY on T_CHILD (PARENT) REFERENCES T_PARENT "
                       "(ID) ON UPDATE RESTRICT ON DELETE CASCADE",
                       "extra INDEX RDB$FOREIGN* on T_CHILD (PARENT)"};
    QTest::newRow("a procedure's body")
        << "SET TERM ^ ; CREATE PROCEDURE P_SEVEN RETURNS (N INTEGER) AS BEGIN N = 7; SUSPEND; "
           "END^ SET TERM ; ^"
        << "SET TERM ^ ; ALTER PROCEDURE P_SEVEN RETURNS (N INTEGER) AS BEGIN N = 8; SUSPEND; "
           "END^ SET TERM ; ^"
        << QStringList{"differs PROCEDURE P_SEVEN:"};
    QTest::newRow("a procedure's body only indented otherwise")
        << "SET TERM ^ ; CREATE PROCEDURE P_SEVEN RETURNS (N INTEGER) AS BEGIN N = 7; SUSPEND; "
           "END^ SET TERM ; ^"
        << "SET TERM ^ ; ALTER PROCEDURE P_SEVEN RETURNS (N INTEGER) AS\nBEGIN\n  N = 7;\n"
           "  SUSPEND;\nEND^ SET TERM ; ^"
        << QStringList();
    QTest::newRow("a parameter's type")
        << "SET TERM ^ ; CREATE PROCEDURE P_ECHO (A INTEGER) RETURNS (B INTEGER) AS BEGIN "
           "B = A; SUSPEND; END^ SET TERM ; ^"
        << "SET TERM ^ ; ALTER PROCEDURE P_ECHO (A BIGINT) RETURNS (B INTEGER) AS BEGIN "
           "B = A; SUSPEND; END^ SET TERM ; ^"
        << QStringList{"differs PARAMETER P_ECHO.A:\n    new database: input 0 INTEGER"};
    QTest::newRow("a trigger")
        << "CREATE TABLE T_TRIG (N INTEGER);"
        << "SET TERM ^ ; CREATE TRIGGER T_TRIG_BI FOR T_TRIG BEFORE INSERT AS BEGIN "
           "NEW.N = 1; END^ SET TERM ; ^"
        << QStringList{"extra TRIGGER T_TRIG_BI: on T_TRIG type 1 position 0: AS BEGIN"};
    QTest::newRow("a view") << ""
                            << "CREATE VIEW V_VERSION AS SELECT APP FROM VERSION;"
                            << QStringList{"extra COLUMN V_VERSION.APP:",
                                           "extra VIEW V_VERSION: SELECT APP FROM VERSION"};
    QTest::newRow("a generator, a domain, an exception")
        << ""
        << "CREATE GENERATOR G_EXTRA; CREATE DOMAIN D_FLAG AS CHAR(1) CHECK (VALUE IN "
           "('Y','N')); CREATE EXCEPTION E_EXTRA 'No.';"
        << QStringList{"extra DOMAIN D_FLAG: CHAR(1) CHARACTER SET", "extra EXCEPTION E_EXTRA: No.",
                       "extra GENERATOR G_EXTRA: start 0 increment 1"};
    QTest::newRow("unnamed keys made in another order") << ""
                                                        << "" << QStringList();
}

void UpgradeTest::theComparisonNamesWhatDiffers()
{
    QFETCH(QString, onBoth);
    QFETCH(QString, onUpgraded);
    QFETCH(QStringList, differences);
    test::TestDatabase made(QStringLiteral("MADE"));
    test::TestDatabase upgraded(QStringLiteral("UPGRADED"));
    if (QString::fromLatin1(QTest::currentDataTag()) ==
        QLatin1String("unnamed keys made in another order")) {
        // The engine numbers unnamed constraints and indexes in the order they are made.
        ScriptRunner(made.db()).runText(
            QStringLiteral("CREATE TABLE T_A (ID INTEGER NOT NULL PRIMARY KEY);"
                           "CREATE TABLE T_B (ID INTEGER NOT NULL PRIMARY KEY, "
                           "A INTEGER REFERENCES T_A (ID));"),
            QStringLiteral("made"));
        ScriptRunner(upgraded.db())
            .runText(QStringLiteral("CREATE TABLE T_B (ID INTEGER NOT NULL PRIMARY KEY, "
                                    "A INTEGER);"
                                    "CREATE TABLE T_A (ID INTEGER NOT NULL PRIMARY KEY);"
                                    "ALTER TABLE T_B ADD FOREIGN KEY (A) REFERENCES T_A (ID);"),
                     QStringLiteral("upgraded"));
    }
    ScriptRunner(made.db()).runText(onBoth, QStringLiteral("both"));
    ScriptRunner(upgraded.db()).runText(onBoth, QStringLiteral("both"));
    ScriptRunner(upgraded.db()).runText(onUpgraded, QStringLiteral("upgraded"));
    const QStringList found = test::SchemaSnapshot::differences(
        test::SchemaSnapshot::read(made.db()), test::SchemaSnapshot::read(upgraded.db()));
    const QString all = found.join(QLatin1Char('\n'));
    QVERIFY2(found.size() == differences.size(), qPrintable(all));
    for (int i = 0; i < differences.size(); ++i)
        QVERIFY2(
            found[i].startsWith(differences[i]),
            qPrintable(
                QStringLiteral("expected a line starting\n%1\nin\n%2").arg(differences[i], all)));
}

FIRE_TEST_MAIN(UpgradeTest)
#include "tst_upgrade.moc"
