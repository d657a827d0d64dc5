// The update tool on copies of the test database with scripts of the test's own: the
// scripts run in list order on the tool's one attachment and leave the version Fire checks;
// anybody else attached, an unknown version or a login that cannot see the others stops
// it before any statement; a failing statement stops it with the script, line and message.
#include "core/app/ProgramInfo.h"
#include "core/app/TOrvSession.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tools/schemawright/CleanedValuesReport.h"
#include "tools/schemawright/ReleasedScripts.h"
#include "tools/schemawright/TfmDBUpdate.h"
#include "tools/schemawright/TfmUpdatingBanner.h"
#include "tools/schemawright/VersionList.h"

#include <functional>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace fire;

namespace {

const QString closeAll = QStringLiteral("Close all applications using the database and try again.");
const QString important =
    QStringLiteral("5000 IMPORTANT: Do not open any applications until process is complete");
const QString complete = QStringLiteral("3000 Kestrova 2017 Database Upgrade is Complete.");

// Each script's first statement creates a table, so a test can tell whether it ran.
const char* firstScript = "-- the release's first script\n"
                          "CREATE TABLE UPD_ONE (ID INTEGER);\n"
                          "INSERT INTO UPD_ONE (ID) VALUES (1);\n";
const char* ddlScript = "CREATE TABLE UPD_TWO (ID INTEGER);\n"
                        "INSERT INTO UPD_TWO (ID) SELECT ID + 1 FROM UPD_ONE;\n"
                        "SET TERM ^ ;\n"
                        "/* a procedure body keeps its own terminators */\n"
                        "CREATE PROCEDURE UPD_SEVEN RETURNS (N INTEGER) AS\n"
                        "BEGIN\n"
                        "  N = 7;\n"
                        "  SUSPEND;\n"
                        "END^\n"
                        "SET TERM ; ^\n";
// Each kind of change a release makes, on the tables and procedure of the two before; its
// rows are changed after the columns they fill are added, in the same script.
const char* changesScript =
    "ALTER TABLE UPD_ONE ADD NAME VARCHAR(20);\n"
    "ALTER TABLE UPD_ONE ADD FLAG CHAR(1) DEFAULT 'N' NOT NULL;\n"
    "UPDATE UPD_ONE SET NAME = 'Gray';\n"
    "ALTER TABLE UPD_ONE ADD CONSTRAINT CK_UPD_ONE_FLAG\n"
    "  CHECK (FLAG IN ('Y', 'N'));\n"
    "CREATE INDEX IX_UPD_ONE_NAME ON UPD_ONE COMPUTED BY (UPPER(NAME));\n"
    "SET TERM ^ ;\n"
    "CREATE OR ALTER PROCEDURE UPD_SEVEN RETURNS (N INTEGER) AS\n"
    "BEGIN\n"
    "  N = 8; -- one more; a line comment in a body\n"
    "  SUSPEND;\n"
    "END^\n"
    "CREATE OR ALTER TRIGGER UPD_ONE_BU FOR UPD_ONE ACTIVE BEFORE UPDATE AS\n"
    "BEGIN\n"
    "  NEW.NAME = UPPER(NEW.NAME);\n"
    "END^\n"
    "SET TERM ; ^\n"
    "UPDATE UPD_ONE SET FLAG = 'Y';\n"
    "COMMIT;\n"
    "DROP TABLE UPD_TWO;\n";
// Fails at its third statement, on line 5.
const char* failingScript = "CREATE TABLE UPD_BAD (ID INTEGER);\n"
                            "INSERT INTO UPD_BAD (ID) VALUES (1);\n"
                            "\n"
                            "-- no such table\n"
                            "INSERT INTO NO_SUCH_TABLE (ID) VALUES (2);\n";

} // namespace

class SchemaUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theShippedListEndsAtTheProgramsVersion();
    void versionSteps_data();
    void versionSteps();
    void aNormalUpdateRunsEveryScriptAndFireAcceptsTheDatabase();
    void everyKindOfChangeOfAReleaseRuns();
    void refusalsRunNothing_data();
    void refusalsRunNothing();
    void aFileHeldByAnotherProgramIsRefused();
    void theDatabaseIsReachedWhereFireReachesIt_data();
    void theDatabaseIsReachedWhereFireReachesIt();
    void aFailingStatementStopsTheRun_data();
    void aFailingStatementStopsTheRun();
    void theBannerClosesByItsTimer();
    void theBannerShowsEachStatementAndTheWindowAnswers();
    void cleanedValuesAreListedAndTheirIncidentsAuditedAgain();
    void cleanupsAreListedAsStored_data();
    void cleanupsAreListedAsStored();
    void theListIsItsOwnersAlone_data();
    void theListIsItsOwnersAlone();
    void aScriptChangedSinceTheCutOffIsNotResumed_data();
    void aScriptChangedSinceTheCutOffIsNotResumed();
    void releasedScriptsRunOnlyAsReleased_data();
    void releasedScriptsRunOnlyAsReleased();

private:
    void writeFile(const QString& name, const QString& text);
    // The list: the first versions with their scripts, then the program's version.
    void writeList(const QStringList& scripts);
    // Runs the tool as its window does, the test's own attachment let go meanwhile; prepare
    // sees the window before it runs.
    int runTool(const std::function<void(TfmDBUpdate&)>& prepare = {});
    bool tableExists(const QString& table);
    QString version();
    // Where the list of cleaned values is kept for the test database.
    QString listPath() const;
    // Writes the released scripts' hashes: each script as its file is now, or the given text.
    void writeReleased(const QStringList& scripts, const QString& releasedText = {});
    QStringList messages() const;

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
    QStringList banners;
    QString firstPanel;
};

void SchemaUpdateTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
    folder = std::make_unique<QTemporaryDir>();
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
    banners.clear();
    firstPanel.clear();
    // The database as the tests reach it: the file, or the file through the test server.
    DatabaseAlias::add(fireDatabase, QStringLiteral("INTRBASE"),
                       {QStringLiteral("SERVER NAME=") + tdb->db().params().database});
    tdb->exec(QStringLiteral("UPDATE VERSION SET VERSION_NO = '0.8.1' WHERE APP = 'Tessaly'"));
    writeFile(QStringLiteral("KVAlter2017.sql"), QString::fromLatin1(firstScript));
    writeFile(QStringLiteral("Alter0.8.2.sql"), QString::fromLatin1(ddlScript));
    writeFile(QStringLiteral("Bad.sql"), QString::fromLatin1(failingScript));
    writeFile(QStringLiteral("Alter0.8.3.sql"), QString::fromLatin1(changesScript));
    writeList({QStringLiteral("KVAlter2017.sql"), QStringLiteral("Alter0.8.2.sql")});
    writeReleased({});
}

void SchemaUpdateTest::cleanup()
{
    scoped.reset();
    answers.reset();
    folder.reset();
    tdb.reset();
    settings.reset();
    qunsetenv("FIRE_DB_USER");
}

void SchemaUpdateTest::writeFile(const QString& name, const QString& text)
{
    QFile file(folder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void SchemaUpdateTest::writeList(const QStringList& scripts)
{
    QString text;
    for (int i = 0; i < scripts.size(); ++i)
        text += QStringLiteral("0.8.%1=%2\n").arg(i + 1).arg(scripts[i]);
    text += GetFileVersionText() + QStringLiteral("=Current\n");
    writeFile(QString::fromLatin1(VersionList::fileName), text);
}

int SchemaUpdateTest::runTool(const std::function<void(TfmDBUpdate&)>& prepare)
{
    tdb->db().close();
    TfmDBUpdate window;
    window.ScriptFolder = folder->path();
    window.BannerSeam = [&](int ms, const QString& text) {
        banners << QStringLiteral("%1 %2").arg(ms).arg(text);
    };
    if (prepare)
        prepare(window);
    window.Run();
    firstPanel = window.StatusText(0);
    return window.ExitStatus;
}

QString SchemaUpdateTest::listPath() const
{
    // Beside the database file; beside the program when the database lies on a server.
    return test::testServer().isEmpty()
               ? QFileInfo(tdb->path()).absoluteDir().filePath(CleanedValuesReport::fileName())
               : QDir(QCoreApplication::applicationDirPath())
                     .filePath(CleanedValuesReport::fileName());
}

void SchemaUpdateTest::writeReleased(const QStringList& scripts, const QString& releasedText)
{
    QString text;
    for (const QString& script : scripts) {
        QByteArray bytes = releasedText.toUtf8();
        if (releasedText.isEmpty()) {
            QFile file(folder->filePath(script));
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        text += QString::fromLatin1(
                    QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
                QStringLiteral("  ") + script + QLatin1Char('\n');
    }
    writeFile(QString::fromLatin1(ReleasedScripts::fileName), text);
}

bool SchemaUpdateTest::tableExists(const QString& table)
{
    return !test::rowsAsText(tdb->db(),
                             QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                            ":NAME"),
                             {{QStringLiteral("NAME"), table}})
                .isEmpty();
}

QString SchemaUpdateTest::version()
{
    if (!tableExists(QStringLiteral("VERSION")))
        return QStringLiteral("no VERSION table");
    return test::rowsAsText(tdb->db(),
                            QStringLiteral("SELECT VERSION_NO FROM VERSION WHERE APP = 'Tessaly'"))
        .join(QLatin1Char(','));
}

QStringList SchemaUpdateTest::messages() const
{
    QStringList texts;
    for (const MessageRequest& request : answers->shown())
        texts << request.text;
    return texts;
}

void SchemaUpdateTest::theShippedListEndsAtTheProgramsVersion()
{
    for (const QString& folderPath :
         {QStringLiteral(FIRE_SCHEMAWRIGHT_UPDATES), QStringLiteral(FIRE_SCHEMAWRIGHT_DIR)}) {
        const VersionList shipped = VersionList::load(folderPath + QLatin1Char('/') +
                                                      QString::fromLatin1(VersionList::fileName));
        QCOMPARE(shipped.current(), QStringLiteral(FIRE_VERSION_TEXT));
    }
    // The released scripts' hashes lie beside the program, and its scripts are as released.
    const QString beside = QStringLiteral(FIRE_SCHEMAWRIGHT_DIR "/");
    const ReleasedScripts released =
        ReleasedScripts::load(beside + QString::fromLatin1(ReleasedScripts::fileName));
    for (const char* script : {"update-1.1.0.sql", "update-1.2.0.sql"}) {
        const QString name = QString::fromLatin1(script);
        QVERIFY2(released.holds(name), script);
        QCOMPARE(ReleasedScripts::sha256Of(beside + name), released.sha256(name));
    }
}

void SchemaUpdateTest::versionSteps_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("steps");
    const QString list =
        QStringLiteral("# releases\n1.0.0=A.sql\n\n1.1.0 = B.sql\n1.2.0=Current\n");
    QTest::newRow("from the first") << list << "1.0.0"
                                    << "1.2.0" << QStringList{"A.sql>1.1.0", "B.sql>1.2.0"};
    QTest::newRow("from the middle") << list << "1.1.0"
                                     << "1.2.0" << QStringList{"B.sql>1.2.0"};
    QTest::newRow("at the current") << list << "1.2.0"
                                    << "1.2.0" << QStringList();
    QTest::newRow("unknown") << list << "0.9"
                             << "1.2.0" << QStringList();
    QTest::newRow("only the current") << "1.0.0=Current"
                                      << "1.0.0"
                                      << "1.0.0" << QStringList();
    QTest::newRow("no current line") << "1.0.0=A.sql"
                                     << "1.0.0"
                                     << "" << QStringList();
}

void SchemaUpdateTest::versionSteps()
{
    QFETCH(QString, list);
    QFETCH(QString, from);
    QFETCH(QString, current);
    QFETCH(QStringList, steps);
    const VersionList versions = VersionList::parse(list);
    QCOMPARE(versions.current(), current);
    QStringList read;
    for (const UpdateStep& step : versions.stepsFrom(from))
        read << step.script + QLatin1Char('>') + step.nextVersion;
    QCOMPARE(read, steps);
}

void SchemaUpdateTest::aNormalUpdateRunsEveryScriptAndFireAcceptsTheDatabase()
{
    QCOMPARE(runTool(), 0);
    QCOMPARE(messages(), QStringList());
    QCOMPARE(banners, QStringList({important, "0 Updating to Kestrova 2017",
                                   "0 Updating to Kestrova 2017 Alter0.8.2.sql", complete}));
    QCOMPARE(firstPanel, QStringLiteral("Data Format: Updated"));
    // The second script read what the first wrote.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT ID FROM UPD_TWO")),
             QStringList{"2"});
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT N FROM UPD_SEVEN")),
             QStringList{"7"});
    QCOMPARE(version(), GetFileVersionText());
    // Fire's own check: the session reads the row and compares it with the program.
    TOrvSession session;
    session.DataBaseName = tdb->db().name();
    QCOMPARE(session.GetVersion(), GetFileVersionText());
    // The scripts are read in place, never moved or deleted.
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("KVAlter2017.sql"))));
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("Alter0.8.2.sql"))));
}

void SchemaUpdateTest::everyKindOfChangeOfAReleaseRuns()
{
    writeList({QStringLiteral("KVAlter2017.sql"), QStringLiteral("Alter0.8.2.sql"),
               QStringLiteral("Alter0.8.3.sql")});
    QCOMPARE(runTool(), 0);
    QCOMPARE(messages(), QStringList());
    QCOMPARE(version(), GetFileVersionText());
    // The column added with a default holds it in the old row until the update sets it; the
    // trigger made in between rewrote the name on that update.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT ID, NAME, FLAG FROM UPD_ONE")),
             QStringList{"1|GRAY|Y"});
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT N FROM UPD_SEVEN")),
             QStringList{"8"});
    QVERIFY(!tableExists(QStringLiteral("UPD_TWO")));
    QCOMPARE(
        test::rowsAsText(tdb->db(), QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), "
                                                   "RDB$EXPRESSION_SOURCE FROM RDB$INDICES WHERE "
                                                   "RDB$INDEX_NAME = 'IX_UPD_ONE_NAME'")),
        QStringList{"UPD_ONE|(UPPER(NAME))"});
    // A name in either case is found by its upper-case text.
    tdb->exec(QStringLiteral("INSERT INTO UPD_ONE (ID, NAME) VALUES (2, 'gray')"));
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT ID FROM UPD_ONE WHERE "
                                                        "UPPER(NAME) = 'GRAY' ORDER BY ID")),
             QStringList({"1", "2"}));
    // The check holds from now on.
    try {
        tdb->exec(QStringLiteral("INSERT INTO UPD_ONE (ID, FLAG) VALUES (3, 'X')"));
        QFAIL("a flag the check refuses was stored");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(QLatin1String("CK_UPD_ONE_FLAG")), qPrintable(e.message()));
    }
}

void SchemaUpdateTest::refusalsRunNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    QTest::newRow("up to date") << "up to date"
                                << "Software version is up to date.\n\rThis update process has "
                                   "halted."
                                << 0;
    QTest::newRow("unknown version") << "0.9"
                                     << "Database version 0.9 is not known to this update; "
                                        "nothing was changed."
                                     << 1;
    QTest::newRow("only another program's version row")
        << "other row"
        << "Database version  is not known to this update; nothing was changed." << 1;
    QTest::newRow("one other attachment")
        << "attached"
        << "There are 1 connections to the database.\n" + closeAll << 1;
    QTest::newRow("a login that cannot see the others")
        << "login"
        << "The database login CLERK cannot see other users' connections; run the update "
           "with the database owner's login: start Schemawright with the environment variables "
           "FIRE_DB_USER=ORVANE and FIRE_DB_PASSWORD set to that login's password."
        << 1;
    QTest::newRow("one workstation's Fire, two attachments")
        << "workstation"
        << "There are 1 connections to the database.\n" + closeAll << 1;
    QTest::newRow("no VERSION table") << "not fire"
                                      << "The database at %1 is not a Fire database: it has no "
                                         "VERSION table. Nothing was changed."
                                      << 1;
    QTest::newRow("a script not in UTF-8")
        << "latin-1"
        << "%1/Alter0.8.2.sql, line 3: the script is not UTF-8 text; save it as UTF-8 and run "
           "it again.\nNothing was changed."
        << 1;
    QTest::newRow("a newer version")
        << "9.0.0"
        << "The database is at version 9.0.0, later than this update's " + GetFileVersionText() +
               ": a newer release has already updated it. Install that release's programs on "
               "this computer; nothing was changed."
        << 1;
    QTest::newRow("a read-only database")
        << "read-only"
        << "The database at %1 is set to read-only: the update cannot change it. Have it set "
           "to read-write, then run the update again.\nNothing was changed."
        << 1;
    QTest::newRow("no alias") << "no alias"
                              << "The database location is not set up; start Fire once first." << 1;
}

void SchemaUpdateTest::refusalsRunNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(int, status);
    std::unique_ptr<Database> other;
    std::unique_ptr<Database> otherOfTheSameProgram;
    QString before = QStringLiteral("0.8.1");
    if (setup == QLatin1String("up to date"))
        before = GetFileVersionText();
    else if (setup == QLatin1String("0.9") || setup == QLatin1String("9.0.0"))
        before = setup;
    if (setup == QLatin1String("other row")) {
        // The row of the old program's name names a known version; Fire's row is gone.
        tdb->exec(QStringLiteral("DELETE FROM VERSION WHERE APP = 'Tessaly'"));
        tdb->exec(QStringLiteral(
            "INSERT INTO VERSION (APP, VERSION_NO) VALUES ('Merrowby.exe', '0.8.1')"));
        before.clear();
    } else {
        tdb->exec(QStringLiteral("UPDATE VERSION SET VERSION_NO = '%1' WHERE APP = 'Tessaly'")
                      .arg(before));
    }
    if (setup == QLatin1String("attached"))
        other = tdb->attachAgain(QStringLiteral("OTHER"));
    if (setup == QLatin1String("workstation")) {
        // Fire holds its data connection and the one its session reads the version on.
        other = tdb->attachAgain(QStringLiteral("FIRE_DATA"));
        otherOfTheSameProgram = tdb->attachAgain(QStringLiteral("FIRE_ALIAS"));
    }
    if (setup == QLatin1String("not fire")) {
        tdb->exec(QStringLiteral("DROP TABLE VERSION"));
        before = QStringLiteral("no VERSION table");
        message = message.arg(tdb->db().params().database);
    }
    if (setup == QLatin1String("latin-1")) {
        // The second script's third line holds a name in Latin-1: the first must not run
        // either.
        QFile file(folder->filePath(QStringLiteral("Alter0.8.2.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("CREATE TABLE UPD_TWO (ID INTEGER, NAME VARCHAR(20));\n"
                   "-- a name typed elsewhere\n"
                   "INSERT INTO UPD_TWO (ID, NAME) VALUES (1, 'Caf\xe9');\n");
        file.close();
        message = message.arg(folder->path());
    }
    if (setup == QLatin1String("login"))
        qputenv("FIRE_DB_USER", "CLERK");
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    const auto setMode = [&](const char* mode) {
        tdb->db().close();
        const QString server = test::testServer();
        QStringList arguments{QStringLiteral("-mode"), QString::fromLatin1(mode),
                              server.isEmpty() ? tdb->path()
                                               : server + QLatin1Char(':') + tdb->path(),
                              QStringLiteral("-user"), QStringLiteral("ORVANE")};
        if (!server.isEmpty())
            arguments << QStringLiteral("-password")
                      << qEnvironmentVariable("FIRE_TEST_SERVER_PASSWORD");
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(gfix, arguments);
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
    };
    if (setup == QLatin1String("read-only")) {
        if (gfix.isEmpty())
            QSKIP("gfix is not installed");
        setMode("read_only");
        message = message.arg(tdb->db().params().database);
    }
    if (setup == QLatin1String("no alias"))
        DatabaseAlias::remove(fireDatabase);

    const int ran = runTool();
    if (setup == QLatin1String("read-only"))
        setMode("read_write");
    QCOMPARE(ran, status);
    QCOMPARE(messages(), QStringList{message});
    QCOMPARE(banners, QStringList());
    QVERIFY(firstPanel.isEmpty());
    other.reset();
    otherOfTheSameProgram.reset();
    qunsetenv("FIRE_DB_USER");
    QVERIFY(!tableExists(QStringLiteral("UPD_ONE")));
    QVERIFY(!tableExists(QStringLiteral("SCHEMAWRIGHT_PROGRESS")));
    QCOMPARE(version(), before);
}

void SchemaUpdateTest::aFileHeldByAnotherProgramIsRefused()
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        QSKIP("isql-fb is not installed");
    if (!test::testServer().isEmpty())
        QSKIP("a file held in-process is the embedded engine's case; the server holds it");
    tdb->db().close();
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(isql, {QStringLiteral("-user"), QStringLiteral("ORVANE"), tdb->path()});
    QVERIFY(holder.waitForStarted());
    // Once it has read from the database and touched the flag, it holds the file.
    const QString flag = folder->filePath(QStringLiteral("holding"));
    holder.write(
        QStringLiteral("SELECT 1 FROM RDB$DATABASE;\nSHELL touch '%1';\n").arg(flag).toLocal8Bit());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(flag) || holder.state() == QProcess::NotRunning, 20000);
    QCOMPARE(holder.state(), QProcess::Running);

    const int status = runTool();
    holder.write("QUIT;\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(20000));

    QCOMPARE(status, 1);
    QCOMPARE(
        messages(),
        QStringList{QStringLiteral("The database is in use by another program.\n") + closeAll});
    QCOMPARE(banners, QStringList());
    QVERIFY(!tableExists(QStringLiteral("UPD_ONE")));
    QCOMPARE(version(), QStringLiteral("0.8.1"));
}

void SchemaUpdateTest::theDatabaseIsReachedWhereFireReachesIt_data()
{
    QTest::addColumn<bool>("workstationAttached");
    QTest::newRow("every workstation closed") << false;
    QTest::newRow("a workstation still attached") << true;
}

void SchemaUpdateTest::theDatabaseIsReachedWhereFireReachesIt()
{
    // On upgrade day the server keeps running: the tool goes through it, by the location Fire
    // stored (the server's name, or "local" for the embedded file, and the data folder).
    QFETCH(bool, workstationAttached);
    DatabaseAlias::remove(fireDatabase);
    const QString server = test::testServer();
    {
        Database alias(QStringLiteral("ALIAS"));
        TOrvSession fire;
        fire.WriteSetting(QStringLiteral("Server"),
                          server.isEmpty() ? QStringLiteral("local") : server);
        fire.WriteSetting(QStringLiteral("DataDir"), QFileInfo(tdb->path()).absolutePath());
        fire.WriteSetting(QStringLiteral("Protocol"), QStringLiteral("0"));
        QVERIFY(fire.Connect());
    }
    const QString path = DatabaseAlias::param(fireDatabase, QStringLiteral("SERVER NAME"));
    QCOMPARE(path, server.isEmpty() ? tdb->path() : server + QLatin1Char(':') + tdb->path());
    std::unique_ptr<Database> workstation;
    if (workstationAttached)
        workstation = tdb->attachAgain(QStringLiteral("WORKSTATION"));

    const int status = runTool();
    workstation.reset();
    if (workstationAttached) {
        QCOMPARE(status, 1);
        QCOMPARE(
            messages(),
            QStringList{QStringLiteral("There are 1 connections to the database.\n") + closeAll});
        QCOMPARE(version(), QStringLiteral("0.8.1"));
    } else {
        QCOMPARE(status, 0);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(version(), GetFileVersionText());
    }
}

void SchemaUpdateTest::aFailingStatementStopsTheRun_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("expectedBanners");
    QTest::newRow("the first script fails")
        << QStringList{"Bad.sql"} << "0.8.1"
        << QStringList{important, "0 Updating to Kestrova 2017 Bad.sql"};
    QTest::newRow("the second script fails")
        << QStringList{"KVAlter2017.sql", "Bad.sql"} << "0.8.2"
        << QStringList{important, "0 Updating to Kestrova 2017",
                       "0 Updating to Kestrova 2017 Bad.sql"};
}

void SchemaUpdateTest::aFailingStatementStopsTheRun()
{
    QFETCH(QStringList, scripts);
    QFETCH(QString, version);
    QFETCH(QStringList, expectedBanners);
    writeList(scripts);
    QCOMPARE(runTool(), 1);
    QCOMPARE(banners, expectedBanners);
    QVERIFY(firstPanel.isEmpty());
    const QStringList shown = messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("Bad.sql, line 5:")), qPrintable(shown.first()));
    QVERIFY2(shown.first().contains(QLatin1String("NO_SUCH_TABLE")), qPrintable(shown.first()));
    QCOMPARE(this->version(), version);
    // The table's creation was committed; the row inserted after it was rolled back.
    QVERIFY(tableExists(QStringLiteral("UPD_BAD")));
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT COUNT(*) FROM UPD_BAD")),
             QStringList{"0"});
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("Bad.sql"))));
}

void SchemaUpdateTest::theBannerClosesByItsTimer()
{
    TfmUpdatingBanner banner;
    QCOMPARE(banner.windowTitle(), QStringLiteral("Messages"));
    QCOMPARE(banner.Text(), QStringLiteral("Upgrade to Kestrova 2012"));
    QCOMPARE(banner.Timer1.interval(), 5000);
    banner.SetText(QStringLiteral("Updating to Kestrova 2017"));
    banner.Timer1.setInterval(1);
    banner.Timer1.start();
    QCOMPARE(banner.exec(), int(QDialog::Accepted));
    QCOMPARE(banner.Text(), QStringLiteral("Updating to Kestrova 2017"));
}

void SchemaUpdateTest::theBannerShowsEachStatementAndTheWindowAnswers()
{
    // A timer of the window's event loop: it fires between statements only when the update
    // lets the loop run.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&]() { ++ticks; });
    tick.start(0);
    QStringList shown;
    const int status = runTool([&](TfmDBUpdate& window) {
        window.StatementSeam = [&](const QString&, int, int) {
            QStringList texts;
            for (const TfmUpdatingBanner* banner : window.findChildren<TfmUpdatingBanner*>())
                if (banner->isVisible())
                    texts << banner->Text();
            shown << QStringLiteral("%1 [%2]").arg(texts.join(QLatin1Char('|'))).arg(ticks > 0);
            ticks = 0;
        };
    });
    QCOMPARE(status, 0);
    // Each statement in the banner as it runs, the loop run since the one before.
    QCOMPARE(shown,
             QStringList({"Updating to Kestrova 2017\nStatement 1 of 2 [1]",
                          "Updating to Kestrova 2017\nStatement 2 of 2 [1]",
                          "Updating to Kestrova 2017 Alter0.8.2.sql\nStatement 1 of 3 [1]",
                          "Updating to Kestrova 2017 Alter0.8.2.sql\nStatement 2 of 3 [1]",
                          "Updating to Kestrova 2017 Alter0.8.2.sql\nStatement 3 of 3 [1]"}));
}

void SchemaUpdateTest::cleanedValuesAreListedAndTheirIncidentsAuditedAgain()
{
    // Two wildland incidents whose last audit passed, one with acres below zero kept from
    // before the column declared its range; a hydrant with a negative main size, no
    // incident's row.
    tdb->exec(QStringLiteral(
        "ALTER TABLE WILDLANDINCIDENT DROP CONSTRAINT CK_WILDLAND_TOTALACRESBURNED"));
    tdb->exec(QStringLiteral("ALTER TABLE HYDRANTS DROP CONSTRAINT CK_HYDRANTS_MAIN_SIZE"));
    for (const int id : {71, 72}) {
        tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                                 "VALUES (%1, '0', '12345')")
                      .arg(id));
        tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, "
                                 "EXPOSURE, FDID) VALUES (%1, %1, '0', '12345')")
                      .arg(id));
        tdb->exec(QStringLiteral("INSERT INTO WILDLANDINCIDENT (ID, TOTALACRESBURNED) VALUES "
                                 "(%1, %2)")
                      .arg(id)
                      .arg(id == 71 ? QStringLiteral("-2.5") : QStringLiteral("40")));
        tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                                 "'2016-05-01 10:00:00')")
                      .arg(id));
    }
    tdb->exec(QStringLiteral("INSERT INTO HYDRANTS (HYDRANT_ID, MAIN_SIZE) VALUES (9001, -8)"));
    writeFile(QStringLiteral("Clean.sql"),
              QStringLiteral(
                  "UPDATE WILDLANDINCIDENT SET TOTALACRESBURNED = NULL\n"
                  "  WHERE TOTALACRESBURNED NOT BETWEEN 0 AND 999999999.9;\n"
                  "ALTER TABLE WILDLANDINCIDENT ADD CONSTRAINT CK_WILDLAND_TOTALACRESBURNED "
                  "CHECK (TOTALACRESBURNED BETWEEN 0 AND 999999999.9);\n"
                  "UPDATE HYDRANTS SET MAIN_SIZE = NULL WHERE MAIN_SIZE < 0;\n"
                  "ALTER TABLE HYDRANTS ADD CONSTRAINT CK_HYDRANTS_MAIN_SIZE CHECK (MAIN_SIZE >= "
                  "0);\n"));
    writeList({QStringLiteral("Clean.sql")});
    const QString listFile =
        QFileInfo(tdb->path()).absoluteDir().filePath(CleanedValuesReport::fileName());
    QFile::remove(listFile);

    QCOMPARE(runTool(), 0);
    const QStringList lines = {"HYDRANTS (HYDRANT_ID=9001) MAIN_SIZE: -8 -> NULL",
                               "WILDLANDINCIDENT (ID=71) TOTALACRESBURNED: -2.5 -> NULL"};
    const QString kept = test::testServer().isEmpty()
                             ? listFile
                             : QDir(QCoreApplication::applicationDirPath())
                                   .filePath(CleanedValuesReport::fileName());
    // The closing message tells where the list is and what it holds.
    QCOMPARE(messages(),
             QStringList{QStringLiteral("The update changed 2 stored values that lay outside "
                                        "the ranges their columns now declare; all are listed "
                                        "in %1.\n")
                             .arg(kept) +
                         lines.join(QLatin1Char('\n'))});
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList written = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(written.value(0).contains(QLatin1String("2 stored values")), qPrintable(written[0]));
    QCOMPARE(written.mid(1, 2), lines);
    file.close();
    QFile::remove(kept);
    // The cleaned incident is audited again; the other keeps its verified state.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT ID FROM INCIDENTVERIFIED WHERE "
                                                        "ID IN (71, 72) ORDER BY ID")),
             QStringList{"72"});
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ID, TOTALACRESBURNED FROM "
                                             "WILDLANDINCIDENT WHERE ID IN (71, 72) "
                                             "ORDER BY ID"),
                              {}, QLatin1Char('|'), QStringLiteral("NULL")),
             QStringList({"71|NULL", "72|40"}));
    // The journal is gone with the update.
    QVERIFY(!tableExists(QStringLiteral("SCHEMAWRIGHT_PROGRESS")));
    QVERIFY(!tableExists(QStringLiteral("SCHEMAWRIGHT_CLEANED")));
}

void SchemaUpdateTest::cleanupsAreListedAsStored_data()
{
    // The clean-up script, the lines the list gives (the rest of the closing message after
    // its first line; none: no message), and the rows it leaves.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("rows");
    const QString line = QStringLiteral("Clean.sql, line %1: a clean-up this list cannot read "
                                        "whole ran as written; the values it changed are not "
                                        "listed.");
    QTest::newRow("a money column")
        << "UPDATE UPD_COST SET COST = NULL WHERE COST < 0;"
        << QStringList{"UPD_COST (ID=1) COST: -5.00 -> NULL"}
        << QStringList{"1|NULL|1000000000.00|0.1|old", "2|12.50|0.25|2.0|kept"};
    QTest::newRow("a double in plain digits")
        << "UPDATE UPD_COST SET MASS = 0 WHERE MASS > 999999;"
        << QStringList{"UPD_COST (ID=1) MASS: 1000000000 -> 0"}
        << QStringList{"1|-5.00|0.00|0.1|old", "2|12.50|0.25|2.0|kept"};
    QTest::newRow("a float as stored")
        << "UPDATE UPD_COST SET RATE = NULL WHERE RATE < 1;"
        << QStringList{"UPD_COST (ID=1) RATE: 0.1 -> NULL"}
        << QStringList{"1|-5.00|1000000000.00|NULL|old", "2|12.50|0.25|2.0|kept"};
    QTest::newRow("every column of the SET")
        << "UPDATE UPD_COST SET COST = 0, MASS = NULL,\n  NOTE = 'cleaned' WHERE COST < 0;"
        << QStringList{"UPD_COST (ID=1) COST: -5.00 -> 0",
                       "UPD_COST (ID=1) MASS: 1000000000 -> NULL",
                       "UPD_COST (ID=1) NOTE: old -> 'cleaned'"}
        << QStringList{"1|0.00|NULL|0.1|cleaned", "2|12.50|0.25|2.0|kept"};
    QTest::newRow("WHERE inside the value")
        << "UPDATE UPD_COST SET NOTE = 'kept WHERE it was, said' WHERE COST < 0;"
        << QStringList{"UPD_COST (ID=1) NOTE: old -> 'kept WHERE it was, said'"}
        << QStringList{"1|-5.00|1000000000.00|0.1|kept WHERE it was, said",
                       "2|12.50|0.25|2.0|kept"};
    QTest::newRow("sub-selects")
        << "UPDATE UPD_COST SET COST = (SELECT MIN(C.COST) FROM UPD_COST C WHERE C.COST > 0)\n"
           "  WHERE ID IN (SELECT D.ID FROM UPD_COST D WHERE D.COST < 0); -- the least kept"
        << QStringList{"UPD_COST (ID=1) COST: -5.00 -> (SELECT MIN(C.COST) FROM UPD_COST C WHERE "
                       "C.COST > 0)"}
        << QStringList{"1|12.50|1000000000.00|0.1|old", "2|12.50|0.25|2.0|kept"};
    QTest::newRow("WHERE only inside a value: no clean-up")
        << "UPDATE UPD_COST SET NOTE = 'WHERE';" << QStringList()
        << QStringList{"1|-5.00|1000000000.00|0.1|WHERE", "2|12.50|0.25|2.0|WHERE"};
    QTest::newRow("an alias: run, unlisted")
        << "-- the capture reads no alias\nUPDATE UPD_COST U SET U.COST = NULL WHERE U.COST < 0;"
        << QStringList{line.arg(2)}
        << QStringList{"1|NULL|1000000000.00|0.1|old", "2|12.50|0.25|2.0|kept"};
    QTest::newRow("RETURNING: run, unlisted")
        << "UPDATE UPD_COST SET COST = 1 WHERE COST < 0 RETURNING OLD.COST;"
        << QStringList{line.arg(1)}
        << QStringList{"1|1.00|1000000000.00|0.1|old", "2|12.50|0.25|2.0|kept"};
}

void SchemaUpdateTest::cleanupsAreListedAsStored()
{
    QFETCH(QString, script);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, rows);
    tdb->exec(QStringLiteral("CREATE TABLE UPD_COST (ID INTEGER NOT NULL PRIMARY KEY, COST "
                             "NUMERIC(15,2), MASS DOUBLE PRECISION, RATE FLOAT, NOTE "
                             "VARCHAR(40))"));
    tdb->exec(QStringLiteral("INSERT INTO UPD_COST VALUES (1, -5, 1e9, 0.1, 'old')"));
    tdb->exec(QStringLiteral("INSERT INTO UPD_COST VALUES (2, 12.5, 0.25, 2, 'kept')"));
    writeFile(QStringLiteral("Clean.sql"), script + QLatin1Char('\n'));
    writeList({QStringLiteral("Clean.sql")});
    QFile::remove(listPath());

    QCOMPARE(runTool(), 0);
    const QStringList shown = messages();
    QCOMPARE(shown.size(), listed.isEmpty() ? 0 : 1);
    QCOMPARE(shown.value(0).split(QLatin1Char('\n')).mid(1), listed);
    if (!listed.isEmpty()) {
        QFile file(listPath());
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).mid(1, listed.size()),
                 listed);
        file.close();
        QFile::remove(listPath());
    }
    // The statement ran as written, whether it was listed or not.
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ID, COST, CAST(MASS AS NUMERIC(18,2)), "
                                             "CAST(RATE AS NUMERIC(9,1)), NOTE FROM UPD_COST "
                                             "ORDER BY ID"),
                              {}, QLatin1Char('|'), QStringLiteral("NULL")),
             rows);
    QCOMPARE(version(), GetFileVersionText());
}

void SchemaUpdateTest::theListIsItsOwnersAlone_data()
{
    QTest::addColumn<bool>("keptBefore");
    QTest::newRow("a new list") << false;
    QTest::newRow("a list kept from an earlier update, readable by all") << true;
}

void SchemaUpdateTest::theListIsItsOwnersAlone()
{
    // Heights, weights and patients' ages: nobody but the database's owner reads them.
    QFETCH(bool, keptBefore);
    tdb->exec(QStringLiteral("ALTER TABLE HYDRANTS DROP CONSTRAINT CK_HYDRANTS_MAIN_SIZE"));
    tdb->exec(QStringLiteral("INSERT INTO HYDRANTS (HYDRANT_ID, MAIN_SIZE) VALUES (9001, -8)"));
    writeFile(QStringLiteral("Clean.sql"),
              QStringLiteral("UPDATE HYDRANTS SET MAIN_SIZE = NULL WHERE MAIN_SIZE < 0;\n"));
    writeList({QStringLiteral("Clean.sql")});
    const QString path = listPath();
    QFile::remove(path);
    constexpr QFile::Permissions everyone =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (keptBefore) {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("Update of an earlier version\n\n");
        earlier.close();
        QVERIFY(QFile::setPermissions(path, everyone));
    }

    QCOMPARE(runTool(), 0);
    QCOMPARE(messages().size(), 1);
    const QFileInfo list(path);
    constexpr QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(list.permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    QCOMPARE(text.startsWith(QLatin1String("Update of an earlier version")), keptBefore);
    QVERIFY2(text.contains(QLatin1String("HYDRANTS (HYDRANT_ID=9001) MAIN_SIZE: -8 -> NULL")),
             qPrintable(text));
    file.close();
    QFile::remove(path);
}

void SchemaUpdateTest::aScriptChangedSinceTheCutOffIsNotResumed_data()
{
    // The script's text at the second run; the rows it leaves; the message.
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("shown");
    const QString steps = QStringLiteral("CREATE TABLE UPD_STEP (N INTEGER);\n"
                                         "INSERT INTO UPD_STEP (N) VALUES (1);\n"
                                         "INSERT INTO UPD_STEP (N) VALUES (2);\n"
                                         "INSERT INTO UPD_STEP (N) VALUES (3);\n");
    QTest::newRow("the same text resumes")
        << steps << 0 << QStringList({"1", "2", "3"}) << QStringList();
    QTest::newRow("a statement put in before the cut")
        << QStringLiteral("CREATE TABLE UPD_STEP (N INTEGER);\n"
                          "INSERT INTO UPD_STEP (N) VALUES (0);\n") +
               steps.mid(steps.indexOf(QLatin1String("INSERT")))
        << 1 << QStringList()
        << QStringList{"The update script Steps.sql has changed since the update that was cut "
                       "off in it ran 1 of its statements: resuming it could run the wrong "
                       "statements. Restore the backup of the database made before that "
                       "update, then run the update again.\nNothing was changed."};
    QTest::newRow("a value changed after the cut")
        << QString(steps).replace(QLatin1String("(3)"), QLatin1String("(30)")) << 1 << QStringList()
        << QStringList{"The update script Steps.sql has changed since the update that was cut "
                       "off in it ran 1 of its statements: resuming it could run the wrong "
                       "statements. Restore the backup of the database made before that "
                       "update, then run the update again.\nNothing was changed."};
}

void SchemaUpdateTest::aScriptChangedSinceTheCutOffIsNotResumed()
{
    QFETCH(QString, secondText);
    QFETCH(int, status);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shown);
    writeFile(QStringLiteral("Steps.sql"),
              QStringLiteral("CREATE TABLE UPD_STEP (N INTEGER);\n"
                             "INSERT INTO UPD_STEP (N) VALUES (1);\n"
                             "INSERT INTO UPD_STEP (N) VALUES (2);\n"
                             "INSERT INTO UPD_STEP (N) VALUES (3);\n"));
    writeList({QStringLiteral("Steps.sql")});
    // Cut off before its third statement: the table is kept, the first row (committed with
    // the end of the script) is not.
    const int cut = runTool([](TfmDBUpdate& window) {
        window.StatementSeam = [](const QString&, int number, int) {
            if (number == 3)
                throw std::runtime_error("cut off");
        };
    });
    QCOMPARE(cut, 1);
    answers->clear();
    writeFile(QStringLiteral("Steps.sql"), secondText);

    QCOMPARE(runTool(), status);
    QCOMPARE(messages(), shown);
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT N FROM UPD_STEP ORDER BY N")),
             rows);
    QCOMPARE(version(), status == 0 ? GetFileVersionText() : QStringLiteral("0.8.1"));
}

void SchemaUpdateTest::releasedScriptsRunOnlyAsReleased_data()
{
    // What released.sha256 lists: "as now" the script as it lies beside the program,
    // "other" another text, "none" no file at all.
    QTest::addColumn<QString>("released");
    QTest::addColumn<QString>("message");
    QTest::newRow("as released") << "as now"
                                 << "";
    QTest::newRow("changed since its release")
        << "other"
        << "The update script %1/KVAlter2017.sql is not the one released: its text differs "
           "from what released.sha256 lists. Install the update again from the release and "
           "run it again.\nNothing was changed.";
    QTest::newRow("no list of the released scripts")
        << "none"
        << "The list of released update scripts %1/released.sha256 cannot be read: No such "
           "file or directory\nNothing was changed.";
}

void SchemaUpdateTest::releasedScriptsRunOnlyAsReleased()
{
    QFETCH(QString, released);
    QFETCH(QString, message);
    if (released == QLatin1String("none"))
        QVERIFY(QFile::remove(folder->filePath(QString::fromLatin1(ReleasedScripts::fileName))));
    else
        writeReleased({QStringLiteral("KVAlter2017.sql")},
                      released == QLatin1String("other")
                          ? QString::fromLatin1(firstScript) + QStringLiteral("-- edited\n")
                          : QString());
    const int status = runTool();
    if (message.isEmpty()) {
        QCOMPARE(status, 0);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(version(), GetFileVersionText());
        return;
    }
    QCOMPARE(status, 1);
    QCOMPARE(messages(), QStringList{message.arg(folder->path())});
    // Checked before the first statement of the first script.
    QVERIFY(!tableExists(QStringLiteral("UPD_ONE")));
    QCOMPARE(banners, QStringList());
    QCOMPARE(version(), QStringLiteral("0.8.1"));
}

FIRE_TEST_MAIN(SchemaUpdateTest)
#include "tst_schemaupdate.moc"
