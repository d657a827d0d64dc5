// Stopping the Firebird server: through the service manager when its unit is active,
// otherwise by ending exactly the configured executables by process id; every outcome is
// reported, a refusal included.
#include "platform/os/Registry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tools/enginehalt/FirebirdServerStop.h"
#include "tools/enginehalt/TfmHalt.h"

#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

namespace {

// A service manager of the test's own: records each call's arguments, answers is-active
// from its state file, and stops the unit unless told to refuse (or to stay active).
class FakeSystemctl {
public:
    // Writes the state and an executable script into the temporary folder. The folder's path
    // replaces each %1 in the script, so it finds its files whatever the working directory is. Its
    // is-active exits with 0 for an active unit and with 3 otherwise, as systemctl does.
    FakeSystemctl()
    {
        // Inactive is the starting state, so a test that sets nothing has no unit to stop and gets
        // as far as the processes.
        write(QStringLiteral("state"), QStringLiteral("inactive\n"));
        write(QStringLiteral("systemctl"), QStringLiteral(R"sh(#!/bin/sh
echo "$*" >> '%1/calls'
case "$1" in
  is-active)
    cat '%1/state'
    [ "$(cat '%1/state')" = active ] && exit 0
    exit 3 ;;
  stop)
    if [ -f '%1/refusal' ]; then cat '%1/refusal' >&2; exit 1; fi
    [ -f '%1/stuck' ] || echo inactive > '%1/state'
    exit 0 ;;
esac
exit 1
)sh")
                                               .arg(dir.path()));
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path() const { return dir.filePath(QStringLiteral("systemctl")); }
    void setState(const QString& state) { write(QStringLiteral("state"), state + "\n"); }
    // The file's presence is what refuses: stop then prints this text on its error output, exits
    // with 1 and leaves the state as it was.
    void refuseWith(const QString& text) { write(QStringLiteral("refusal"), text + "\n"); }
    // An empty file is enough, since the script tests only that it exists; stop then exits with 0
    // while the state stays active.
    void stayActive() { write(QStringLiteral("stuck"), {}); }
    // One entry for each call, in the order made, with its arguments joined by blanks, such as
    // "stop firebird3.0.service".
    QStringList calls() const
    {
        QFile file(dir.filePath(QStringLiteral("calls")));
        // The script creates the file with its first call, so a file that cannot be opened stands
        // for no calls.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    // Opening with WriteOnly empties an existing file, so a later setState() replaces the state.
    // QVERIFY returns from the function when it fails, which is why this one has to return void.
    void write(const QString& name, const QString& text)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toLocal8Bit());
    }

    // The folder goes with this object, so it has to live as long as a stopper may still call the
    // script.
    QTemporaryDir dir;
};

// Settings whose executables do not exist, so only the service manager can answer.
FirebirdServiceSettings serviceOnly(const QTemporaryDir& dir)
{
    FirebirdServiceSettings settings;
    settings.guard = dir.filePath(QStringLiteral("none/fbguard"));
    settings.engine = dir.filePath(QStringLiteral("none/firebird"));
    return settings;
}

// A copy of sleep under the given name, running until it is ended, on the configuration
// folder given as FIREBIRD (none: the system's).
class SleepingCopy {
public:
    // Starts the process and waits until it runs, so that a stopper made right afterwards finds
    // it.
    SleepingCopy(const QString& folder, const QString& name, const QString& configFolder = {})
    {
        QDir().mkpath(folder);
        path = folder + QLatin1Char('/') + name;
        // A file already there is run again rather than copied, which lets several processes share
        // one executable path, as the test with three installations needs.
        if (!QFile::exists(path)) {
            QFile::copy(QStringLiteral("/bin/sleep"), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Dropped first, so that a FIREBIRD set for the test program itself cannot reach the
        // process that stands for the system's folder.
        environment.remove(QStringLiteral("FIREBIRD"));
        if (!configFolder.isEmpty())
            environment.insert(QStringLiteral("FIREBIRD"), configFolder);
        process.setProcessEnvironment(environment);
        // The 300 seconds outlast a test, yet the process ends by itself should the destructor not
        // get to run.
        process.start(path, {QStringLiteral("300")});
        process.waitForStarted();
    }
    ~SleepingCopy()
    {
        // Ends what the stop rightly left alone, such as the copy elsewhere, and waits, because a
        // QProcess should not be destroyed while its process runs.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // QProcess learns of an end while events are processed, so a test that expects one waits with
    // QTRY_VERIFY instead of asking once.
    bool running() const { return process.state() == QProcess::Running; }

    QString path;
    QProcess process;
};

} // namespace

// Tests the stop from three sides: a scripted service manager for the calls and texts, sleeping
// copies for the choice of processes, and real servers where the package is installed. The last
// two tests check when the window calls the stop and when it closes.
class ServerStopTest : public QObject {
    Q_OBJECT

private slots:
    void throughTheServiceManager_data();
    void throughTheServiceManager();
    void onlyTheConfiguredExecutablesAreEnded();
    void onlyTheInstallationsFolderIsEnded_data();
    void onlyTheInstallationsFolderIsEnded();
    void theRegisteredServerFolderStopsAndNoOther();
    void theButtonReportsAndEndsFiveSecondsLater();
    void closingFirstDoesNothing();
};

// The column "calls" fixes the order of the questions: is-active first, stop only for an active
// unit, and is-active again only when the stop was not refused.
void ServerStopTest::throughTheServiceManager_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("status");
    const QString isActive = QStringLiteral("is-active firebird3.0.service");
    const QString stop = QStringLiteral("stop firebird3.0.service");
    QTest::newRow("active, then stopped")
        << "active" << QString() << false << QStringList{isActive, stop, isActive}
        << "Firebird server stopped.";
    // A refusal ends the exchange after two calls, and the script's error output becomes the end
    // of the status text.
    QTest::newRow("access denied")
        << "active"
        << "Failed to stop firebird3.0.service: Access denied" << false
        << QStringList{isActive, stop}
        << "Firebird server could not be stopped: Failed to stop firebird3.0.service: "
           "Access denied";
    // Here stop exits with 0 but the second is-active still answers active: the outcome is judged
    // by the state afterwards, not by the exit code.
    QTest::newRow("still active after the stop")
        << "active" << QString() << true << QStringList{isActive, stop, isActive}
        << "Firebird server could not be stopped: the service firebird3.0.service is still "
           "active.";
    // With the unit inactive the stop turns to the configured executables; serviceOnly() names
    // ones that do not exist, so nothing is found.
    QTest::newRow("no server: nothing is stopped")
        << "inactive" << QString() << false << QStringList{isActive}
        << "No Firebird server of this installation is running on this "
           "computer.";
}

void ServerStopTest::throughTheServiceManager()
{
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    QFETCH(bool, stuck);
    QFETCH(QStringList, calls);
    QFETCH(QString, status);
    FakeSystemctl systemctl;
    systemctl.setState(state);
    if (!refusal.isEmpty())
        systemctl.refuseWith(refusal);
    if (stuck)
        systemctl.stayActive();
    QTemporaryDir dir;
    FirebirdServerStop stopper(serviceOnly(dir), systemctl.path());
    QCOMPARE(stopper.stop().text(), status);
    // Compared as a whole list, so a call too many fails as well as a missing one.
    QCOMPARE(systemctl.calls(), calls);
}

// Runs three copies of one program: the configured guard and engine, and a second "firebird" in
// another folder. A stop that went by the file name alone would end the third one too.
void ServerStopTest::onlyTheConfiguredExecutablesAreEnded()
{
    QTemporaryDir dir;
    const SleepingCopy guard(dir.filePath(QStringLiteral("server")), QStringLiteral("fbguard"));
    SleepingCopy engine(dir.filePath(QStringLiteral("server")), QStringLiteral("firebird"));
    const SleepingCopy other(dir.filePath(QStringLiteral("elsewhere")), QStringLiteral("firebird"));
    QVERIFY(guard.running() && engine.running() && other.running());

    FakeSystemctl systemctl; // no unit is active
    FirebirdServiceSettings settings;
    settings.guard = guard.path;
    settings.engine = engine.path;
    FirebirdServerStop stopper(settings, systemctl.path());
    // Despite its name this follows the processes here: true while guard and engine run, and false
    // below when only the copy elsewhere is left.
    QVERIFY(stopper.ServerWindowExists());
    QCOMPARE(stopper.stop().text(), QStringLiteral("Firebird server stopped."));
    QTRY_VERIFY(!guard.running());
    QTRY_VERIFY(!engine.running());
    QVERIFY(other.running());
    // The manager may be asked about the unit, but an inactive unit must not be stopped.
    QVERIFY(!systemctl.calls().contains(QStringLiteral("stop firebird3.0.service")));

    // The copy of the same name elsewhere is no server of this installation.
    QVERIFY(!stopper.ServerWindowExists());
    QCOMPARE(stopper.stop().text(),
             QStringLiteral("No Firebird server of this installation is running on this "
                            "computer."));
    QVERIFY(other.running());
}

void ServerStopTest::onlyTheInstallationsFolderIsEnded_data()
{
    QTest::addColumn<QString>("installation"); // the settings' Folder: "A", "B" or the system's
    QTest::addColumn<QStringList>("ended");    // of the servers on A, on B and on the system's
    QTest::newRow("a folder of its own") << "A" << QStringList{"A"};
    QTest::newRow("another folder") << "B" << QStringList{"B"};
    // An empty installation leaves settings.folder as it was made, and the pair started without
    // FIREBIRD is the one to end.
    QTest::newRow("the system's") << "" << QStringList{"system"};
}

// Three installations run the same executables, each on its own configuration folder: the
// stop ends the guard and engine of the one the settings name, and no other.
void ServerStopTest::onlyTheInstallationsFolderIsEnded()
{
    QFETCH(QString, installation);
    QFETCH(QStringList, ended);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString folderA = dir.filePath(QStringLiteral("A"));
    const QString folderB = dir.filePath(QStringLiteral("B"));
    QDir().mkpath(folderA);
    QDir().mkpath(folderB);
    // Held by pointer, since a QProcess can be neither copied nor moved; the maps end the
    // surviving processes when the test returns, also after a failed check.
    std::map<QString, std::unique_ptr<SleepingCopy>> guards, engines;
    // Six processes from two files in bin: the paths are the same for all three installations, and
    // only the FIREBIRD variable tells them apart.
    for (const auto& [name, folder] :
         {std::pair{QStringLiteral("A"), folderA}, std::pair{QStringLiteral("B"), folderB},
          std::pair{QStringLiteral("system"), QString()}}) {
        guards[name] = std::make_unique<SleepingCopy>(bin, QStringLiteral("fbguard"), folder);
        engines[name] = std::make_unique<SleepingCopy>(bin, QStringLiteral("firebird"), folder);
        QVERIFY(guards[name]->running() && engines[name]->running());
    }
    FakeSystemctl systemctl; // no unit is active
    FirebirdServiceSettings settings;
    // The paths of A serve for each row, because B and the system's pair run the very same files.
    settings.guard = guards["A"]->path;
    settings.engine = engines["A"]->path;
    if (!installation.isEmpty())
        settings.folder = dir.filePath(installation);
    FirebirdServerStop stopper(settings, systemctl.path());
    QVERIFY(stopper.ServerWindowExists());
    QCOMPARE(stopper.stop().text(), QStringLiteral("Firebird server stopped."));
    for (const QString& name :
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("system")}) {
        // For the row "B" the loop finds A's pair running, waits for B's pair to end, then finds
        // the system's pair running.
        if (ended.contains(name)) {
            QTRY_VERIFY2(!guards[name]->running(), qPrintable(name));
            QTRY_VERIFY2(!engines[name]->running(), qPrintable(name));
        } else {
            QVERIFY2(guards[name]->running() && engines[name]->running(), qPrintable(name));
        }
    }
    // Two pairs of the same executables still run at this point, so false shows that the folder
    // counts in this answer too.
    QVERIFY(!stopper.ServerWindowExists());
}

namespace {

// A server of scripts/fire-server in a folder of its own, stopped when the object goes.
class FolderServer {
public:
    explicit FolderServer(const QString& folder) : folder_(folder) {}
    // Runs after a failed check as well, so no server outlives the test. After a stop made earlier
    // the script only reports that none was running, and that text is dropped here.
    ~FolderServer() { run(QStringLiteral("stop")); }

    // The script's output, its errors after a line break when it failed.
    QString run(const QString& command, const QStringList& more = {})
    {
        // Runs the script to its end with the command, the folder and then the further arguments;
        // a start passes the port as the last one.
        QProcess script;
        // The system's environment is kept as the base, so that bash and the programs the script
        // calls are still found through PATH.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FIRE_SYSDBA_PASSWORD"), QStringLiteral("Pump-77-a"));
        environment.insert(QStringLiteral("FIRE_DB_PASSWORD"), QStringLiteral("Pump-77-b"));
        environment.insert(QStringLiteral("FIRE_SERVER_ADDRESS"), QStringLiteral("127.0.0.1"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("bash"), QStringList{test::TestFiles::checkout().filePath(
                                                             QStringLiteral("scripts/fire-server")),
                                                         command, folder_} +
                                                 more);
        // Two minutes at most; the text returned then matches none of the expected ones, so the
        // calling check fails instead of hanging.
        if (!script.waitForFinished(120000))
            return QStringLiteral("no answer");
        QString text = QString::fromLocal8Bit(script.readAllStandardOutput()).trimmed();
        // The errors are added only on failure, so that a successful answer can be compared word
        // for word.
        if (script.exitCode() != 0)
            text += QLatin1Char('\n') + QString::fromLocal8Bit(script.readAllStandardError());
        return text;
    }
    // Read anew from the server's file at each call. Text that is no number gives 0, which the
    // test rejects before it uses the id.
    pid_t pid() const
    {
        return static_cast<pid_t>(
            test::TestFiles::read(folder_ + QStringLiteral("/server.pid")).trimmed().toInt());
    }

private:
    QString folder_;
};

// Runs still: an ended process left unreaped (its parent gone) names no executable.
bool alive(pid_t pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).exists();
}

// Port 0 lets the system choose a free port. The probe closes on return, so the port is free again
// but not reserved, and the server should be started soon after.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// Two servers of scripts/fire-server run the package's executables on two folders: the
// settings registered on the first stop it, and the second keeps running until its own
// stop, which says what it stopped.
void ServerStopTest::theRegisteredServerFolderStopsAndNoOther()
{
    if (!QFile::exists(QStringLiteral("/usr/sbin/firebird")))
        QSKIP("no Firebird server package on this computer");
    test::TestSettings settings;
    QTemporaryDir dir;
    const QString folderA = dir.filePath(QStringLiteral("A"));
    const QString folderB = dir.filePath(QStringLiteral("B"));
    // Declared after dir, so destroyed before it: both servers are stopped before their folders
    // are removed. Declared before the first start, so that a failed start is cleaned up as well.
    FolderServer a(folderA);
    FolderServer b(folderB);
    // Kept in a variable because the same port is registered below; B's port is not needed again.
    const quint16 port = freePort();
    QVERIFY2(a.run(QStringLiteral("start"), {QString::number(port)}).startsWith("Firebird server"),
             "the first server did not start");
    const QString startedB = b.run(QStringLiteral("start"), {QString::number(freePort())});
    QVERIFY2(startedB.startsWith(QStringLiteral("Firebird server")), qPrintable(startedB));
    // Noted while both servers run, since the checks after the stop need the ids of processes that
    // may be gone by then.
    const pid_t pidA = a.pid();
    const pid_t pidB = b.pid();
    QVERIFY(pidA > 0 && pidB > 0);

    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("Server"), QStringLiteral("127.0.0.1/%1").arg(port));
    // The data folder lies one level below the server's folder, and load() is expected to come
    // back with the folder above it, folderA.
    registry.writeString(QStringLiteral("DataDir"), folderA + QStringLiteral("/data"));
    const FirebirdServiceSettings installation = FirebirdServiceSettings::load();
    QCOMPARE(installation.folder, folderA);
    FakeSystemctl systemctl; // no unit is active
    FirebirdServerStop stopper(installation, systemctl.path());
    QVERIFY(stopper.ServerWindowExists());
    QCOMPARE(stopper.stop().text(), QStringLiteral("Firebird server stopped."));
    QVERIFY(!alive(pidA));
    QVERIFY(alive(pidB));

    // The script finds no server of A any more, which confirms that the stop reached the very
    // server the script had started.
    QCOMPARE(a.run(QStringLiteral("stop")),
             QStringLiteral("No Firebird server of %1 was running").arg(folderA));
    // B's stop names the process id read before the first stop, so B was neither ended nor
    // restarted in between.
    QCOMPARE(b.run(QStringLiteral("stop")),
             QStringLiteral("Stopped the Firebird server of %1 (pid %2; it ended on SIGTERM)")
                 .arg(folderB)
                 .arg(pidB));
    QTRY_VERIFY(!alive(pidB));
}

// Uses a refused stop, to show that the window reports a failure and still closes by its timer.
void ServerStopTest::theButtonReportsAndEndsFiveSecondsLater()
{
    FakeSystemctl systemctl;
    systemctl.setState(QStringLiteral("active"));
    systemctl.refuseWith(QStringLiteral("Access denied"));
    QTemporaryDir dir;
    TfmHalt window;
    // Replaced before the click, so that the button reaches the scripted manager and not the
    // computer's own.
    window.Stopper = FirebirdServerStop(serviceOnly(dir), systemctl.path());
    QCOMPARE(window.windowTitle(), QStringLiteral("Firebird shutdown"));
    QVERIFY(!window.Timer1.isActive());
    auto* button = window.findChild<QPushButton*>(QStringLiteral("bbShutdown"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Shutdown Firebird Server"));
    window.show();
    button->click();
    // Stays disabled after the click, so a second stop cannot be asked for while the window waits
    // to close.
    QVERIFY(!button->isEnabled());
    QCOMPARE(window.StatusText(),
             QStringLiteral("Firebird server could not be stopped: Access denied"));
    QVERIFY(window.Timer1.isActive());
    QCOMPARE(window.Timer1.interval(), 5000);
    // The five seconds were checked just above; a restart with 0 lets the timer fire on the next
    // pass of the event loop, so the test need not wait them out.
    window.Timer1.setInterval(0);
    window.Timer1.start();
    QTRY_VERIFY(!window.isVisible());
}

// An active unit is at hand, so a stop would leave a trace. The empty list of calls shows that
// neither showing nor closing the window even asks for the state.
void ServerStopTest::closingFirstDoesNothing()
{
    FakeSystemctl systemctl;
    systemctl.setState(QStringLiteral("active"));
    QTemporaryDir dir;
    TfmHalt window;
    window.Stopper = FirebirdServerStop(serviceOnly(dir), systemctl.path());
    window.show();
    window.close();
    QVERIFY(systemctl.calls().isEmpty());
    QVERIFY(!window.Timer1.isActive());
}

// The test class is declared in a source file, not in a header, so moc's output for it has to be
// included below.
FIRE_TEST_MAIN(ServerStopTest)
#include "tst_serverstop.moc"
