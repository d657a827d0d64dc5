// Who may delete an account: only an administrator, never his own account, one above his
// own level or one of a department he cannot log into; a System Administrator any but the
// last System Administrator. The same rules in the account window (Find lists only the
// accounts he may act on, Delete is disabled where the rules refuse) and in the data module
// (which refuses with the texts of the saves). An FDID-level administrator used to delete
// System Administrators and the accounts of other departments.
#include "core/security/TdmOrvaneSecurity.h"
#include "tests/core/security/SecurityFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::SecurityFixture;

namespace {

// The administering logins, one per rights level, each of department A only.
const QStringList logins{QStringLiteral("CLERK"), QStringLiteral("CAPTAIN"),
                         QStringLiteral("MARSHAL")};
const QString password = QStringLiteral("pw-1");
const char* rightsNames[] = {"User", "FDID Level", "System Administrator"};

// The account of a level in a department: "T1B" is an FDID-level account of B.
QString targetName(int level, const QString& fdid)
{
    return QStringLiteral("T%1%2").arg(level).arg(fdid);
}

// The target is the last System Administrator: another workstation lowered every other
// one, MARSHAL too (whose login still holds him as one).
void leaveTheLastSystemAdministrator(SecurityFixture& fx, const QString& target)
{
    fx.tdb().exec(QStringLiteral("UPDATE OVUSERS SET ADMINLEVEL = 1 WHERE ADMINLEVEL = 2 AND "
                                 "USERNAME <> '%1'")
                      .arg(target));
}

} // namespace

class AccountDeleteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteAnAccount_data();
    void deleteAnAccount();
    void nobodyDeletesHisOwnAccount_data();
    void nobodyDeletesHisOwnAccount();

private:
    std::unique_ptr<SecurityFixture> fx;
};

void AccountDeleteTest::init()
{
    fx = std::make_unique<SecurityFixture>();
    for (int level = 0; level < logins.size(); ++level)
        fx->addAccount({logins.at(level), password, level, {QStringLiteral("A")}, {2}});
    for (int level = 0; level <= 2; ++level)
        for (const QString& fdid : {QStringLiteral("A"), QStringLiteral("B")})
            fx->addAccount({targetName(level, fdid), password, level, {fdid}, {0}});
}

void AccountDeleteTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    fx.reset();
}

void AccountDeleteTest::deleteAnAccount_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("fdid"); // the target's department
    QTest::addColumn<bool>("last");    // the target is the last System Administrator
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("refusal"); // the data module's text; empty: deleted

    for (const bool window : {true, false})
        for (int caller = 0; caller <= 2; ++caller)
            for (int target = 0; target <= 2; ++target)
                for (const QString& fdid : {QStringLiteral("A"), QStringLiteral("B")})
                    for (const bool last : {false, true}) {
                        if (last && target != 2)
                            continue;
                        QString refusal;
                        if (caller == 0)
                            refusal = QStringLiteral("Only an administrator can change accounts.");
                        else if (target > caller)
                            refusal = QStringLiteral("Only a %1 can change this account.")
                                          .arg(QLatin1String(rightsNames[target]));
                        else if (caller < 2 && fdid != QLatin1String("A"))
                            refusal =
                                QStringLiteral("Only an administrator of FDID %1 can change this "
                                               "account.")
                                    .arg(fdid);
                        else if (last)
                            refusal =
                                QStringLiteral("The last System Administrator cannot be deleted.");
                        QTest::addRow("%s, caller %d, target %d of %s%s",
                                      window ? "window" : "data module", caller, target,
                                      qPrintable(fdid), last ? ", the last" : "")
                            << caller << target << fdid << last << window << refusal;
                    }
}

void AccountDeleteTest::deleteAnAccount()
{
    QFETCH(int, caller);
    QFETCH(int, target);
    QFETCH(QString, fdid);
    QFETCH(bool, last);
    QFETCH(bool, window);
    QFETCH(QString, refusal);
    const QString name = targetName(target, fdid);
    const int targetId = fx->userId(name);
    const QString login = logins.at(caller);
    const QString question = QStringLiteral(
        "This will delete all the Security details for this Module.  \r\nAre you sure?");

    if (window) {
        bool found = false;
        bool deleteEnabled = false;
        fx->run(login, password, QStringLiteral("A"), [&](QWidget* w) {
            if (last)
                leaveTheLastSystemAdministrator(*fx, name);
            // A plain user has no Find: he reaches no other account.
            if (SecurityFixture::button(w, "bbFind")->isVisibleTo(w)) {
                SecurityFixture::findAccount(w, name);
                found = SecurityFixture::edit(w, "edUserName")->text() == name;
            }
            QAbstractButton* remove = SecurityFixture::button(w, "bbDelete");
            deleteEnabled = found && remove->isVisibleTo(w) && remove->isEnabled();
            if (deleteEnabled) {
                fx->answers.queue(QMessageBox::Yes);
                remove->click();
            }
            SecurityFixture::closeWith(w, "bbCancel");
        });
        // Find lists only the accounts of his level or below and of his departments.
        QCOMPARE(found, caller >= 1 && target <= caller && (caller == 2 || fdid == "A"));
        QCOMPARE(deleteEnabled, refusal.isEmpty());
        QCOMPARE(fx->messages(), refusal.isEmpty() ? QStringList{question} : QStringList());
    } else {
        TdmOrvaneSecurity dm;
        SecurityFixture::logIn(dm, login, password, QStringLiteral("A"));
        if (last)
            leaveTheLastSystemAdministrator(*fx, name);
        dm.UserID = targetId;
        QVERIFY(dm.LoadAccount());
        dm.LoadModules();
        dm.LoadFDIDs();
        fx->answers.queue(QMessageBox::Yes);
        QString failure;
        try {
            QVERIFY(dm.DeleteUser(targetId));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        QCOMPARE(failure, refusal);
        // Refused before the question: nothing was asked.
        QCOMPARE(fx->messages(), refusal.isEmpty() ? QStringList{question} : QStringList());
    }
    const QStringList rows =
        fx->rowsOf(QStringLiteral("OVUSERS"), targetId, QStringLiteral("USERNAME")) +
        fx->rowsOf(QStringLiteral("OVFDID"), targetId, QStringLiteral("FDID")) +
        fx->rowsOf(QStringLiteral("OVMODULES"), targetId, QStringLiteral("MODULEID"));
    QCOMPARE(rows, refusal.isEmpty() ? QStringList() : (QStringList{name, fdid, "0"}));
}

void AccountDeleteTest::nobodyDeletesHisOwnAccount_data()
{
    QTest::addColumn<int>("caller");
    for (int caller = 1; caller <= 2; ++caller)
        QTest::addRow("%s", rightsNames[caller]) << caller;
}

void AccountDeleteTest::nobodyDeletesHisOwnAccount()
{
    QFETCH(int, caller);
    const QString login = logins.at(caller);
    bool deleteEnabled = true;
    fx->run(login, password, QStringLiteral("A"), [&](QWidget* w) {
        deleteEnabled = SecurityFixture::button(w, "bbDelete")->isEnabled();
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QVERIFY(!deleteEnabled);
    TdmOrvaneSecurity dm;
    SecurityFixture::logIn(dm, login, password, QStringLiteral("A"));
    QVERIFY_THROWS_EXCEPTION(std::exception, dm.DeleteUser(dm.LoginUserID));
    QCOMPARE(fx->rowsOf(QStringLiteral("OVUSERS"), fx->userId(login), QStringLiteral("USERNAME")),
             QStringList{login});
    QVERIFY(fx->messages().isEmpty());
}

FIRE_TEST_MAIN(AccountDeleteTest)
#include "tst_accountdelete.moc"
