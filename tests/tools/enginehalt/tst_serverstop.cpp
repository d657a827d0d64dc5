// Stopping the Firebird server: through the service manager when its unit is active,
// otherwise by ending exactly the configured executables by process id; every outcome is
// reported, a refusal included.
#include "tests/support/TestRegistry.h"
#include "tools/enginehalt/FirebirdServerStop.h"
#include "tools/enginehalt/TfmHalt.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

namespace {

// A service manager of the test's own: records each call's arguments, answers is-active
// from its state file, and stops the unit unless told to refuse (or to stay active).
class FakeSystemctl {
public:
    FakeSystemctl()
    {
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
    void refuseWith(const QString& text) { write(QStringLiteral("refusal"), text + "\n"); }
    void stayActive() { write(QStringLiteral("stuck"), {}); }
    QStringList calls() const
    {
        QFile file(dir.filePath(QStringLiteral("calls")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    void write(const QString& name, const QString& text)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toLocal8Bit());
    }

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

// A copy of sleep under the given name, running until it is ended.
class SleepingCopy {
public:
    SleepingCopy(const QString& folder, const QString& name)
    {
        QDir().mkpath(folder);
        path = folder + QLatin1Char('/') + name;
        QFile::copy(QStringLiteral("/bin/sleep"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process.start(path, {QStringLiteral("300")});
        process.waitForStarted();
    }
    ~SleepingCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool running() const { return process.state() == QProcess::Running; }

    QString path;
    QProcess process;
};

} // namespace

class ServerStopTest : public QObject {
    Q_OBJECT

private slots:
    void throughTheServiceManager_data();
    void throughTheServiceManager();
    void onlyTheConfiguredExecutablesAreEnded();
    void theButtonReportsAndEndsFiveSecondsLater();
    void closingFirstDoesNothing();
};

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
    QTest::newRow("access denied")
        << "active"
        << "Failed to stop firebird3.0.service: Access denied" << false
        << QStringList{isActive, stop}
        << "Firebird server could not be stopped: Failed to stop firebird3.0.service: "
           "Access denied";
    QTest::newRow("still active after the stop")
        << "active" << QString() << true << QStringList{isActive, stop, isActive}
        << "Firebird server could not be stopped: the service firebird3.0.service is still "
           "active.";
    QTest::newRow("no server: nothing is stopped")
        << "inactive" << QString() << false << QStringList{isActive}
        << "No Firebird server is running on this computer.";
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
    QCOMPARE(systemctl.calls(), calls);
}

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
    QVERIFY(stopper.ServerWindowExists());
    QCOMPARE(stopper.stop().text(), QStringLiteral("Firebird server stopped."));
    QTRY_VERIFY(!guard.running());
    QTRY_VERIFY(!engine.running());
    QVERIFY(other.running());
    QVERIFY(!systemctl.calls().contains(QStringLiteral("stop firebird3.0.service")));

    // The copy of the same name elsewhere is no server of this installation.
    QVERIFY(!stopper.ServerWindowExists());
    QCOMPARE(stopper.stop().text(),
             QStringLiteral("No Firebird server is running on this computer."));
    QVERIFY(other.running());
}

void ServerStopTest::theButtonReportsAndEndsFiveSecondsLater()
{
    FakeSystemctl systemctl;
    systemctl.setState(QStringLiteral("active"));
    systemctl.refuseWith(QStringLiteral("Access denied"));
    QTemporaryDir dir;
    TfmHalt window;
    window.Stopper = FirebirdServerStop(serviceOnly(dir), systemctl.path());
    QCOMPARE(window.windowTitle(), QStringLiteral("Firebird shutdown"));
    QVERIFY(!window.Timer1.isActive());
    auto* button = window.findChild<QPushButton*>(QStringLiteral("bbShutdown"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Shutdown Firebird Server"));
    window.show();
    button->click();
    QVERIFY(!button->isEnabled());
    QCOMPARE(window.StatusText(),
             QStringLiteral("Firebird server could not be stopped: Access denied"));
    QVERIFY(window.Timer1.isActive());
    QCOMPARE(window.Timer1.interval(), 5000);
    window.Timer1.setInterval(0);
    window.Timer1.start();
    QTRY_VERIFY(!window.isVisible());
}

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

FIRE_TEST_MAIN(ServerStopTest)
#include "tst_serverstop.moc"
