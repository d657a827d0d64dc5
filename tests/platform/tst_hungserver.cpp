// A server that does not answer, and the timeouts the login settings give.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/DatabaseLogin.h"
#include "platform/os/Registry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <QTest>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace fire;

// Checks which waiting limits stored login settings give a connection, and that such a limit ends
// a wait. One test writes settings as text, loads them into a DatabaseLogin and follows the
// resulting numbers into fb::ConnectionParams. Another attaches, with a limit of two seconds, to a
// loopback socket that accepts connections but never replies. The last carries an unusable stored
// lock limit through to a real test database and updates a row there. Each test sets up its own
// settings or socket, so none depends on the order they run in.
class HungServerTest : public QObject {
    Q_OBJECT

private slots:
    void timeoutsFromSettings_data();
    void timeoutsFromSettings();
    void attachToASilentServerGivesUp();
    void lockTimeoutOutOfRangeStillConnects();
};

void HungServerTest::timeoutsFromSettings_data()
{
    QTest::addColumn<QString>("lockSetting");    // null: not stored
    QTest::addColumn<QString>("connectSetting"); // null: not stored
    QTest::addColumn<int>("lockTimeout");
    QTest::addColumn<int>("connectTimeout");

    // A default QString is null, not merely empty, and the isNull() checks in the test rely on
    // that to leave the setting unwritten.
    const QString unset;
    QTest::newRow("nothing stored") << unset << unset << 10 << 10;
    QTest::newRow("both stored") << "30"
                                 << "4" << 30 << 4;
    QTest::newRow("limits") << "1"
                            << "3600" << 1 << 3600;
    // Each value is replaced by the default of 10, not clamped to the nearest limit: 3600 is kept
    // in the row above, while 3601 gives 10.
    QTest::newRow("beyond the engine's range") << "32768"
                                               << "3601" << 10 << 10;
    QTest::newRow("zero") << "0"
                          << "0" << 10 << 10;
    QTest::newRow("negative") << "-5"
                              << "-1" << 10 << 10;
    QTest::newRow("not a number") << "ten"
                                  << "soon" << 10 << 10;
}

void HungServerTest::timeoutsFromSettings()
{
    QFETCH(QString, lockSetting);
    QFETCH(QString, connectSetting);

    test::TestSettings settings;
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(QString::fromLatin1(DatabaseLogin::registryKey), true));
    registry.writeString(QStringLiteral("User"), QStringLiteral("ORVANE"));
    if (!lockSetting.isNull())
        registry.writeString(QStringLiteral("LockTimeout"), lockSetting);
    if (!connectSetting.isNull())
        registry.writeString(QStringLiteral("ConnectTimeout"), connectSetting);

    const DatabaseLogin login = DatabaseLogin::load();
    QTEST(login.lockTimeout(), "lockTimeout");
    QTEST(login.connectTimeout(), "connectTimeout");
    // The limits are checked a second time after applyTo(), since the connection reads them from
    // the parameters and not from the login.
    fb::ConnectionParams params;
    login.applyTo(params);
    QTEST(params.lockTimeoutSeconds, "lockTimeout");
    QTEST(params.connectTimeoutSeconds, "connectTimeout");
}

void HungServerTest::attachToASilentServerGivesUp()
{
    // Listens on a port of its own: the kernel accepts every connection, nobody answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    // A failing QVERIFY or QCOMPARE returns from the function at once, so the guard closes the
    // socket on those paths too.
    auto closeListener = qScopeGuard([&] { ::close(listener); });
    // The zeroed port makes bind() pick a free one; getsockname() below reads back which, so that
    // the connection string can name it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    fb::ConnectionParams params;
    params.database = QStringLiteral("127.0.0.1/%1:/nowhere/Fire.GDB").arg(port);
    params.user = QStringLiteral("ORVANE");
    params.password = QStringLiteral("unused");
    params.connectTimeoutSeconds = 2;

    // The attach blocks its own thread, so that a hang fails the test instead of holding it.
    std::atomic<bool> done = false;
    // A plain string shared with the thread: the thread writes it before setting done, and the
    // test reads it only after join().
    QString failure;
    std::thread attach([&] {
        try {
            fb::Attachment::attach(params);
            // Reached only if the attach returns normally; the check after join() tells this
            // marker from an error text.
            failure = QStringLiteral("attached");
        } catch (const DatabaseError& e) {
            failure = e.message();
        }
        done = true;
    });
    // Generous: the point is that it ends at all, not how fast.
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    attach.join();
    QVERIFY2(failure != QLatin1String("attached"), qPrintable(failure));
    // An error with no text would pass the check above, so the message must also say something.
    QVERIFY(!failure.isEmpty());
}

void HungServerTest::lockTimeoutOutOfRangeStillConnects()
{
    test::TestSettings settings;
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(QString::fromLatin1(DatabaseLogin::registryKey), true));
    registry.writeString(QStringLiteral("User"), QStringLiteral("ORVANE"));
    registry.writeString(QStringLiteral("LockTimeout"), QStringLiteral("32768"));

    test::TestDatabase tdb;
    // Starts from the test database's own parameters and lays the loaded login over them, so the
    // lock limit comes from the stored 32768.
    fb::ConnectionParams params = tdb.db().params();
    DatabaseLogin::load().applyTo(params);
    Database db(QStringLiteral("LOCKTEST"));
    db.setParams(params);
    db.open();
    Transaction t(db);
    // Assigning the column to itself runs a real write under the transaction's settings and leaves
    // the data as it was.
    db.attachment().execute(db.transaction(),
                            QStringLiteral("UPDATE VERSION SET VERSION_NO = VERSION_NO"));
    t.commit();
}

FIRE_TEST_GUILESS_MAIN(HungServerTest)
#include "tst_hungserver.moc"
