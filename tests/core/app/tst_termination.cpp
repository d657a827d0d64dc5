// SIGTERM and SIGINT end the program: the run is a child process (this executable started
// again with --hold-at), which holds uncommitted rows at the login window or in the main
// window when the signal arrives. It must end on its own, with a failure code, and the
// rows must not be in the database. A child started with --wait-on-lock is inside the
// engine, waiting on a row its other attachment holds locked, with a lock timeout far
// longer than the test waits: the signal must end that wait too.
#include "core/app/TdmMain.h"
#include "core/app/TerminationSignals.h"
#include "core/app/TfmLoginDialog.h"
#include "db/FirstAdministrator.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <csignal>
#include <cstdio>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

const QString heldFdid = QStringLiteral("99999");
const QString adminName = QStringLiteral("CHIEF");
const QString adminPassword = QStringLiteral("Engine 7");

// Writes a department in the connection's open transaction and says so on the output.
void holdRowsAndReport(TdmMain& dm)
{
    dm.dbFire.startTransaction();
    Query insert(QStringLiteral("FIRE"),
                 QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES (:FDID, 'Held')"));
    insert.paramByName(QStringLiteral("FDID")).setValue(heldFdid);
    insert.execSql();
    Query count(QStringLiteral("FIRE"),
                QStringLiteral("SELECT COUNT(*) AS N FROM FDID WHERE FDID = :FDID"));
    count.paramByName(QStringLiteral("FDID")).setValue(heldFdid);
    count.open();
    std::printf("READY %d\n", count.fieldByName(QStringLiteral("N")).asInteger());
    std::fflush(stdout);
}

// The child: the program's start-up, stopped at the login window or in the main window.
int holdAt(int argc, char** argv, const QString& stage)
{
    QApplication app(argc, argv);
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    TdmMain dm;
    dmMain = &dm;
    dm.CreateMainWindow = [&dm]() {
        auto window = std::make_unique<QDialog>();
        window->setObjectName(QStringLiteral("mainWindow"));
        QTimer::singleShot(0, window.get(), [&dm]() { holdRowsAndReport(dm); });
        return window;
    };
    bool handled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* login = qobject_cast<TfmLoginDialog*>(QApplication::activeModalWidget());
        if (!login || handled)
            return;
        handled = true;
        if (stage == QLatin1String("login")) {
            holdRowsAndReport(dm);
            return;
        }
        ModalDriver::type(login, QStringLiteral("edLoginName"), adminName);
        ModalDriver::type(login, QStringLiteral("edPassword"), adminPassword);
        ModalDriver::click(login, QStringLiteral("btnLogin"));
    });
    poll.start(20);
    dm.dmMainCreate();
    dmMain = nullptr;
    for (const MessageRequest& shown : answers.shown())
        std::fprintf(stderr, "message: %s\n", qUtf8Printable(shown.text));
    std::fprintf(stderr, "the run ended without the signal ending it\n");
    return 0;
}

// Longer than the test waits for the child to end.
constexpr int longLockTimeoutSeconds = 600;

std::unique_ptr<Database> attach(const QString& name, const QString& path)
{
    auto db = std::make_unique<Database>(name);
    fb::ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("ORVANE");
    params.lockTimeoutSeconds = longLockTimeoutSeconds;
    db->setParams(params);
    db->open();
    return db;
}

void execute(Database& db, const QString& sql)
{
    db.run([&](fb::TransactionHandle& t) { db.attachment().execute(t, sql); });
}

// The child: one attachment holds the department row locked, the other waits to change it.
int waitOnLock(int argc, char** argv, const QString& path)
{
    QApplication app(argc, argv);
    TerminationSignals::install();
    const auto holder = attach(QStringLiteral("HOLDER"), path);
    const auto waiter = attach(QStringLiteral("WAITER"), path);
    TerminationSignals::reclaim();
    holder->startTransaction();
    execute(*holder,
            QStringLiteral("UPDATE FDID SET NAME = 'Holder' WHERE FDID = '%1'").arg(heldFdid));
    std::printf("READY 1\n");
    std::fflush(stdout);
    try {
        execute(*waiter,
                QStringLiteral("UPDATE FDID SET NAME = 'Waiter' WHERE FDID = '%1'").arg(heldFdid));
        std::fprintf(stderr, "the wait ended without the signal ending it\n");
        return 0;
    } catch (const DatabaseError& e) {
        // As in the program: the error reaches the event loop, which then ends the run.
        std::fprintf(stderr, "the wait ended: %s\n", qPrintable(e.message()));
    }
    QTimer::singleShot(10000, &app, []() { std::fprintf(stderr, "no end after the wait\n"); });
    return app.exec();
}

// Reads the child's output until its first line.
QByteArray firstLine(QProcess& child)
{
    QByteArray output;
    QElapsedTimer waiting;
    waiting.start();
    while (!output.contains('\n') && child.state() == QProcess::Running &&
           waiting.elapsed() < 60000) {
        child.waitForReadyRead(500);
        output += child.readAllStandardOutput();
    }
    return output.trimmed();
}

// Sends the signal and waits for the child's end, well within the lock timeout.
bool signalAndWait(QProcess& child, int signalNumber)
{
    if (::kill(static_cast<pid_t>(child.processId()), signalNumber) != 0)
        return false;
    const bool ended = child.waitForFinished(15000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    return ended;
}

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    void signalEndsTheProgram_data();
    void signalEndsTheProgram();
    void signalEndsAWaitOnALockedRow_data();
    void signalEndsAWaitOnALockedRow();
};

void TerminationTest::signalEndsTheProgram_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM at the login window") << "login" << SIGTERM;
    QTest::newRow("SIGTERM in the main window") << "main" << SIGTERM;
    QTest::newRow("SIGINT in the main window") << "main" << SIGINT;
}

void TerminationTest::signalEndsTheProgram()
{
    QFETCH(QString, stage);
    QFETCH(int, signalNumber);
    test::TestSettings settings;
    test::TestDatabase tdb;
    FirstAdministrator{QStringLiteral("11001"), QStringLiteral("Harbor Fire"), adminName,
                       adminPassword}
        .write(tdb.db());
    {
        Registry r(Registry::LocalMachine);
        r.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
        r.writeString(QStringLiteral("Server"), QStringLiteral("local"));
        r.writeString(QStringLiteral("DataDir"), QFileInfo(tdb.path()).absolutePath());
    }
    tdb.db().close(); // the embedded engine gives the file to one process at a time

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("TerminationTest"), QStringLiteral("--hold-at"), stage});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QCOMPARE(firstLine(child), QByteArray("READY 1")); // the row is held, uncommitted

    QElapsedTimer ending;
    ending.start();
    QVERIFY2(signalAndWait(child, signalNumber), "the program kept running after the signal");
    qInfo("ended %lld ms after the signal", static_cast<long long>(ending.elapsed()));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + signalNumber);

    tdb.db().open();
    QCOMPARE(tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM FDID WHERE FDID = '%1'").arg(heldFdid))
                 .toInt(),
             0);
    QCOMPARE(tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM FDID WHERE FDID = '11001'")).toInt(),
             1);
}

void TerminationTest::signalEndsAWaitOnALockedRow_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void TerminationTest::signalEndsAWaitOnALockedRow()
{
    QFETCH(int, signalNumber);
    test::TestDatabase tdb;
    tdb.exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('%1', 'Held')").arg(heldFdid));
    tdb.db().close(); // the embedded engine gives the file to one process at a time

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("TerminationTest"), QStringLiteral("--wait-on-lock"), tdb.path()});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QCOMPARE(firstLine(child), QByteArray("READY 1"));
    // Into the wait: a signal before it must end the run just the same.
    QTest::qWait(300);

    // Ended within the test's wait, far inside the lock timeout: the wait was cancelled.
    QVERIFY2(signalAndWait(child, signalNumber), "the signal waited for the lock timeout");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + signalNumber);

    tdb.db().open();
    QCOMPARE(tdb.scalar(QStringLiteral("SELECT NAME FROM FDID WHERE FDID = '%1'").arg(heldFdid))
                 .toString(),
             QStringLiteral("Held"));
}

static int runTerminationTest(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--hold-at") == 0)
        return holdAt(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && qstrcmp(argv[1], "--wait-on-lock") == 0)
        return waitOnLock(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TerminationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

FIRE_TEST_CUSTOM_MAIN(runTerminationTest, TerminationTest)

#include "tst_termination.moc"
