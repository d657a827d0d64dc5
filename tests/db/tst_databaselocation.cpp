// A database location as the tool and the settings take it apart: the server before the first
// colon (with its port), the path as that server writes it. A Windows server's path keeps its
// drive and backslashes, and the root of a drive is its folder with the backslash ("C:\"),
// never the drive alone, which Windows reads as the drive's current folder.
#include "db/DatabaseLocation.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QTest>

using namespace fire;

class DatabaseLocationTest : public QObject {
    Q_OBJECT

private slots:
    void takenApart_data();
    void takenApart();
};

void DatabaseLocationTest::takenApart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::newRow("a Windows server") << "host:C:\\Fire\\Fire.GDB"
                                      << "host"
                                      << "C:\\Fire"
                                      << "Fire.GDB";
    QTest::newRow("a Windows server, deeper") << "host:D:\\Data\\Fire\\Fire.GDB"
                                              << "host"
                                              << "D:\\Data\\Fire"
                                              << "Fire.GDB";
    QTest::newRow("the root of a Windows drive") << "host:C:\\Fire.GDB"
                                                 << "host"
                                                 << "C:\\"
                                                 << "Fire.GDB";
    QTest::newRow("a Windows server written with slashes") << "host:C:/Fire/Fire.GDB"
                                                           << "host"
                                                           << "C:/Fire"
                                                           << "Fire.GDB";
    QTest::newRow("a server with its port") << "127.0.0.1/3050:/srv/fire/Fire.GDB"
                                            << "127.0.0.1/3050"
                                            << "/srv/fire"
                                            << "Fire.GDB";
    QTest::newRow("the root of a server") << "dbhost:/Fire.GDB"
                                          << "dbhost"
                                          << "/"
                                          << "Fire.GDB";
    QTest::newRow("a file of this computer") << "/srv/fire/Fire.GDB"
                                             << ""
                                             << "/srv/fire"
                                             << "Fire.GDB";
}

void DatabaseLocationTest::takenApart()
{
    QFETCH(QString, typed);
    QFETCH(QString, server);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    const DatabaseLocation location(typed);
    QCOMPARE(location.onServer(), !server.isEmpty());
    QCOMPARE(location.server(), server);
    QCOMPARE(location.folder(), folder);
    QCOMPARE(location.fileName(), file);
    // What the engine is given is what was typed.
    QCOMPARE(location.connectionString(), typed);
}

FIRE_TEST_GUILESS_MAIN(DatabaseLocationTest)
#include "tst_databaselocation.moc"
