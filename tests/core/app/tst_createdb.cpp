// The database tool as an installation runs it: a database made where it will be served (a
// file of this computer, or through the server of the server run) with one line per script
// and a last line naming it, its location recorded where the program reads it first, and a
// login to it; a place it cannot make a database in refused with nothing written (a folder it
// made on the way taken away again; a locked folder locked for root as well); and --replace
// making the database anew wherever it is, on a server too.
#include "core/app/TdmMain.h"
#include "core/app/TOrvSession.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/firebird/FbTypes.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ProgramStart.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace fire;
using test::ModalDriver;

namespace {

const QString appKey = QStringLiteral("SOFTWARE\\Orvane\\Tessaly");
const QString adminPassword = QStringLiteral("Hose&Ladder7");

struct ToolRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The tool with the installation's login and an unattended administrator, its settings in
// the folder given.
ToolRun runTool(const QStringList& args, const QString& settingsFolder,
                const QStringList& runAs = {})
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIRE_CONFIG"), settingsFolder);
    env.insert(QStringLiteral("FIRE_ADMIN_FDID"), QStringLiteral("11001"));
    env.insert(QStringLiteral("FIRE_ADMIN_USER"), QStringLiteral("CHIEF"));
    env.insert(QStringLiteral("FIRE_ADMIN_PASSWORD"), adminPassword);
    env.insert(QStringLiteral("FIRE_DB_USER"), QStringLiteral("ORVANE"));
    env.insert(QStringLiteral("FIRE_DB_PASSWORD"),
               qEnvironmentVariable("FIRE_TEST_SERVER_PASSWORD"));
    tool.setProcessEnvironment(env);
    if (runAs.isEmpty())
        tool.start(QStringLiteral(FIRE_CREATEDB), args);
    else
        tool.start(runAs.first(), runAs.mid(1) + QStringList{QStringLiteral(FIRE_CREATEDB)} + args);
    ToolRun run;
    if (!tool.waitForFinished(600000))
        return run;
    run.exitCode = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput())
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

QString setting(const QString& name)
{
    Registry r(Registry::LocalMachine);
    r.openKey(appKey, false);
    return r.readString(name);
}

// Every entry under a folder, the folder's own name left out.
QStringList entriesUnder(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(folder.size());
    names.sort();
    return names;
}

// Root writes into any folder: the tool then runs as root without that power, as a user
// whose folder is locked; empty when it needs nothing of the kind.
QStringList asUserOfLockedFolders()
{
    if (::geteuid() != 0)
        return {};
    const QString drop = QStringLiteral("-dac_override,-dac_read_search");
    return {QStringLiteral("setpriv"), QStringLiteral("--bounding-set=") + drop,
            QStringLiteral("--inh-caps=") + drop, QStringLiteral("--")};
}

} // namespace

class CreateDbTest : public QObject {
    Q_OBJECT

private slots:
    void madeWhereItIsServedAndLoggedInto();
    void unusablePlaceWritesNothing_data();
    void unusablePlaceWritesNothing();
    void replaceMakesItAnewWhereItIs_data();
    void replaceMakesItAnewWhereItIs();

private:
    void startsAndLogsIn(const QString& location);
};

void CreateDbTest::madeWhereItIsServedAndLoggedInto()
{
    // The server run makes it through the server of scripts/server-tests, over TCP.
    const QString server = test::testServer();
    test::TestSettings settings;
    QTemporaryDir data;
    const QString file = data.filePath(QStringLiteral("Fire.GDB"));
    const QString location = server.isEmpty() ? file : server + QLatin1Char(':') + file;
    QVERIFY(QDir().mkdir(data.filePath(QStringLiteral("program"))));
    const ToolRun run =
        runTool({location, QStringLiteral("--register"),
                 QStringLiteral("--program-folder=") + data.filePath(QStringLiteral("program"))},
                settings.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // One line for each script as it starts, and the place of the database last.
    QStringList scripts;
    for (const QString& line : run.out)
        if (line.startsWith(QLatin1String("Running ")))
            scripts << line;
    const QStringList names = DatabaseBuilder::scriptNames();
    QCOMPARE(scripts.size(), names.size());
    QCOMPARE(scripts.first(),
             QStringLiteral("Running %1 (1 of %2)").arg(names.first()).arg(names.size()));
    QCOMPARE(run.out.last(), QStringLiteral("The database is at ") + location);

    // Recorded in the settings the session reads first, so no question is asked.
    QCOMPARE(setting(QStringLiteral("Server")),
             server.isEmpty() ? QStringLiteral("local") : server);
    QCOMPARE(setting(QStringLiteral("DataDir")), data.path());
    QCOMPARE(setting(QStringLiteral("Protocol")),
             server.isEmpty() ? QString() : QStringLiteral("0"));
    QVERIFY(!QFile::exists(settings.path() + QStringLiteral("/DataReg.ini")));

    // The program starts on it: the alias is built from the recorded location, and the
    // administrator the tool added logs in.
    startsAndLogsIn(location);
    if (QTest::currentTestFailed())
        return;

    // A second workstation only records where the database is, and starts on it as well.
    test::TestSettings second;
    const ToolRun registered =
        runTool({QStringLiteral("--register-only"), location,
                 QStringLiteral("--program-folder=") + data.filePath(QStringLiteral("program"))},
                second.path());
    QVERIFY2(registered.exitCode == 0, qPrintable(registered.err));
    QCOMPARE(registered.out.last(), QStringLiteral("The database is at ") + location);
    QCOMPARE(setting(QStringLiteral("DataDir")), data.path());
    startsAndLogsIn(location);
}

void CreateDbTest::startsAndLogsIn(const QString& location)
{
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    TdmMain dm;
    test::answerLogin(QStringLiteral("11001"), QStringLiteral("CHIEF"), adminPassword);
    QVERIFY(test::startToMainWindow(dm));
    QVERIFY(!ModalDriver::pending());
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(dm.ExitCode(), 0);
    QCOMPARE(DatabaseAlias::param(fireDatabase, QStringLiteral("SERVER NAME")), location);
}

void CreateDbTest::unusablePlaceWritesNothing_data()
{
    QTest::addColumn<QString>("place");   // under the test's folder, "%s" that folder, or /proc
    QTest::addColumn<QString>("prepare"); // what the folder holds first
    QTest::addColumn<bool>("registered"); // --register asked for
    QTest::addColumn<QString>("named");   // what the message must name
    QTest::newRow("a folder in the file's place")
        << "/Fire.GDB"
        << "folder Fire.GDB" << false << "/Fire.GDB is a folder";
    QTest::newRow("a file in a folder's place")
        << "/notes.txt/new/Fire.GDB"
        << "file notes.txt" << false << "/notes.txt is not a folder";
    QTest::newRow("a folder that cannot be written")
        << "/locked/new/Fire.GDB"
        << "locked locked" << false << "/locked cannot be written";
    // A folder nobody may make a folder in, root included (the check may pass for root:
    // then making the folder fails, before the engine is asked).
    QTest::newRow("a folder that cannot be made") << "/proc/fire-none/Fire.GDB"
                                                  << "" << false << "/proc/fire-none";
    // The first folder is made, the next one cannot be (its name is too long): the one made
    // goes again.
    QTest::newRow("a folder made, the next one refused")
        << "/new/" + QString(300, QLatin1Char('n')) + "/Fire.GDB"
        << "" << false << "Cannot make the folder";
    QTest::newRow("a database there already")
        << "/Fire.GDB"
        << "file Fire.GDB" << false << "/Fire.GDB exists already";
    QTest::newRow("registered under a name the programs do not look for")
        << "/data/Other.fdb"
        << "" << true << "not Other.fdb";
    // Nothing listens on port 1: the message names the server and the path typed, not a host
    // of the tool's own making.
    QTest::newRow("a server that does not answer") << "127.0.0.1/1:%s/data/Fire.GDB"
                                                   << "" << false << "127.0.0.1/1";
}

void CreateDbTest::unusablePlaceWritesNothing()
{
    QFETCH(QString, place);
    QFETCH(QString, prepare);
    QFETCH(bool, registered);
    QFETCH(QString, named);
    test::TestSettings settings;
    QTemporaryDir root;
    const QStringList what = prepare.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!what.isEmpty()) {
        const QString path = root.filePath(what.at(1));
        if (what.first() == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept as it was");
        } else {
            QVERIFY(QDir().mkdir(path));
            if (what.first() == QLatin1String("locked"))
                QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    const QStringList before = entriesUnder(root.path());
    const QString location = place.startsWith(QLatin1String("/proc/")) ? place
                             : place.contains(QLatin1String("%s"))
                                 ? QString(place).replace(QLatin1String("%s"), root.path())
                                 : root.path() + place;
    QStringList args{location};
    if (registered)
        args << QStringLiteral("--register");
    // Run from the test's folder: a location taken for a folder path would show up there.
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(root.path());
    const bool locked = what.value(0) == QLatin1String("locked");
    const ToolRun run =
        runTool(args, settings.path(), locked ? asUserOfLockedFolders() : QStringList());
    QDir::setCurrent(workingFolder);
    if (what.size() > 1 && what.first() == QLatin1String("locked"))
        QFile::setPermissions(root.filePath(what.at(1)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY2(run.err.contains(location) || run.err.contains(root.path()), qPrintable(run.err));
    QCOMPARE(entriesUnder(root.path()), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/fire-none")));
    if (what.value(0) == QLatin1String("file")) {
        QFile f(root.filePath(what.at(1)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kept as it was"));
    }
    QVERIFY(!QFile::exists(settings.path() + QStringLiteral("/registry.ini")) ||
            setting(QStringLiteral("Server")).isEmpty());
}

void CreateDbTest::replaceMakesItAnewWhereItIs_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("--replace") << true;
    QTest::newRow("without it") << false;
}

// A database made, a table added to it, then made again at the same location: with --replace
// the database is new (on the server of the server run too, where the tool cannot remove the
// file itself); without it the database stays as it was.
void CreateDbTest::replaceMakesItAnewWhereItIs()
{
    QFETCH(bool, replace);
    const QString server = test::testServer();
    test::TestSettings settings;
    QTemporaryDir data;
    const QString file = data.filePath(QStringLiteral("Fire.GDB"));
    const QString location = server.isEmpty() ? file : server + QLatin1Char(':') + file;
    const ToolRun made = runTool({location}, settings.path());
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));
    fb::ConnectionParams params;
    params.database = location;
    params.user = QStringLiteral("ORVANE");
    params.password = qEnvironmentVariable("FIRE_TEST_SERVER_PASSWORD");
    const auto marks = [&params]() {
        Database db(QStringLiteral("MADE"));
        db.setParams(params);
        db.open();
        return test::rowsAsText(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                   "RDB$RELATION_NAME = 'ADDED_SINCE'"));
    };
    {
        Database db(QStringLiteral("MADE"));
        db.setParams(params);
        db.open();
        test::execOn(db, QStringLiteral("CREATE TABLE ADDED_SINCE (X INTEGER)"));
    }
    QCOMPARE(marks(), QStringList{QStringLiteral("1")});
    QStringList args{location};
    if (replace)
        args << QStringLiteral("--replace");
    const ToolRun again = runTool(args, settings.path());
    QCOMPARE(again.exitCode, replace ? 0 : 1);
    QCOMPARE(marks(), QStringList{replace ? QStringLiteral("0") : QStringLiteral("1")});
}

FIRE_TEST_MAIN(CreateDbTest)
#include "tst_createdb.moc"
