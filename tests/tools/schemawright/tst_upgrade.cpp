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

#include <algorithm>
#include <fcntl.h>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace fire;

namespace {

// The version the updates start from. It is both the number expected in the VERSION table of a
// fresh baseline and the key that stepsFrom() is asked with.
const QString firstVersion = QStringLiteral("1.0.0");
// A Qt resource path (it starts with ":/"), so the baseline scripts are read from resources and
// not from a folder on disk.
const QString firstVersionScripts = QStringLiteral(":/baseline/1.0.0/");

// "TABLE.COLUMN: value" of every stored value outside the range its column declares.
QStringList valuesOutsideTheirRange(Database& db)
{
    // Goes through the columns the database itself lists and asks for the range of each, so a
    // range is looked up by table and column name and a column without one is passed over.
    const ColumnRanges& ranges = db.columnRanges();
    QStringList outside;
    // Tables only: a view has a VIEW_BLR and would show its base tables' values a second time.
    // TRIM takes off the blanks the engine pads its names with, which would otherwise spoil the
    // lookup. The two names of a row come back as one text joined by "|", which the split below
    // relies on.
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
        // The two-argument arg() fills both places of %1. NULLs are left out because in SQL a
        // check is not broken by NULL, and NULL is also what the update puts in place of a refused
        // value.
        const QStringList values =
            test::rowsAsText(db, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                                     .arg(name.value(1), name.value(0)));
        for (const QString& value : values)
            if (range->refuses(value))
                outside << QStringLiteral("%1.%2: %3").arg(name.value(0), name.value(1), value);
    }
    return outside;
}

// The values the closing message lists as cleaned, without its first line (which names
// the file).
QStringList cleanedLines(const QStringList& shown)
{
    // Messages are told apart by how their text starts. A run that cleaned nothing has no such
    // message and gives an empty list, so two runs that cleaned nothing compare as equal;
    // readCleanUpgrade() guards against that.
    for (const QString& text : shown)
        if (text.startsWith(QLatin1String("The update changed ")))
            return text.split(QLatin1Char('\n')).mid(1);
    return {};
}

// The tables db/seed/ puts rows in.
QStringList seededTables()
{
    // The table names are found in the script text, so a new seed script is covered without a
    // change here. \s+ also spans a line break between the words, and \w+ ends the name at the
    // blank or bracket after it.
    static const QRegularExpression insert(QStringLiteral("INSERT\\s+INTO\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (const QString& name : DatabaseBuilder::scriptNames())
        if (name.startsWith(QLatin1String("seed/"))) {
            // Upper case is how the engine stores names written without quotes, so the result can
            // be matched with the names in its system tables.
            auto it = insert.globalMatch(DatabaseBuilder::scriptText(name));
            while (it.hasNext())
                tables << it.next().captured(1).toUpper();
        }
    // A table with many INSERTs is captured once for each of them; one entry is enough, as its
    // rows are compared as a whole.
    tables.removeDuplicates();
    tables.sort();
    return tables;
}

// Opens the caller's own object and hands the same reference back, so the caller keeps ownership.
// The user is the one firstVersionCopy() makes the databases with.
Database& opened(Database& db, const QString& path)
{
    fb::ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("ORVANE");
    db.setParams(params);
    db.open();
    return db;
}

// The statements of a shipped script.
QList<ScriptStatement> shippedStatements(const QString& script)
{
    // The list counts from 0 while the statement numbers given to upgrade()'s callback count from
    // 1, so entry i here is statement i + 1 there.
    return splitScript(
        ScriptRunner::readScript(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/") + script));
}

} // namespace

// QTest runs all the slots on one object, so the databases made and the clean upgrade read by one
// case serve the later ones. The settings and the answerer do not carry over: they are made anew
// for each case and each data row.
class UpgradeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFirstVersionDatabaseBecomesANewOneAndKeepsItsRows();
    void everyReleasedVersionBecomesANewOne_data();
    void everyReleasedVersionBecomesANewOne();
    void aCutOffUpdateEndsAsACleanOne_data();
    void aCutOffUpdateEndsAsACleanOne();
    void aKilledUpdateEndsAsACleanOne();
    void theComparisonNamesWhatDiffers_data();
    void theComparisonNamesWhatDiffers();

private:
    // A database of the first version as fire-createdb made it, with the test's rows in
    // every table when withRows; made once, copied for each case.
    QString firstVersionCopy(bool withRows);
    // Schemawright on the database at path, as its window runs it.
    int upgrade(const QString& path, const QString& scriptFolder = {},
                const std::function<void(const QString&, int)>& onStatement = {});
    QStringList shownMessages() const;
    // What a run cut off nowhere leaves of the first version with rows.
    void readCleanUpgrade();
    // Each object and row of the database at path that differs from the clean upgrade's.
    QStringList differencesFromCleanUpgrade(const QString& path);

    // Holds the two made databases and each copy of them. It is made on first use and lasts as
    // long as the test object, so the copies pile up until the end and are then removed with the
    // folder.
    std::unique_ptr<QTemporaryDir> made_;
    // The path of the made database, at 0 with the seeded rows alone and at 1 with the test's rows
    // too; empty until that one is made.
    QString firstVersion_[2];
    // The tables the filler could not give a row, with the database's reason.
    QMap<QString, QString> unfilled_;
    // The yardstick for the cut-off and killed runs: schema, rows and cleaned values of one
    // uninterrupted upgrade, filled by readCleanUpgrade().
    test::SchemaSnapshot cleanSchema_;
    QMap<QString, QStringList> cleanRows_;
    QStringList cleanCleaned_;
    // Set as the last step of readCleanUpgrade(), so a reading that failed halfway is tried again
    // by the next case and not taken as complete.
    bool cleanRead_ = false;
    // The banner texts of the latest upgrade() alone; the tests look here for the notice that a
    // script was resumed.
    QStringList banners_;
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

void UpgradeTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    answers = std::make_unique<ScriptedAnswerer>();
    // Refers to *answers, so the answerer must exist before it and outlive it.
    scoped = std::make_unique<ScopedAnswerer>(*answers);
}

void UpgradeTest::cleanup()
{
    // The reverse of the order in init(): the scope that refers to the answerer goes before the
    // answerer does.
    scoped.reset();
    answers.reset();
    settings.reset();
}

QString UpgradeTest::firstVersionCopy(bool withRows)
{
    if (!made_)
        made_ = std::make_unique<QTemporaryDir>();
    // A reference into the array, so that the assignment at the end of the block is what later
    // calls find.
    QString& made = firstVersion_[withRows ? 1 : 0];
    if (made.isEmpty()) {
        fb::ConnectionParams params;
        params.database =
            made_->filePath(withRows ? QStringLiteral("rows.GDB") : QStringLiteral("seeds.GDB"));
        params.user = QStringLiteral("ORVANE");
        DatabaseBuilder::create(params, {}, firstVersionScripts);
        if (withRows) {
            Database db(QStringLiteral("FIRST"));
            db.setParams(params);
            db.open();
            // The fixed rows go in before the filler, which then has only the remaining tables to
            // see to. They include the out-of-range values that the update is expected to set
            // right.
            ScriptRunner(db).runFile(QStringLiteral(FIRE_UPGRADE_ROWS));
            unfilled_ = test::EmptyTableFiller::fill(db);
            // Closed before the file is copied, so that the copy is taken of a database this test
            // no longer has open.
            db.close();
        }
        // Remembered only after the building and filling went through. If one of them throws, the
        // path stays empty and the next call does not hand out a half-made database.
        made = params.database;
    }
    // Static, so the numbers run on over all cases (copy1.GDB, copy2.GDB and so on). QFile::copy
    // does not overwrite an existing file, so a name used twice would make it fail.
    static int copies = 0;
    const QString copy = made_->filePath(QStringLiteral("copy%1.GDB").arg(++copies));
    // A failed copy is told by an empty string, which callers check before they use the path.
    if (!QFile::copy(made, copy))
        return QString();
    // QFile::copy takes over the permissions of its source; these give the copy's owner both
    // reading and writing, whatever the source had.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

int UpgradeTest::upgrade(const QString& path, const QString& scriptFolder,
                         const std::function<void(const QString&, int)>& onStatement)
{
    // The tool finds its database through this alias and is not given the path itself. An alias
    // left by an earlier run would lead it to another copy, so it is replaced each time.
    if (DatabaseAlias::exists(fireDatabase))
        DatabaseAlias::remove(fireDatabase);
    DatabaseAlias::add(fireDatabase, QStringLiteral("INTRBASE"),
                       {QStringLiteral("SERVER NAME=") + path});
    answers->clear();
    banners_.clear();
    TfmDBUpdate tool;
    tool.ScriptFolder =
        scriptFolder.isEmpty() ? QStringLiteral(FIRE_SCHEMAWRIGHT_DIR) : scriptFolder;
    // The lambdas capture local state by reference, which holds because the tool is itself a local
    // and ends with this call.
    tool.BannerSeam = [&](int, const QString& text) { banners_ << text; };
    // Set only when there is a callback, as calling an empty std::function throws. The third
    // argument, which callers have no use for, is dropped here.
    if (onStatement)
        tool.StatementSeam = [&](const QString& script, int number, int) {
            onStatement(script, number);
        };
    tool.Run();
    return tool.ExitStatus;
}

QStringList UpgradeTest::shownMessages() const
{
    QStringList shown;
    for (const MessageRequest& request : answers->shown())
        shown << request.text;
    return shown;
}

void UpgradeTest::readCleanUpgrade()
{
    if (cleanRead_)
        return;
    // The copy with rows, since the interrupted runs that are compared with this one start from
    // the same rows.
    const QString path = firstVersionCopy(true);
    QVERIFY(!path.isEmpty());
    QCOMPARE(upgrade(path), 0);
    Database db(QStringLiteral("CLEAN"));
    opened(db, path);
    cleanSchema_ = test::SchemaSnapshot::read(db);
    cleanRows_ = test::tableRows(db);
    // Taken before any further upgrade(), which would clear the messages.
    cleanCleaned_ = cleanedLines(shownMessages());
    // The rows hold values the update must clean, so an empty list means the message was not
    // found. Without this check the later comparisons would match nothing with nothing.
    QVERIFY(!cleanCleaned_.isEmpty());
    cleanRead_ = true;
}

QStringList UpgradeTest::differencesFromCleanUpgrade(const QString& path)
{
    // Needs readCleanUpgrade() to have run; before that the snapshot and rows it compares with are
    // empty. The schema differences come first in the list, then those of the rows.
    Database db(QStringLiteral("UPGRADED"));
    opened(db, path);
    return test::SchemaSnapshot::differences(cleanSchema_, test::SchemaSnapshot::read(db)) +
           test::rowDifferences(cleanRows_, test::tableRows(db));
}

void UpgradeTest::aFirstVersionDatabaseBecomesANewOneAndKeepsItsRows()
{
    const QString path = firstVersionCopy(true);
    QVERIFY(!path.isEmpty());
    // One object serves for both ends of the test: it reads the old state, is closed while the
    // tool works, and is opened again on the same file to read the new one.
    Database old(QStringLiteral("FIRST"));
    opened(old, path);
    QCOMPARE(test::rowsAsText(old, QStringLiteral("SELECT VERSION_NO FROM VERSION")),
             QStringList{firstVersion});
    // The rows of the test's own, then one in every table still empty.
    const QMap<QString, QString>& unfilled = unfilled_;
    // Every table, so every table an update script changes: the schema of 1.0.0 never
    // changes, so what fills it today always will.
    QStringList withoutRows;
    for (auto it = unfilled.cbegin(); it != unfilled.cend(); ++it)
        withoutRows << it.key() + QStringLiteral(": ") + it.value();
    QVERIFY2(withoutRows.isEmpty(),
             qPrintable(QStringLiteral("tables left without a row (give them one in "
                                       "rows-1.0.0.sql):\n") +
                        withoutRows.join(QLatin1Char('\n'))));
    // The script's name is wanted for the failure message at the end. value(0) gives a default
    // step when the list has none, which the check below then catches by its empty name.
    const QString update = VersionList::load(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/versions.txt"))
                               .stepsFrom(firstVersion)
                               .value(0)
                               .script;
    QVERIFY(!update.isEmpty());
    const QMap<QString, qint64> before = test::tableRowCounts(old);
    // The scripts alter tables, and another open connection could keep those tables in use and
    // block the change.
    old.close();

    const int status = upgrade(path);
    const QStringList shown = shownMessages();
    QVERIFY2(status == 0, qPrintable(shown.join(QLatin1Char('\n'))));
    // The closing message lists each value set right, by its row's key, with the value it
    // had.
    QCOMPARE(shown.size(), 1);
    const QStringList cleaned = cleanedLines(shown);
    // Each line reads table, key, column, old value, new value, and is matched exactly, the two
    // blanks before -180 included. A key of several columns is written in full, as the
    // INSPECTIONCODES line shows.
    for (const char* value :
         {"FDID (FDID=99001) NOSTATIONS: -1 -> NULL", "FDID (FDID=99001) PAID: -3 -> NULL",
          "HYDRANTS (HYDRANT_ID=9001) MAIN_SIZE: -8 -> NULL",
          "PERSONNEL (ID=9001) WEIGHT:  -180 -> NULL",
          // A money column with its decimals, doubles in plain digits.
          "EQUIPMENT (ID=9001) UNIT_COST: -5.00 -> NULL",
          "INSPECTIONCODES (CATEGORY=NEG, CODE=FEE, CODESOURCEID=TEST) FEE: -25 -> NULL",
          "HYDRANT_TESTS (HYDRANT_TEST_ID=9001) STATIC_PRESSURE: -1000000000 -> NULL"})
        QVERIFY2(
            cleaned.contains(QString::fromLatin1(value)),
            qPrintable(QString::fromLatin1(value) + QStringLiteral(" not in\n") + shown.first()));

    old.open();
    QCOMPARE(test::rowsAsText(old, QStringLiteral("SELECT VERSION_NO FROM VERSION")),
             QStringList{GetFileVersionText()});
    const QMap<QString, qint64> after = test::tableRowCounts(old);
    // Every row kept; the update may add rows (new catalogue or code rows, search rows a new
    // trigger writes).
    QStringList lost;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // -1 cannot be a count, so it marks a table that is gone, even one that was empty. With 3
        // rows before, 5 after is fine, 2 after is reported as a loss, and no entry as a drop.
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

    // Built from the current db/ scripts. It goes first in the comparison, so an object only the
    // upgraded database has is reported as extra.
    test::TestDatabase made;
    const QStringList differences = test::SchemaSnapshot::differences(
        test::SchemaSnapshot::read(made.db()), test::SchemaSnapshot::read(old));
    QVERIFY2(differences.isEmpty(),
             qPrintable(QStringLiteral("the upgraded database differs from a new one (each "
                                       "change of db/ belongs in %1 too):\n")
                            .arg(update) +
                        differences.join(QLatin1Char('\n'))));
}

void UpgradeTest::everyReleasedVersionBecomesANewOne_data()
{
    // Each released version as a department has it: made from the first version's scripts
    // and brought up by the released updates, never a frozen copy of its own.
    QTest::addColumn<QString>("version");
    const VersionList shipped =
        VersionList::load(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/versions.txt"));
    QTest::newRow(qPrintable(firstVersion)) << firstVersion;
    // The current version gets no row, as it has nothing left to be updated to. If the steps led
    // to 1.1.0 and 1.2.0 and the latter were current, the rows would be 1.0.0 and 1.1.0.
    for (const UpdateStep& step : shipped.stepsFrom(firstVersion))
        if (step.nextVersion != shipped.current())
            QTest::newRow(qPrintable(step.nextVersion)) << step.nextVersion;
}

void UpgradeTest::everyReleasedVersionBecomesANewOne()
{
    QFETCH(QString, version);
    const QString path = firstVersionCopy(false);
    QVERIFY(!path.isEmpty());
    // A later version is reached in two runs: the first with a folder that knows nothing beyond
    // that release, the second with the shipped folder, as when a department installs the next
    // program. The first version needs the second run alone.
    if (version != firstVersion) {
        // The release's own list: its steps, and itself as the current version.
        QTemporaryDir release;
        QString list;
        QString from = firstVersion;
        for (const UpdateStep& step :
             VersionList::load(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/versions.txt"))
                 .stepsFrom(firstVersion)) {
            QVERIFY(QFile::copy(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/") + step.script,
                                release.filePath(step.script)));
            // Each line maps a version to the script that leads away from it. For a release one
            // step on, reached by update-1.1.0.sql, the list becomes "1.0.0=update-1.1.0.sql" and
            // then "1.1.0=Current".
            list += QStringLiteral("%1=%2\n").arg(from, step.script);
            from = step.nextVersion;
            // Tested after the step is copied and listed, so the step that reaches the version is
            // still part of the release.
            if (step.nextVersion == version)
                break;
        }
        list += version + QStringLiteral("=Current\n");
        QVERIFY(QFile::copy(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/released.sha256"),
                            release.filePath(QStringLiteral("released.sha256"))));
        QFile file(release.filePath(QString::fromLatin1(VersionList::fileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list.toUtf8());
        // Closing writes out what is still buffered; the tool reads the list from disk in the next
        // line.
        file.close();
        QCOMPARE(upgrade(path, release.path()), 0);
        // The seeded rows hold nothing to clean, so a run that goes well shows no message.
        QCOMPARE(shownMessages(), QStringList());
    }
    QCOMPARE(upgrade(path), 0);
    QCOMPARE(shownMessages(), QStringList());

    Database upgraded(QStringLiteral("UPGRADED"));
    opened(upgraded, path);
    test::TestDatabase made;
    const QStringList differences = test::SchemaSnapshot::differences(
        test::SchemaSnapshot::read(made.db()), test::SchemaSnapshot::read(upgraded));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    // The seeded rows, code lists included: a row db/seed/ gains reaches a department only
    // through the update script.
    const QStringList tables = seededTables();
    // A table known to be seeded must be among those found. If the search of the scripts came back
    // empty, the comparison below would have no tables to look at and would pass.
    QVERIFY(tables.contains(QStringLiteral("FIRECODES")));
    const QStringList rows =
        test::rowDifferences(test::tableRows(made.db(), tables), test::tableRows(upgraded, tables));
    QVERIFY2(rows.isEmpty(),
             qPrintable(QStringLiteral("the upgraded database's seeded rows differ from a new "
                                       "one's (each change of db/seed/ belongs in the update "
                                       "script too):\n") +
                        rows.join(QLatin1Char('\n'))));
}

void UpgradeTest::aCutOffUpdateEndsAsACleanOne_data()
{
    // Where the run stops: before statement `before` of the script, every statement ahead
    // of it run and what was not committed lost, as when the process is ended there.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("before");
    const QString script = QStringLiteral("update-1.1.0.sql");
    const QList<ScriptStatement> statements = shippedStatements(script);
    // Gives the number, counted from 1, of the first statement that starts with the pattern, or 0
    // when there is none. The cut points are thus found in the script's text and move along when
    // statements are added.
    const auto first = [&](const QString& pattern) {
        const QRegularExpression start(QLatin1Char('^') + pattern,
                                       QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < statements.size(); ++i)
            if (start.match(statements[i].sql).hasMatch())
                return i + 1;
        return 0;
    };
    const int index = first(QStringLiteral("CREATE INDEX"));
    const int constraint = first(QStringLiteral("ALTER TABLE \\w+ ADD CONSTRAINT"));
    const int view = first(QStringLiteral("DROP VIEW"));
    // A pattern no longer found would make a cut point meaningless. The constraint must come after
    // statement 1, because that case needs a statement ahead of it to have run.
    QVERIFY(index > 0 && constraint > 1 && view > 0);
    // The stop comes ahead of the given statement, so one more than the number means that
    // statement itself was run. If the first CREATE INDEX is statement 5, the run is stopped
    // before 6.
    QTest::newRow("after the first index") << script << index + 1;
    // Not raised by one: the constraint itself must not have run, only what stands ahead of it.
    QTest::newRow("after a clean-up, before its constraint") << script << constraint;
    QTest::newRow("after a constraint") << script << constraint + 1;
    QTest::newRow("after the view's drop") << script << view + 1;
    QTest::newRow("before the last") << script << int(statements.size());
    // Stopping before statement 1 of the second script leaves the first one run to its end. The
    // next run then starts a script from its top, so no resuming is announced.
    QTest::newRow("after the last, before the next step")
        << QStringLiteral("update-1.2.0.sql") << 1;
}

void UpgradeTest::aCutOffUpdateEndsAsACleanOne()
{
    QFETCH(QString, script);
    QFETCH(int, before);
    readCleanUpgrade();
    const QString path = firstVersionCopy(true);
    QVERIFY(!path.isEmpty());
    // The exception leaves the callback inside the tool's run. The tool turns it into exit status
    // 1 and a message with the exception's text, which the two checks below expect.
    const int cut = upgrade(path, {}, [&](const QString& running, int number) {
        if (running == script && number == before)
            throw std::runtime_error("cut off");
    });
    QCOMPARE(cut, 1);
    QCOMPARE(shownMessages(), QStringList{QStringLiteral("cut off")});

    // The same copy again, this time without a callback, so the run goes on from where the first
    // one stopped to the end.
    QCOMPARE(upgrade(path), 0);
    // It says so when it takes a script up in the middle.
    const bool resumed =
        std::any_of(banners_.cbegin(), banners_.cend(), [&](const QString& banner) {
            return banner.startsWith(QStringLiteral("Resuming the update %1").arg(script));
        });
    // True for a cut within a script, where statements ahead of it were done already; false for a
    // cut before statement 1, as that script starts afresh.
    QCOMPARE(resumed, before > 1);
    // The second run's message must also list the values the stopped run had already cleaned, so
    // that record has to outlive the interruption.
    QCOMPARE(cleanedLines(shownMessages()), cleanCleaned_);
    const QStringList differences = differencesFromCleanUpgrade(path);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void UpgradeTest::aKilledUpdateEndsAsACleanOne()
{
    readCleanUpgrade();
    const QString path = firstVersionCopy(true);
    QVERIFY(!path.isEmpty());
    const QString script = QStringLiteral("update-1.1.0.sql");
    // Needed below to show that the script is long enough for the kill to fall inside it.
    const int total = static_cast<int>(shippedStatements(script).size());
    DatabaseAlias::remove(fireDatabase);
    DatabaseAlias::add(fireDatabase, QStringLiteral("INTRBASE"),
                       {QStringLiteral("SERVER NAME=") + path});
    // The program itself, ended without a chance to clean up early in the script. Its
    // standard error holds one page, and is read only here: the program cannot run more than
    // a page of progress lines ahead of what was read, so however the machine schedules the
    // two, it is still inside the script when it is killed.
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, when its standard error is already the pipe, so the
    // size is set before the program writes a line. Only calls allowed after a fork, such as
    // fcntl, may be made here.
    tool.setChildProcessModifier([] { ::fcntl(STDERR_FILENO, F_SETPIPE_SZ, 4096); });
    tool.start(QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/Schemawright"), {});
    QVERIFY(tool.waitForStarted());
    // The name is escaped because its dots would match any character. The closing " of" keeps a
    // number that has arrived only in part from counting: "1" of "12" is not taken for statement
    // 1.
    const QRegularExpression line(QRegularExpression::escape(script) +
                                  QStringLiteral(": statement (\\d+) of"));
    constexpr int killedAt = 10;
    int reached = 0;
    QByteArray told;
    // Also ends when the program stops by itself, so a start that fails early is reported below
    // and does not keep the loop going.
    while (reached < killedAt && tool.state() == QProcess::Running) {
        tool.waitForReadyRead(1000);
        // A read may end in the middle of a line, so the text is gathered and searched again as a
        // whole; the last match gives the statement reached.
        told += tool.readAllStandardError();
        auto it = line.globalMatch(QString::fromUtf8(told));
        while (it.hasNext())
            reached = it.next().captured(1).toInt();
    }
    tool.kill();
    // Waits until the process is really gone, so that it no longer has the database open when the
    // next run starts.
    tool.waitForFinished();
    // The program's own output is the failure message, as it is likely to say why statement 10 was
    // not reached.
    QVERIFY2(reached >= killedAt, told.constData());
    // A page is far fewer progress lines than the script has statements.
    const qsizetype shortestLine =
        QStringLiteral("%1: statement %2 of %3\n").arg(script).arg(killedAt).arg(total).size();
    QVERIFY(killedAt + 4096 / shortestLine < total);

    QCOMPARE(upgrade(path), 0);
    // Shows that the kill left a script half done. Had the program finished it, the checks below
    // would pass without a resumed update being tested.
    QVERIFY2(std::any_of(banners_.cbegin(), banners_.cend(),
                         [&](const QString& banner) {
                             return banner.startsWith(QLatin1String("Resuming the update ") +
                                                      script);
                         }),
             qPrintable(banners_.join(QLatin1Char('\n'))));
    QCOMPARE(cleanedLines(shownMessages()), cleanCleaned_);
    const QStringList differences = differencesFromCleanUpgrade(path);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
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
    // A line starts with "extra" for what only the upgraded database has and with "differs" for
    // what both have in different forms.
    QTest::newRow("a column added")
        << ""
        << "ALTER TABLE VERSION ADD NOTE VARCHAR(20);"
        << QStringList{"extra COLUMN VERSION.NOTE: VARCHAR(20) CHARACTER SET"};
    // One difference is one entry, though its text spans several lines. The expected text may stop
    // early, since only the start is compared.
    QTest::newRow("a column longer")
        << "CREATE TABLE T_SIZE (NAME VARCHAR(20));"
        << "ALTER TABLE T_SIZE ALTER NAME TYPE VARCHAR(30);"
        << QStringList{"differs COLUMN T_SIZE.NAME:\n    new database: VARCHAR(20)"};
    // Two properties of one column changed give one entry, which shows the whole column on both
    // sides.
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
    // The names the engine gives to unnamed keys hold a running number, so the comparison puts *
    // in their place and goes by table and columns. A foreign key brings an index of its own,
    // hence two lines.
    QTest::newRow("an unnamed key's own foreign key")
        << "CREATE TABLE T_PARENT (ID INTEGER NOT NULL PRIMARY KEY);"
           "CREATE TABLE T_CHILD (ID INTEGER, PARENT INTEGER);"
        << "ALTER TABLE T_CHILD ADD FOREIGN KEY (PARENT) REFERENCES T_PARENT (ID) ON DELETE "
           "CASCADE;"
        << QStringList{"extra CONSTRAINT * FOREIGN KEY on T_CHILD (PARENT) REFERENCES T_PARENT "
                       "(ID) ON UPDATE RESTRICT ON DELETE CASCADE",
                       "extra INDEX RDB$FOREIGN* on T_CHILD (PARENT)"};
    // SET TERM makes ^ end a statement, so that the semicolons in the body do not cut the
    // procedure into pieces.
    QTest::newRow("a procedure's body")
        << "SET TERM ^ ; CREATE PROCEDURE P_SEVEN RETURNS (N INTEGER) AS BEGIN N = 7; SUSPEND; "
           "END^ SET TERM ; ^"
        << "SET TERM ^ ; ALTER PROCEDURE P_SEVEN RETURNS (N INTEGER) AS BEGIN N = 8; SUSPEND; "
           "END^ SET TERM ; ^"
        << QStringList{"differs PROCEDURE P_SEVEN:"};
    // Expects no difference: line breaks and indentation in a body are not compared, so a script
    // may lay its source out in its own way.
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
    // A view is reported twice over, by its columns and by its own source. The lines are matched
    // by position, so they stand here in the order the comparison gives them.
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
    // Its statements stand in the test itself, because each database needs its own first script
    // and the columns here have no place for one that runs on the new database alone.
    QTest::newRow("unnamed keys made in another order") << ""
                                                        << "" << QStringList();
}

void UpgradeTest::theComparisonNamesWhatDiffers()
{
    QFETCH(QString, onBoth);
    QFETCH(QString, onUpgraded);
    QFETCH(QStringList, differences);
    // Both start as new databases of the same scripts, so a difference found can come only from
    // the statements run below.
    test::TestDatabase made(QStringLiteral("MADE"));
    test::TestDatabase upgraded(QStringLiteral("UPGRADED"));
    // Must equal the row's name in the data function to the letter; otherwise the branch is passed
    // over and the row compares two untouched databases.
    if (QString::fromLatin1(QTest::currentDataTag()) ==
        QLatin1String("unnamed keys made in another order")) {
        // The engine numbers unnamed constraints and indexes in the order they are made.
        ScriptRunner(made.db()).runText(
            QStringLiteral("CREATE TABLE T_A (ID INTEGER NOT NULL PRIMARY KEY);"
                           "CREATE TABLE T_B (ID INTEGER NOT NULL PRIMARY KEY, "
                           "A INTEGER REFERENCES T_A (ID));"),
            QStringLiteral("made"));
        // The same two tables as above, but T_B comes first and its foreign key is added last, so
        // the engine's numbers for the keys fall differently while the schema stays the same.
        ScriptRunner(upgraded.db())
            .runText(QStringLiteral("CREATE TABLE T_B (ID INTEGER NOT NULL PRIMARY KEY, "
                                    "A INTEGER);"
                                    "CREATE TABLE T_A (ID INTEGER NOT NULL PRIMARY KEY);"
                                    "ALTER TABLE T_B ADD FOREIGN KEY (A) REFERENCES T_A (ID);"),
                     QStringLiteral("upgraded"));
    }
    ScriptRunner(made.db()).runText(onBoth, QStringLiteral("both"));
    ScriptRunner(upgraded.db()).runText(onBoth, QStringLiteral("both"));
    // Runs after the shared statements, as many rows alter or replace an object those have just
    // made.
    ScriptRunner(upgraded.db()).runText(onUpgraded, QStringLiteral("upgraded"));
    const QStringList found = test::SchemaSnapshot::differences(
        test::SchemaSnapshot::read(made.db()), test::SchemaSnapshot::read(upgraded.db()));
    const QString all = found.join(QLatin1Char('\n'));
    // Checked before the loop, which would otherwise read past the end of a shorter list. It also
    // makes an expected empty list mean that nothing at all may differ.
    QVERIFY2(found.size() == differences.size(), qPrintable(all));
    for (int i = 0; i < differences.size(); ++i)
        QVERIFY2(
            found[i].startsWith(differences[i]),
            qPrintable(
                QStringLiteral("expected a line starting\n%1\nin\n%2").arg(differences[i], all)));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class.
FIRE_TEST_MAIN(UpgradeTest)
#include "tst_upgrade.moc"
