// The maintenance password and the item catalogue it opens: the database tool stores a hash
// and never the text, only the ADMINISTRATOR account logged in with that password sees
// "Click to Add Module Items", and a new item reaches every account holding its module.
#include "platform/crypto/MaintenancePassword.h"
#include "platform/os/Registry.h"
#include "tests/core/security/SecurityFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QProcess>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::SecurityFixture;

namespace {

// Follows the maintenance password from the database tool to the catalogue window it unlocks. The
// first test runs the tool as a separate process and looks at the settings it leaves; the others
// store the password directly, log in through the fixture and record what the account window
// offers. Adding an item nests two modal windows, so the handler for the inner one is registered
// before the click that opens it. The results are then read from the messages shown and from the
// database.
const QString maintenance = QStringLiteral("open-sesame");

// Runs the database tool as an installer does, with the password in its environment.
int setWithTool(const QString& password)
{
    QProcess tool;
    // Starts from a copy of this process's environment, so the tool also receives FIRE_CONFIG, the
    // variable that names the settings folder examined by the test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIRE_MAINTENANCE_PASSWORD"), password);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(FIRE_CREATEDB), {QStringLiteral("--maintenance-password")});
    // Up to 60000 ms, one minute. A tool that does not start or finish gives -1, which differs
    // from the exit code 0 the caller expects.
    if (!tool.waitForFinished(60000))
        return -1;
    return tool.exitCode();
}

// Every byte of the settings folder.
QByteArray settingsText(const QString& folder)
{
    QByteArray all;
    // Subfolders are searched too, so the check does not depend on which file the tool writes to.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

class MaintenanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toolStoresOnlyAHash();
    void addItemsButton_data();
    void addItemsButton();
    void addModuleItem_data();
    void addModuleItem();

private:
    std::unique_ptr<SecurityFixture> fx;
};

void MaintenanceTest::init()
{
    fx = std::make_unique<SecurityFixture>();
}

void MaintenanceTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    fx.reset();
}

void MaintenanceTest::toolStoresOnlyAHash()
{
    const QString folder = qEnvironmentVariable("FIRE_CONFIG");
    // Shows that no password is left from elsewhere; otherwise isSet() after the run would say
    // nothing about the tool.
    QVERIFY(!MaintenancePassword::isSet());
    QCOMPARE(setWithTool(maintenance), 0);
    QVERIFY(MaintenancePassword::isSet());
    QVERIFY(MaintenancePassword::matches(maintenance));
    // Differs from the right text only in the case of the last letter, so the comparison has to
    // respect case.
    QVERIFY(!MaintenancePassword::matches(QStringLiteral("open-sesamE")));
    // Looks for the UTF-8 bytes of the password in the raw contents of the files, whatever their
    // format.
    QVERIFY(!settingsText(folder).contains(maintenance.toUtf8()));
}

void MaintenanceTest::addItemsButton_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("visible");
    QTest::newRow("administrator, the maintenance password")
        << "ADMINISTRATOR" << maintenance << true << true;
    // "admin-2" is this account's real password, so the login succeeds and only the comparison
    // with the maintenance password fails.
    QTest::newRow("administrator, another password") << "ADMINISTRATOR"
                                                     << "admin-2" << true << false;
    // The account's password is the same text as in the first row, but nothing was stored to
    // compare it with. The row needs settings free of what the rows before it stored.
    QTest::newRow("no maintenance password set")
        << "ADMINISTRATOR" << maintenance << false << false;
    QTest::newRow("another account with that password")
        << "OFFICER" << maintenance << true << false;
}

void MaintenanceTest::addItemsButton()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(bool, setting);
    QFETCH(bool, visible);
    if (setting)
        MaintenancePassword::store(maintenance);
    fx->addAccount({account, password, 2, {QStringLiteral("A")}, {0, 2}});
    // Starts as the opposite of what is expected, so a callback that never ran cannot pass the
    // comparison.
    bool shown = !visible;
    QVERIFY(fx->run(account, password, QStringLiteral("A"), [&](QWidget* w) {
        shown = SecurityFixture::button(w, "btnAddModuleItems")->isVisibleTo(w);
        SecurityFixture::closeWith(w, "bbCancel");
    }));
    QCOMPARE(shown, visible);
}

void MaintenanceTest::addModuleItem_data()
{
    // The two numbers are kept as text because they are typed into edit boxes, which lets a row
    // enter something that is not a number.
    QTest::addColumn<QString>("moduleId");
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<bool>("defaultAccess");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("granted"); // USERNAME|ITEMACCESS of the new item

    const QString created = QStringLiteral("New Item Has Been Created!");
    const QString refused = QStringLiteral("Could Not Add This Item!");
    // Both ADMINISTRATOR, added with the modules 0 and 2, and CHIEF hold module 2, so both get the
    // item. The default access decides between 1 here and 3 in the next row.
    QTest::newRow("default access")
        << "2"
        << "40" << true << created << QStringList{"ADMINISTRATOR|1", "CHIEF|1"};
    QTest::newRow("no default access")
        << "2"
        << "40" << false << created << QStringList{"ADMINISTRATOR|3", "CHIEF|3"};
    // ADMINISTRATOR lacks module 5 and must get no row for the new item.
    QTest::newRow("a module only one account holds")
        << "5"
        << "40" << true << created << QStringList{"CHIEF|1"};
    QTest::newRow("an item the module has") << "0"
                                            << "2" << true << refused << QStringList{};
    QTest::newRow("no such module") << "9"
                                    << "1" << true << refused << QStringList{};
    // With "x" read as 0 this becomes item 2 of module 0, the pair already refused above.
    QTest::newRow("not a number reads as 0") << "x"
                                             << "2" << true << refused << QStringList{};
}

void MaintenanceTest::addModuleItem()
{
    QFETCH(QString, moduleId);
    QFETCH(QString, itemId);
    QFETCH(bool, defaultAccess);
    QFETCH(QString, message);
    QFETCH(QStringList, granted);
    MaintenancePassword::store(maintenance);
    {
        // The block ends the Registry object before the window opens. The name written here has to
        // turn up in the second message compared below.
        Registry registry(Registry::LocalMachine);
        registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
        registry.writeString(QStringLiteral("CompanyName"), QStringLiteral("Harbor Systems"));
    }
    fx->addAccount(
        {QStringLiteral("ADMINISTRATOR"), maintenance, 2, {QStringLiteral("A")}, {0, 2}});
    const int before = fx->tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMTABLE")).toInt();
    // Answers the first question, whether to add module items; it is queued in advance because the
    // click below brings the question up at once.
    fx->answers.queue(QMessageBox::Yes);
    fx->run(QStringLiteral("ADMINISTRATOR"), maintenance, QStringLiteral("A"), [&](QWidget* w) {
        // Registered before the click on btnAddModuleItems, which opens the catalogue as a modal
        // window that this handler must work and close.
        ModalDriver::onNextModal([&](QWidget* catalogue) {
            ModalDriver::type(catalogue, QStringLiteral("edModuleID"), moduleId);
            ModalDriver::type(catalogue, QStringLiteral("edItemID"), itemId);
            ModalDriver::type(catalogue, QStringLiteral("edDescription"),
                              QStringLiteral("Fleet Board"));
            qobject_cast<QCheckBox*>(
                ModalDriver::child(catalogue, QStringLiteral("cbDefaultAccess")))
                ->setChecked(defaultAccess);
            ModalDriver::click(catalogue, QStringLiteral("btnAddNewItem"));
            SecurityFixture::closeWith(catalogue, "bbOK");
        });
        ModalDriver::click(w, QStringLiteral("btnAddModuleItems"));
        SecurityFixture::closeWith(w, "bbCancel");
    });
    // The order counts too: the question, the notice with the company name, then the result of the
    // attempt.
    QCOMPARE(fx->messages(),
             (QStringList{QStringLiteral("Do You Wish To Add Modules Items?"),
                          QStringLiteral("Please Contact Harbor Systems before Adding Any Module "
                                         "Items!"),
                          message}));
    // The expected growth of the catalogue follows from the message: one row when the item was
    // created, none when it was refused.
    const int added = message == QLatin1String("New Item Has Been Created!") ? 1 : 0;
    QCOMPARE(fx->tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMTABLE")).toInt(),
             before + added);
    if (added)
        QCOMPARE(fx->tdb()
                     .scalar(QStringLiteral("SELECT DESCRIPTION FROM ITEMTABLE WHERE MODULEID = "
                                            "%1 AND ITEMID = %2")
                                 .arg(moduleId, itemId))
                     .toString(),
                 QStringLiteral("Fleet Board"));
    // Item 40 is typed only in the rows that succeed. The refused rows type 2 or 1, so for them
    // this query must find nothing.
    QCOMPARE(test::rowsAsText(fx->tdb().db(),
                              QStringLiteral("SELECT U.USERNAME, I.ITEMACCESS FROM OVITEMS I "
                                             "JOIN OVUSERS U ON U.USERID = I.USERID "
                                             "WHERE I.ITEMID = 40 ORDER BY 1")),
             granted);
}

FIRE_TEST_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
