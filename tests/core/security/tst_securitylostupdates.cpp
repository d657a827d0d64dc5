// Two workstations on one database: A works in the security administration while B changes
// the same account or item permission. A's save then fails with the shared message, keeps
// what A typed, writes nothing (also when A presses OK again) and leaves B's change as B
// left it. The account save used to match its row on USERID alone and the item rights on
// their key alone, so A's save put back what B had changed.
#include "core/security/SystemAdministrators.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/DatabaseError.h"
#include "tests/core/security/SecurityFixture.h"
#include "tests/support/GridCells.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <chrono>
#include <QTest>
#include <thread>

using namespace fire;
using test::ModalDriver;
using test::SecurityFixture;

namespace {

const QString lost = QStringLiteral("The record was changed or deleted by another user.");
const QString chief = QString::fromLatin1(SecurityFixture::chief);
const QString chiefPassword = QString::fromLatin1(SecurityFixture::chiefPassword);
const QString lastOne = QStringLiteral("The last System Administrator cannot be deleted.");

// Runs SQL on the other workstation's attachment, committed.
void onOtherWorkstation(Database& other, const QString& sql)
{
    other.run([&](fb::TransactionHandle& t) { other.attachment().execute(t, sql); });
}

} // namespace

class SecurityLostUpdatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accountSave_data();
    void accountSave();
    void accountDelete_data();
    void accountDelete();
    void itemRights_data();
    void itemRights();
    void moduleTakenOff_data();
    void moduleTakenOff();
    void lastSystemAdministrator_data();
    void lastSystemAdministrator();
    void crossedAdministratorDeletes_data();
    void crossedAdministratorDeletes();

private:
    std::unique_ptr<SecurityFixture> fx;
    std::unique_ptr<Database> other;
    int jdoe = 0;

    // SYS2, a System Administrator beside CHIEF.
    int addSecondAdministrator()
    {
        return fx->addAccount({QStringLiteral("SYS2"),
                               QStringLiteral("sys2-pass"),
                               TdmOrvaneSecurity::SystemAdministrator,
                               {QStringLiteral("A"), QStringLiteral("B")},
                               {0}});
    }
    // Deletes CHIEF's rows in B's open transaction.
    void bDeletesChief(int chiefId)
    {
        for (const char* table : {"OVITEMS", "OVMODULES", "OVFDID", "OVUSERS"})
            other->attachment().execute(other->transaction(),
                                        QStringLiteral("DELETE FROM %1 WHERE USERID = %2")
                                            .arg(QLatin1String(table))
                                            .arg(chiefId));
    }

    // JDOE as stored: his row, departments, modules and items, as text.
    QStringList account()
    {
        return fx->rowsOf(QStringLiteral("OVUSERS"), jdoe,
                          QStringLiteral("USERNAME, PWORD, LAST_NAME, FIRST_NAME, ADMINLEVEL")) +
               fx->rowsOf(QStringLiteral("OVFDID"), jdoe, QStringLiteral("FDID")) +
               fx->rowsOf(QStringLiteral("OVMODULES"), jdoe, QStringLiteral("MODULEID")) +
               fx->rowsOf(QStringLiteral("OVITEMS"), jdoe,
                          QStringLiteral("MODULEID, ITEMID, ITEMACCESS, PWORD"));
    }
};

void SecurityLostUpdatesTest::init()
{
    fx = std::make_unique<SecurityFixture>();
    jdoe = fx->addAccount({QStringLiteral("JDOE"),
                           QStringLiteral("jd-pass"),
                           0,
                           {QStringLiteral("A"), QStringLiteral("B")},
                           {0, 2}});
    fx->tdb().exec(
        QStringLiteral("UPDATE OVUSERS SET LAST_NAME = 'DOE' WHERE USERID = %1").arg(jdoe));
    other = fx->tdb().attachAgain(QStringLiteral("OTHER"));
}

void SecurityLostUpdatesTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    other.reset();
    fx.reset();
}

void SecurityLostUpdatesTest::accountSave_data()
{
    QTest::addColumn<QString>("change"); // B's statements, ";" between them; %1 is JDOE's id
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing meanwhile") << QString() << QString();
    QTest::newRow("rights and surname")
        << "UPDATE OVUSERS SET ADMINLEVEL = 1, LAST_NAME = 'ROE' WHERE USERID = %1"
        << QStringLiteral("tqUser: ") + lost;
    QTest::newRow("password") << "UPDATE OVUSERS SET PWORD = 'changed' WHERE USERID = %1"
                              << QStringLiteral("tqUser: ") + lost;
    QTest::newRow("account deleted")
        << "DELETE FROM OVITEMS WHERE USERID = %1;DELETE FROM OVMODULES WHERE USERID = %1;"
           "DELETE FROM OVFDID WHERE USERID = %1;DELETE FROM OVUSERS WHERE USERID = %1"
        << QStringLiteral("tqUser: ") + lost;
    QTest::newRow("a module added")
        << "INSERT INTO OVMODULES (USERID, MODULEID, ACCESS) VALUES (%1, 4, 0)"
        << QStringLiteral("tqModules: ") + lost;
    QTest::newRow("a department taken away")
        << "DELETE FROM OVFDID WHERE USERID = %1 AND FDID = 'B'"
        << QStringLiteral("tqFDIDs: ") + lost;
}

void SecurityLostUpdatesTest::accountSave()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QStringList afterB;
    QStringList firstNameShown;
    bool stayedOpen = false;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        if (!change.isEmpty())
            for (const QString& sql : change.arg(jdoe).split(QLatin1Char(';')))
                onOtherWorkstation(*other, sql);
        afterB = account();
        fx->answers.clear();
        ModalDriver::type(w, QStringLiteral("edFirstName"), QStringLiteral("JOHN"));
        // Twice: a second try is refused as the first was.
        for (int attempt = 0; attempt < 2 && w->isVisible(); ++attempt) {
            ModalDriver::click(w, QStringLiteral("bbOK"));
            firstNameShown << SecurityFixture::edit(w, "edFirstName")->text();
        }
        stayedOpen = w->isVisible();
        if (stayedOpen)
            SecurityFixture::closeWith(w, "bbCancel");
    });
    if (message.isEmpty()) {
        QCOMPARE(fx->messages(), QStringList());
        QVERIFY(!stayedOpen);
        QCOMPARE(
            fx->rowsOf(QStringLiteral("OVUSERS"), jdoe, QStringLiteral("FIRST_NAME, LAST_NAME")),
            QStringList{QStringLiteral("JOHN|DOE")});
        return;
    }
    QCOMPARE(fx->messages(), (QStringList{message, message}));
    QVERIFY(stayedOpen);
    QCOMPARE(firstNameShown, (QStringList{QStringLiteral("JOHN"), QStringLiteral("JOHN")}));
    QCOMPARE(account(), afterB);
}

void SecurityLostUpdatesTest::accountDelete_data()
{
    QTest::addColumn<QString>("change");  // B's statement; %1 is JDOE's id
    QTest::addColumn<QString>("message"); // after the module question; empty: deleted

    QTest::newRow("nothing meanwhile") << QString() << QString();
    QTest::newRow("rights raised") << "UPDATE OVUSERS SET ADMINLEVEL = 1 WHERE USERID = %1"
                                   << QStringLiteral("tqUser: ") + lost;
    QTest::newRow("a module added")
        << "INSERT INTO OVMODULES (USERID, MODULEID, ACCESS) VALUES (%1, 4, 0)"
        << QStringLiteral("tqModules: ") + lost;
}

void SecurityLostUpdatesTest::accountDelete()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QStringList afterB;
    QString nameShown;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        if (!change.isEmpty())
            onOtherWorkstation(*other, change.arg(jdoe));
        afterB = account();
        fx->answers.clear();
        fx->answers.queue(QMessageBox::Yes);
        ModalDriver::click(w, QStringLiteral("bbDelete"));
        nameShown = SecurityFixture::edit(w, "edUserName")->text();
        SecurityFixture::closeWith(w, "bbCancel");
    });
    const QString question = QStringLiteral(
        "This will delete all the Security details for this Module.  \r\nAre you sure?");
    if (message.isEmpty()) {
        QCOMPARE(fx->messages(), QStringList{question});
        QCOMPARE(account(), QStringList());
        return;
    }
    QCOMPARE(fx->messages(), (QStringList{question, message}));
    QCOMPARE(nameShown, QStringLiteral("JDOE"));
    QCOMPARE(account(), afterB);
}

void SecurityLostUpdatesTest::itemRights_data()
{
    QTest::addColumn<QString>("change"); // B's statement on JDOE's item (0,2); %1 his id
    QTest::addColumn<bool>("password");  // A types a password, else A disables the item
    QTest::addColumn<QString>("message");

    const QString item = QStringLiteral(" WHERE USERID = %1 AND MODULEID = 0 AND ITEMID = 2");
    QTest::newRow("nothing meanwhile") << QString() << true << QString();
    QTest::newRow("revoked, then A sets a password")
        << "UPDATE OVITEMS SET ITEMACCESS = 3" + item << true << QStringLiteral("tqItems: ") + lost;
    QTest::newRow("password set, then A disables")
        << "UPDATE OVITEMS SET ITEMACCESS = 2, PWORD = 'b-hash'" + item << false
        << QStringLiteral("tqItems: ") + lost;
    QTest::newRow("deleted, then A sets a password")
        << "DELETE FROM OVITEMS" + item << true << QStringLiteral("tqItems: ") + lost;
}

void SecurityLostUpdatesTest::itemRights()
{
    QFETCH(QString, change);
    QFETCH(bool, password);
    QFETCH(QString, message);
    QStringList afterB;
    bool itemsStayedOpen = false;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        fx->answers.clear();
        ModalDriver::onNextModal([&](QWidget* items) {
            auto* grid =
                qobject_cast<DBGrid*>(ModalDriver::child(items, QStringLiteral("dbgItems")));
            if (!change.isEmpty())
                onOtherWorkstation(*other, change.arg(jdoe));
            afterB = account();
            // (0,2) is the second item of module 0.
            QVERIFY(test::chooseInCell(
                grid, 1, 1, password ? QStringLiteral("Password") : QStringLiteral("Disabled")));
            if (password)
                test::typeIntoCell(grid, 1, 2, QStringLiteral("s3cret"));
            itemsStayedOpen = !SecurityFixture::closeWith(items, "bbOK");
        });
        ModalDriver::click(w, QStringLiteral("sbtItems0"));
        SecurityFixture::closeWith(w, "bbCancel");
    });
    const QString stored =
        fx->tdb()
            .scalar(QStringLiteral("SELECT ITEMACCESS || ':' || COALESCE(PWORD, '') FROM OVITEMS "
                                   "WHERE USERID = %1 AND MODULEID = 0 AND ITEMID = 2")
                        .arg(jdoe))
            .toString();
    if (message.isEmpty()) {
        QCOMPARE(fx->messages(), QStringList());
        QVERIFY(!itemsStayedOpen);
        QVERIFY(stored.startsWith(QLatin1String("2:")));
        QVERIFY(PasswordHash::verify(stored.mid(2), QStringLiteral("s3cret")));
        return;
    }
    QCOMPARE(fx->messages(), QStringList{message});
    QVERIFY(itemsStayedOpen);
    QCOMPARE(account(), afterB);
}

// A takes module 0 off JDOE after its items window showed them: B's change to one of them
// refuses it and every item stays.
void SecurityLostUpdatesTest::moduleTakenOff_data()
{
    QTest::addColumn<QString>("change"); // B's statement on JDOE's item (0,2); %1 his id
    QTest::addColumn<bool>("refused");

    const QString item = QStringLiteral(" WHERE USERID = %1 AND MODULEID = 0 AND ITEMID = 2");
    QTest::newRow("nothing meanwhile") << QString() << false;
    QTest::newRow("an item revoked") << "UPDATE OVITEMS SET ITEMACCESS = 3" + item << true;
    QTest::newRow("an item deleted") << "DELETE FROM OVITEMS" + item << true;
}

void SecurityLostUpdatesTest::moduleTakenOff()
{
    QFETCH(QString, change);
    QFETCH(bool, refused);
    QStringList afterB;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        ModalDriver::onNextModal(
            [](QWidget* items) { SecurityFixture::closeWith(items, "bbCancel"); });
        ModalDriver::click(w, QStringLiteral("sbtItems0"));
        if (!change.isEmpty())
            onOtherWorkstation(*other, change.arg(jdoe));
        afterB = account();
        fx->answers.clear();
        fx->answers.queue(QMessageBox::Yes);
        ModalDriver::click(w, QStringLiteral("cbModule0"));
        SecurityFixture::closeWith(w, "bbCancel");
    });
    const QString question = QStringLiteral(
        "This will delete all the Security details for this Module.  \r\nAre you sure?");
    if (!refused) {
        QCOMPARE(fx->messages(), QStringList{question});
        QVERIFY(!fx->rowsOf(QStringLiteral("OVITEMS"), jdoe, QStringLiteral("MODULEID"))
                     .contains(QStringLiteral("0")));
        return;
    }
    QCOMPARE(fx->messages(), (QStringList{question, lost}));
    QCOMPARE(account(), afterB);
}

// Two System Administrators, CHIEF and SYS2, each deleting the other from his own
// workstation: B's delete of CHIEF is not yet committed when A presses Delete on SYS2, and
// commits while A's delete runs. Each check used to count the other account still there,
// so both deletes went through and nobody could administer security any more. The rows
// counted are locked now: A waits for B and is then refused.
void SecurityLostUpdatesTest::lastSystemAdministrator_data()
{
    QTest::addColumn<bool>("bLocks"); // B counts what must remain as this program does

    QTest::newRow("B counts with a lock") << true;
    QTest::newRow("B deletes without counting") << false;
}

void SecurityLostUpdatesTest::lastSystemAdministrator()
{
    QFETCH(bool, bLocks);
    const int sys2 = addSecondAdministrator();
    const int chiefId = fx->userId(chief);
    std::thread commitB;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("SYS2"));
        other->startTransaction();
        const auto runB = [&](const QString& sql) {
            other->attachment().execute(other->transaction(), sql);
        };
        if (bLocks)
            runB(QStringLiteral("UPDATE OVUSERS SET USERID = USERID WHERE ADMINLEVEL = 2 AND "
                                "USERID <> %1")
                     .arg(chiefId));
        bDeletesChief(chiefId);
        // B commits while A's delete runs (or before it, which must end the same way).
        commitB = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            other->commit();
        });
        fx->answers.clear();
        fx->answers.queue(QMessageBox::Yes);
        ModalDriver::click(w, QStringLiteral("bbDelete"));
        commitB.join();
        SecurityFixture::closeWith(w, "bbCancel");
    });
    if (commitB.joinable())
        commitB.join();
    const QString question = QStringLiteral(
        "This will delete all the Security details for this Module.  \r\nAre you sure?");
    // Refused in its transaction, or (had B committed first) by the window's own check.
    const QStringList refusedAtOnce{lastOne};
    const QStringList refused{question, lastOne};
    QVERIFY2(fx->messages() == refused || fx->messages() == refusedAtOnce,
             qPrintable(fx->messages().join(QLatin1Char('|'))));
    QCOMPARE(fx->tdb()
                 .scalar(QStringLiteral("SELECT LIST(USERNAME) FROM OVUSERS WHERE ADMINLEVEL = 2"))
                 .toString(),
             QStringLiteral("SYS2"));
    QVERIFY(!fx->rowsOf(QStringLiteral("OVMODULES"), sys2, QStringLiteral("MODULEID")).isEmpty());
}

// The two System Administrators delete each other at once, A in the window and B on a
// connection of its own counting as the program does, both started together by a third
// workstation's release of their rows. Each count used to lock the other's row before its
// delete wanted it, so both waited for each other and were refused with "Error Deleting
// Records."; now one is done and the other refused by the rule.
void SecurityLostUpdatesTest::crossedAdministratorDeletes_data()
{
    QTest::addColumn<bool>("bFirst"); // B is waiting before A presses Delete

    QTest::newRow("B waits first") << true;
    QTest::newRow("A waits first") << false;
}

void SecurityLostUpdatesTest::crossedAdministratorDeletes()
{
    QFETCH(bool, bFirst);
    const int sys2 = addSecondAdministrator();
    const int chiefId = fx->userId(chief);
    auto gate = fx->tdb().attachAgain(QStringLiteral("GATE"), 60);
    auto watch = fx->tdb().attachAgain(QStringLiteral("WATCH"));
    auto watchB = fx->tdb().attachAgain(QStringLiteral("WATCHB"));
    other.reset();
    other = fx->tdb().attachAgain(QStringLiteral("OTHER"), 60);
    QString bEnded;
    std::thread b;
    std::thread release;
    const auto startB = [&] {
        b = std::thread([&] {
            if (!bFirst && !test::waitForLockWaiters(*watchB, 1))
                return;
            try {
                Transaction t(*other);
                if (SystemAdministrators::otherThan(QStringLiteral("OTHER"), chiefId) == 0) {
                    bEnded = lastOne;
                    return;
                }
                bDeletesChief(chiefId);
                t.commit();
                bEnded = QStringLiteral("deleted");
            } catch (const DatabaseError& e) {
                bEnded = e.message();
            }
        });
    };
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("SYS2"));
        // The gate holds every System Administrator's row until both deletes wait on it.
        gate->startTransaction();
        gate->attachment().execute(
            gate->transaction(),
            QStringLiteral("UPDATE OVUSERS SET USERID = USERID WHERE ADMINLEVEL = 2"));
        if (bFirst) {
            startB();
            QVERIFY(test::waitForLockWaiters(*watchB, 1));
        }
        // Both wait on the gate's rows; then it lets them go together.
        release = std::thread([&] {
            if (test::waitForLockWaiters(*watch, 2))
                gate->rollback();
        });
        if (!bFirst)
            startB();
        fx->answers.clear();
        fx->answers.queue(QMessageBox::Yes);
        ModalDriver::click(w, QStringLiteral("bbDelete"));
        release.join();
        b.join();
        SecurityFixture::closeWith(w, "bbCancel");
    });
    for (std::thread* running : {&release, &b})
        if (running->joinable())
            running->join();
    const QString question = QStringLiteral(
        "This will delete all the Security details for this Module.  \r\nAre you sure?");
    const QString left =
        fx->tdb()
            .scalar(QStringLiteral("SELECT LIST(USERNAME) FROM OVUSERS WHERE ADMINLEVEL = 2"))
            .toString();
    if (bEnded == QLatin1String("deleted")) {
        QCOMPARE(left, QStringLiteral("SYS2"));
        QCOMPARE(fx->messages(), (QStringList{question, lastOne}));
        QVERIFY(
            !fx->rowsOf(QStringLiteral("OVMODULES"), sys2, QStringLiteral("MODULEID")).isEmpty());
    } else {
        QCOMPARE(bEnded, lastOne);
        QCOMPARE(left, chief);
        QCOMPARE(fx->messages(), QStringList{question});
        QVERIFY(
            fx->rowsOf(QStringLiteral("OVMODULES"), sys2, QStringLiteral("MODULEID")).isEmpty());
    }
}

FIRE_TEST_MAIN(SecurityLostUpdatesTest)
#include "tst_securitylostupdates.moc"
