// The security administration driven as an administrator and a user would: accounts with
// their departments, modules and item permissions stored in one piece or not at all, the
// refusals, the ADMINISTRATOR rules, passwords only ever stored as hashes, and the rights
// an administrator can hand out.
#include "core/app/Access.h"
#include "core/app/CommandTable.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/core/security/SecurityFixture.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::SecurityFixture;

namespace {

// Drives the account window through its buttons and boxes and then compares what it shows, what it
// asks and what the database holds. Most tests add an account through the fixture, log in as the
// chief and work the window in a callback that records into locals, checked after the window has
// closed. Handlers for nested windows and answers to questions are set up before the click that
// needs them, because the click itself brings them up. Several tests leave with Cancel on purpose,
// to show what was already stored by then. The fixture is rebuilt for every test function and data
// row, so database changes such as a refusing trigger stay within one row.
const QString duplicateName =
    QStringLiteral("Duplicate UserName Entered.... Duplicates are not allowed");
const QString passwordsDiffer =
    QStringLiteral("Password must be entered identically twice.. Please Re-Enter");
const QString emptyName =
    QStringLiteral("A Username must be entered before the account can be saved.");
const QString noPassword = QStringLiteral("A Password must be entered for a new account.");
// Compared character for character, with the two spaces and the CR LF. The same question comes
// when a module is unticked and when a whole account is deleted.
const QString moduleQuestion =
    QStringLiteral("This will delete all the Security details for this Module.  \r\nAre you sure?");

const QString chief = QString::fromLatin1(SecurityFixture::chief);
const QString chiefPassword = QString::fromLatin1(SecurityFixture::chiefPassword);

// The catalogue items of a module as "MODULEID|ITEMID|1", as a new account gets them.
QStringList enabledCatalogue(test::TestDatabase& tdb, const QList<int>& modules)
{
    // The constant 1 in the query stands where OVITEMS has ITEMACCESS, so item 9 of module 2 gives
    // "2|9|1" and the list compares directly with rows read from OVITEMS. The rows follow the
    // order of the modules passed in.
    QStringList rows;
    for (int m : modules)
        rows << test::rowsAsText(tdb.db(),
                                 QStringLiteral("SELECT MODULEID, ITEMID, 1 FROM ITEMTABLE WHERE "
                                                "MODULEID = :M ORDER BY ITEMID"),
                                 {{QStringLiteral("M"), m}});
    return rows;
}

// The items window of a module: what its grid shows, after the action worked on it.
QStringList workItems(QWidget* window, int moduleId,
                      const std::function<void(QAbstractItemModel&)>& change, bool ok = true)
{
    QStringList shown;
    // shown is captured by reference, so the handler has to run before this function returns; the
    // click below opens the window and sets it off. change and ok are copied.
    ModalDriver::onNextModal([&shown, change, ok](QWidget* items) {
        auto* grid =
            qobject_cast<QTableView*>(ModalDriver::child(items, QStringLiteral("dbgItems")));
        // The rows are copied before the change is made, so the caller gets what the window showed
        // on opening. To see the effect of a change it has to open the window again.
        shown = test::TestRows::ofModel(*grid->model());
        // An empty function means the caller only wants to look.
        if (change)
            change(*grid->model());
        SecurityFixture::closeWith(items, ok ? "bbOK" : "bbCancel");
    });
    ModalDriver::click(window, QStringLiteral("sbtItems%1").arg(moduleId));
    return shown;
}

// Sets one cell of the item with the description, as typing into the grid does.
void setItem(QAbstractItemModel& model, const QString& description, int column,
             const QVariant& value)
{
    // Rows are found by the text in column 0. If no row has the description, nothing is set, and
    // the caller notices it only in its later checks.
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == description)
            QVERIFY(model.setData(model.index(row, column), value));
}

QString itemDescription(test::TestDatabase& tdb, int moduleId, int itemId)
{
    return tdb
        .scalar(QStringLiteral("SELECT DESCRIPTION FROM ITEMTABLE WHERE MODULEID = %1 AND "
                               "ITEMID = %2")
                    .arg(moduleId)
                    .arg(itemId))
        .toString();
}

// Answers the next item-password prompt with a text.
bool accessWithPassword(int userId, int moduleId, int itemId, const QString& typed)
{
    // Registered before CheckAccess, which brings up the prompt itself and returns only when it
    // has been answered. The text is captured by value, so the handler owns its copy.
    ModalDriver::onNextModal([typed](QWidget* prompt) {
        ModalDriver::type(prompt, QStringLiteral("Password"), typed);
        ModalDriver::click(prompt, QStringLiteral("bbOK"));
    });
    return CheckAccess(userId, moduleId, itemId);
}

} // namespace

class SecurityAdministrationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newAccountIsStoredWholeAndLogsIn();
    void aNewAccountListsNoDepartment();
    void refusedAccountsStoreNothing_data();
    void refusedAccountsStoreNothing();
    void aFailedSaveChangesNothing();
    void itemPermissionsAndPasswords();
    void typedItemPasswordIsAlwaysHashed_data();
    void typedItemPasswordIsAlwaysHashed();
    void untickingAModule_data();
    void untickingAModule();
    void deletingAnAccount_data();
    void deletingAnAccount();
    void administratorAccountWarnsFirst_data();
    void administratorAccountWarnsFirst();
    void plainUserSeesOnlyCancel();
    void editWithoutPasswordKeepsTheHash();
    void applyKeepsTheAccountInEdit();
    void ownPasswordChangeKeepsTheWindowReachable();
    void rightsAboveOwnAreRefused_data();
    void rightsAboveOwnAreRefused();
    void invalidLoginShowsNothing_data();
    void invalidLoginShowsNothing();

private:
    std::unique_ptr<SecurityFixture> fx;
};

void SecurityAdministrationTest::init()
{
    fx = std::make_unique<SecurityFixture>();
}

void SecurityAdministrationTest::cleanup()
{
    // Lets a handler that is still outstanding finish first, as it may hold references into the
    // fixture.
    QTRY_VERIFY(!ModalDriver::pending());
    fx.reset();
}

void SecurityAdministrationTest::newAccountIsStoredWholeAndLogsIn()
{
    bool closed = false;
    const bool shown = fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        ModalDriver::click(w, QStringLiteral("bbInsert"));
        // Typed in lower case and looked up as JDOE further down: the name is stored in capitals.
        ModalDriver::type(w, QStringLiteral("edUserName"), QStringLiteral("jdoe"));
        ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("jd-pass"));
        ModalDriver::type(w, QStringLiteral("edReEnter"), QStringLiteral("jd-pass"));
        SecurityFixture::chooseFDIDs(w, {QStringLiteral("A"), QStringLiteral("B")});
        // A new account starts with its modules ticked. Unticking these six of the eight leaves 0
        // and 2, the modules expected in OVMODULES and OVITEMS below.
        for (int m : {1, 3, 4, 5, 6, 7}) {
            // One Yes for each box, since unticking asks before it deletes the module's details;
            // the answer has to be queued before the box changes.
            fx->answers.queue(QMessageBox::Yes);
            SecurityFixture::moduleBox(w, m)->setChecked(false);
        }
        closed = SecurityFixture::closeWith(w, "bbOK");
    });
    QVERIFY(shown);
    // On failure the messages shown are printed, as they tell why OK did not close the window.
    QVERIFY2(closed, qPrintable(fx->messages().join(QLatin1Char('\n'))));

    const int jdoe = fx->userId(QStringLiteral("JDOE"));
    QVERIFY(jdoe > 0);
    const QString stored =
        fx->tdb()
            .scalar(QStringLiteral("SELECT PWORD FROM OVUSERS WHERE USERID = %1").arg(jdoe))
            .toString();
    // Two checks are needed: the stored text must differ from the password, and it must still
    // verify against it.
    QVERIFY(stored != QLatin1String("jd-pass"));
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("jd-pass")));
    QCOMPARE(fx->rowsOf(QStringLiteral("OVFDID"), jdoe, QStringLiteral("FDID")),
             (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(fx->rowsOf(QStringLiteral("OVMODULES"), jdoe, QStringLiteral("MODULEID, ACCESS")),
             (QStringList{QStringLiteral("0|0"), QStringLiteral("2|0")}));
    // Nothing was changed in an items window, so the account must hold exactly the catalogue items
    // of its two modules, each with access 1.
    QCOMPARE(
        fx->rowsOf(QStringLiteral("OVITEMS"), jdoe, QStringLiteral("MODULEID, ITEMID, ITEMACCESS")),
        enabledCatalogue(fx->tdb(), {0, 2}));

    // Logs in once for each department, so both OVFDID rows are shown to work for a login and not
    // just to exist.
    for (const QString& fdid : {QStringLiteral("A"), QStringLiteral("B")}) {
        TdmMain& main = fx->main();
        QVERIFY(main.LoginDlg1.OnValidate(main.LoginDlg1, fdid, QStringLiteral("JDOE"),
                                          QStringLiteral("jd-pass")));
        QString f = fdid, u, p;
        // Emptied in each round; otherwise the modules listed by the first login could stand in
        // for those of the second.
        main.ModulesAllowed.List.clear();
        main.LoginDlg1.AfterLogin(main.LoginDlg1, f, u, p);
        QCOMPARE(main.ModulesAllowed.List, (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    }
}

// An account's empty department list was shown as one blank entry, which a save took as the
// department "".
void SecurityAdministrationTest::aNewAccountListsNoDepartment()
{
    QStringList shownFirst, shownNew;
    const auto listed = [](QWidget* w) {
        QStringList entries;
        const auto* list = w->findChild<QListWidget*>(QStringLiteral("lbFDIDs"));
        // A list box that is not found gives no entries, the same as an empty one. The check that
        // the chief's account lists A and B shows that the box was found.
        for (int row = 0; list && row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    };
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        // Starts from an account with two departments, so Insert has to empty a list that was
        // filled.
        SecurityFixture::findAccount(w, chief);
        shownFirst = listed(w);
        ModalDriver::click(w, QStringLiteral("bbInsert"));
        shownNew = listed(w);
        ModalDriver::type(w, QStringLiteral("edUserName"), QStringLiteral("jdoe"));
        ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("jd-pass"));
        ModalDriver::type(w, QStringLiteral("edReEnter"), QStringLiteral("jd-pass"));
        // Saves without choosing a department, which is the step that could turn a blank entry
        // into an OVFDID row.
        SecurityFixture::closeWith(w, "bbOK");
    });
    QCOMPARE(shownFirst, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(shownNew, QStringList());
    // Counts over all accounts, so a blank department is found whichever account it was stored
    // for.
    QCOMPARE(
        fx->tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM OVFDID WHERE FDID = ''")).toInt(), 0);
}

void SecurityAdministrationTest::refusedAccountsStoreNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reEnter");
    QTest::addColumn<int>("untick");      // a module box unticked instead of pressing OK; -1 none
    QTest::addColumn<bool>("cancel");     // Cancel instead of OK
    QTest::addColumn<QString>("message"); // empty: none

    // Typed in lower case, it still collides with the existing CHIEF.
    QTest::newRow("duplicate name") << "chief"
                                    << "x1"
                                    << "x1" << -1 << false << duplicateName;
    QTest::newRow("passwords differ") << "JDOE"
                                      << "a1"
                                      << "b2" << -1 << false << passwordsDiffer;
    QTest::newRow("empty name") << ""
                                << "a1"
                                << "a1" << -1 << false << emptyName;
    // The tick itself starts a save here: module 3 is unticked and OK is not pressed, yet the
    // empty name is refused with the same message.
    QTest::newRow("empty name, a tick saves") << ""
                                              << "a1"
                                              << "a1" << 3 << false << emptyName;
    QTest::newRow("new account without password") << "JDOE"
                                                  << ""
                                                  << "" << -1 << false << noPassword;
    // The entries are complete and would be accepted, so it is Cancel alone that keeps them from
    // being stored.
    QTest::newRow("insert, then cancel") << "JDOE"
                                         << "a1"
                                         << "a1" << -1 << true << QString();
}

void SecurityAdministrationTest::refusedAccountsStoreNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, reEnter);
    QFETCH(int, untick);
    QFETCH(bool, cancel);
    QFETCH(QString, message);

    const QStringList before =
        test::rowsAsText(fx->tdb().db(), QStringLiteral("SELECT USERID, USERNAME FROM OVUSERS"));
    // A save begun by a tick or by OK could also leave item rows behind, so they are counted
    // besides the account names.
    const int items = fx->tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM OVITEMS")).toInt();
    bool stayedOpen = false;
    // A starting text that is not empty, so the check for cleared password boxes cannot pass
    // unless the callback has read them.
    QString passwordBox = QStringLiteral("unread");
    bool boxTicked = false;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        ModalDriver::click(w, QStringLiteral("bbInsert"));
        ModalDriver::type(w, QStringLiteral("edUserName"), name);
        ModalDriver::type(w, QStringLiteral("edPassword"), password);
        ModalDriver::type(w, QStringLiteral("edReEnter"), reEnter);
        SecurityFixture::chooseFDIDs(w, {QStringLiteral("A")});
        fx->answers.clear();
        if (untick >= 0) {
            // No answer is queued: the save is refused before the question about deleting the
            // module's details, and the list of messages checked below holds only the refusal.
            SecurityFixture::moduleBox(w, untick)->setChecked(false);
            boxTicked = SecurityFixture::moduleBox(w, untick)->isChecked();
        } else if (!cancel) {
            ModalDriver::click(w, QStringLiteral("bbOK"));
            // Read before the closing Cancel, to tell a refused OK from one that closed the
            // window.
            stayedOpen = w->isVisible();
        }
        // Both boxes are joined into one text, which is empty only if both were cleared.
        passwordBox = SecurityFixture::edit(w, "edPassword")->text() +
                      SecurityFixture::edit(w, "edReEnter")->text();
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QCOMPARE(fx->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(
        test::rowsAsText(fx->tdb().db(), QStringLiteral("SELECT USERID, USERNAME FROM OVUSERS")),
        before);
    QCOMPARE(fx->tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM OVITEMS")).toInt(), items);
    // Each way of leaving has its own check: after a refused tick the box must be ticked again,
    // after a refused OK the window must still be there, and after Cancel neither applies.
    if (untick >= 0)
        QVERIFY2(boxTicked, "a refused save does not leave the tick as if done");
    else if (!cancel)
        QVERIFY(stayedOpen);
    // Only the passwords that differ have to be typed again; for the other refusals the content of
    // the boxes is not checked.
    if (message == passwordsDiffer)
        QCOMPARE(passwordBox, QString());
}

void SecurityAdministrationTest::aFailedSaveChangesNothing()
{
    // Added before the trigger exists, since the trigger refuses every insert into OVMODULES and
    // would stop the setup as well.
    const int jdoe = fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0, 2}});
    // The module rows are written last: the account and its departments were already
    // rewritten when this refuses them.
    fx->tdb().exec(QStringLiteral("CREATE EXCEPTION MODULES_REFUSED 'modules refused'"));
    fx->tdb().exec(QStringLiteral("CREATE TRIGGER OVMODULES_REFUSE FOR OVMODULES BEFORE INSERT "
                                  "AS BEGIN EXCEPTION MODULES_REFUSED; END"));
    // Reads the three tables a save rewrites into one list. It is called before and after the
    // attempt, so one comparison covers the account row, its departments and its modules.
    auto stored = [&]() {
        return fx->rowsOf(QStringLiteral("OVUSERS"), jdoe,
                          QStringLiteral("USERNAME, PWORD, FIRST_NAME, ADMINLEVEL")) +
               fx->rowsOf(QStringLiteral("OVFDID"), jdoe, QStringLiteral("FDID")) +
               fx->rowsOf(QStringLiteral("OVMODULES"), jdoe, QStringLiteral("MODULEID, ACCESS"));
    };
    const QStringList before = stored();
    bool stayedOpen = false;
    QString nameShown;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        ModalDriver::type(w, QStringLiteral("edFirstName"), QStringLiteral("JOHN"));
        ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("new-pass"));
        ModalDriver::type(w, QStringLiteral("edReEnter"), QStringLiteral("new-pass"));
        qobject_cast<QRadioButton*>(ModalDriver::child(w, QStringLiteral("rbFDIDLevel")))
            ->setChecked(true);
        // Together with the name, the password and the rights, the added department gives the save
        // something to change in both tables written before the trigger fires.
        SecurityFixture::chooseFDIDs(w, {QStringLiteral("A"), QStringLiteral("B")});
        // closeWith tells whether the window closed, so a false result here means the failed save
        // left it open.
        stayedOpen = !SecurityFixture::closeWith(w, "bbOK");
        // What was typed must still be in the box after the failure, so that the user can try
        // again without entering it anew.
        nameShown = SecurityFixture::edit(w, "edFirstName")->text();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(nameShown, QStringLiteral("JOHN"));
    QCOMPARE(fx->messages().size(), 1);
    // The text of the database exception must reach the user, which also shows that the save
    // failed at the trigger and not earlier for another reason.
    QVERIFY2(fx->messages().first().contains(QLatin1String("modules refused")),
             qPrintable(fx->messages().first()));
    // The password column is part of this comparison, so the old hash must be back along with the
    // old name, rights and departments.
    QCOMPARE(stored(), before);
}

void SecurityAdministrationTest::itemPermissionsAndPasswords()
{
    const int jdoe = fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0, 2}});
    // The grid is searched by description, so the texts of the items (2,9) and (0,2) are fetched
    // from the catalogue instead of being written out here.
    const QString arson = itemDescription(fx->tdb(), 2, 9);
    const QString reports = itemDescription(fx->tdb(), 0, 2);
    QVERIFY(!arson.isEmpty() && !reports.isEmpty());
    QStringList reopened;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        QCOMPARE(SecurityFixture::edit(w, "edUserName")->text(), QStringLiteral("JDOE"));
        // Access 3 closes the item: CheckAccess(jdoe, 2, 9) has to fail below, while the untouched
        // (2,1) still opens.
        workItems(w, 2, [&](QAbstractItemModel& m) { setItem(m, arson, 1, 3); });
        // Access 2 makes the item ask for a password, and column 2 takes the password typed for
        // it.
        workItems(w, 0, [&](QAbstractItemModel& m) {
            setItem(m, reports, 1, 2);
            setItem(m, reports, 2, QStringLiteral("s3cret"));
        });
        // Opens the window a second time without a change and leaves with Cancel, only to see how
        // the stored password is shown.
        reopened = workItems(w, 0, {}, false);
        // The account window is cancelled, yet the permissions are expected in the database: OK in
        // an items window has already stored them.
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QCOMPARE(fx->messages(), QStringList());
    QVERIFY(!CheckAccess(jdoe, 2, 9));
    QVERIFY(CheckAccess(jdoe, 2, 1));
    // The right password must open the item and a wrong one must not; either check alone would
    // also pass if the typed text were ignored.
    QVERIFY(accessWithPassword(jdoe, 0, 2, QStringLiteral("s3cret")));
    QVERIFY(!accessWithPassword(jdoe, 0, 2, QStringLiteral("x")));
    const QString stored = fx->tdb()
                               .scalar(QStringLiteral("SELECT PWORD FROM OVITEMS WHERE USERID = "
                                                      "%1 AND MODULEID = 0 AND ITEMID = 2")
                                           .arg(jdoe))
                               .toString();
    QVERIFY(stored != QLatin1String("s3cret") && !stored.isEmpty());
    // The grid on reopening: every password cell empty, the item as "Password".
    QVERIFY(!reopened.isEmpty());
    // section(…, 2) takes what follows the second bar, the password cell: for a row ending in
    // "|2|null" it gives "null". Both the empty text and "null" count as an empty cell.
    for (const QString& row : reopened)
        QVERIFY2(row.section(QLatin1Char('|'), 2).isEmpty() ||
                     row.section(QLatin1Char('|'), 2) == QLatin1String("null"),
                 qPrintable(row));
    QVERIFY(reopened.contains(reports + QStringLiteral("|2|null")) ||
            reopened.contains(reports + QStringLiteral("|2|")));
}

void SecurityAdministrationTest::typedItemPasswordIsAlwaysHashed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("postedTwice"); // another cell of the row changed after the password

    // The row for comparison with the other two: typed once, posted once.
    QTest::newRow("a plain password") << "s3cret" << false;
    // A typed text that looked like a stored hash used to be stored as it was.
    QTest::newRow("a password that looks like a hash")
        << "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g" << false;
    // The typed password is still waiting when the row is posted a second time, so hashing on
    // every post would give the hash of a hash.
    QTest::newRow("the row posted again before OK") << "s3cret" << true;
}

void SecurityAdministrationTest::typedItemPasswordIsAlwaysHashed()
{
    QFETCH(QString, typed);
    QFETCH(bool, postedTwice);
    const int jdoe = fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0}});
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        ModalDriver::onNextModal([&](QWidget* items) {
            auto* grid =
                qobject_cast<DBGrid*>(ModalDriver::child(items, QStringLiteral("dbgItems")));
            // (0,2) is the second row.
            QVERIFY(test::chooseInCell(grid, 1, 1, QStringLiteral("Password")));
            // The password is typed after the access was set to "Password", the same order a user
            // follows in the grid.
            test::typeIntoCell(grid, 1, 2, typed);
            if (postedTwice) {
                // Moving to another row leaves the edited one and posts it. Changing the access to
                // Enabled and back then edits and posts the same row once more, without typing the
                // password again.
                grid->setCurrentIndex(grid->model()->index(2, 0));
                QVERIFY(test::chooseInCell(grid, 1, 1, QStringLiteral("Enabled")));
                QVERIFY(test::chooseInCell(grid, 1, 1, QStringLiteral("Password")));
            }
            SecurityFixture::closeWith(items, "bbOK");
        });
        ModalDriver::click(w, QStringLiteral("sbtItems0"));
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QCOMPARE(fx->messages(), QStringList());
    const QString stored = fx->tdb()
                               .scalar(QStringLiteral("SELECT PWORD FROM OVITEMS WHERE USERID = "
                                                      "%1 AND MODULEID = 0 AND ITEMID = 2")
                                           .arg(jdoe))
                               .toString();
    QVERIFY(stored != typed);
    // verify() is given the text as typed, so it fails both for a password stored unhashed and for
    // one hashed twice.
    QVERIFY2(PasswordHash::verify(stored, typed), qPrintable(stored));
    // Goes through the real prompt as well, so the stored value also has to work where the program
    // uses it.
    QVERIFY(accessWithPassword(jdoe, 0, 2, typed));
}

void SecurityAdministrationTest::untickingAModule_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("itemsKept");
    // With No the box has to return to ticked although the click had already cleared it.
    QTest::newRow("No keeps the module and its items") << int(QMessageBox::No) << true << true;
    QTest::newRow("Yes removes its items") << int(QMessageBox::Yes) << false << false;
}

void SecurityAdministrationTest::untickingAModule()
{
    QFETCH(int, answer);
    QFETCH(bool, ticked);
    QFETCH(bool, itemsKept);
    const int jdoe = fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0, 2}});
    // Holds the items of both modules, 0 and 2, not just those of module 2. After No the whole
    // list must be unchanged.
    const QStringList items2 =
        fx->rowsOf(QStringLiteral("OVITEMS"), jdoe, QStringLiteral("MODULEID, ITEMID, ITEMACCESS"));
    bool boxTicked = false;
    bool buttonEnabled = false;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        // Queued before the box is unticked, because the question comes up inside setChecked.
        fx->answers.queue(QMessageBox::StandardButton(answer));
        SecurityFixture::moduleBox(w, 2)->setChecked(false);
        boxTicked = SecurityFixture::moduleBox(w, 2)->isChecked();
        // The items button follows the box: without the module there are no permissions left to
        // edit.
        buttonEnabled = SecurityFixture::button(w, "sbtItems2")->isEnabled();
        // Leaves with Cancel after either answer. The removal confirmed with Yes is nevertheless
        // expected in the database, so it does not wait for OK.
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QCOMPARE(fx->messages(), QStringList{moduleQuestion});
    QCOMPARE(boxTicked, ticked);
    QCOMPARE(buttonEnabled, ticked);
    const QStringList after =
        fx->rowsOf(QStringLiteral("OVITEMS"), jdoe, QStringLiteral("MODULEID, ITEMID, ITEMACCESS"));
    // After Yes only the items of module 0 remain, still with access 1, which shows that the other
    // module was left alone.
    QCOMPARE(after, itemsKept ? items2 : enabledCatalogue(fx->tdb(), {0}));
}

void SecurityAdministrationTest::deletingAnAccount_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");

    // A Yes is queued, but the refusal comes without the question, so that answer is not used and
    // the message list holds the refusal alone.
    QTest::newRow("the administrator")
        << "ADMINISTRATOR" << int(QMessageBox::Yes) << false
        << QStringList{QStringLiteral("You Cannot delete the Administrator")} << false;
    QTest::newRow("yes") << "JDOE" << int(QMessageBox::Yes) << false << QStringList{moduleQuestion}
                         << true;
    QTest::newRow("no") << "JDOE" << int(QMessageBox::No) << false << QStringList{moduleQuestion}
                        << false;
    // The question is answered with Yes and the deletion fails afterwards, so both messages appear
    // and every row must still be there.
    QTest::newRow("a row locked by another workstation")
        << "JDOE" << int(QMessageBox::Yes) << true
        << QStringList{moduleQuestion, QStringLiteral("Error Deleting Records.")} << false;
}

void SecurityAdministrationTest::deletingAnAccount()
{
    QFETCH(QString, account);
    QFETCH(int, answer);
    QFETCH(bool, locked);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);

    // The row for ADMINISTRATOR also adds its account here, with level 0, so the refusal to delete
    // depends on the name and not on the rights.
    const int id =
        fx->addAccount({account, QStringLiteral("pw-1"), 0, {QStringLiteral("A")}, {0, 2}});
    const QStringList tables{QStringLiteral("OVITEMS"), QStringLiteral("OVMODULES"),
                             QStringLiteral("OVFDID"), QStringLiteral("OVUSERS")};
    // Collects all columns from the four tables that hold something about the account. An empty
    // list means that nothing of it is left, and an equal list means that nothing was touched.
    auto rows = [&]() {
        QStringList all;
        for (const QString& table : tables)
            all << fx->rowsOf(table, id, QStringLiteral("*"));
        return all;
    };
    const QStringList before = rows();
    std::unique_ptr<Database> other;
    if (locked) {
        // A short wait for the lock, so the refusal comes quickly.
        Database& db = fx->tdb().db();
        fb::ConnectionParams params = db.params();
        // One second. The connection is closed, given the new parameters and opened again so that
        // they take effect before the window uses it.
        params.lockTimeoutSeconds = 1;
        db.close();
        db.setParams(params);
        db.open();
        // A second connection with its own transaction plays the other workstation, since a lock
        // held by the same transaction would not get in the way.
        other = fx->tdb().attachAgain(QStringLiteral("OTHER"));
        other->startTransaction();
        // Sets FDID to its own value: the data stays the same, but the open transaction keeps the
        // account's department rows locked until the rollback below.
        other->attachment().execute(
            other->transaction(),
            QStringLiteral("UPDATE OVFDID SET FDID = FDID WHERE USERID = %1").arg(id));
    }
    QString nameAfter;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, account);
        fx->answers.clear();
        fx->answers.queue(QMessageBox::StandardButton(answer));
        ModalDriver::click(w, QStringLiteral("bbDelete"));
        // Read before Cancel: the name box must be empty after a deletion and must still show the
        // account after a refusal or a No.
        nameAfter = SecurityFixture::edit(w, "edUserName")->text();
        SecurityFixture::closeWith(w, "bbCancel");
    });
    // Releases the lock as soon as the window is done, before the tables are read again and the
    // fixture goes away.
    if (other)
        other->rollback();
    QCOMPARE(fx->messages(), messages);
    // In the locked row this shows that a deletion stopped at one table leaves the other three
    // whole as well.
    QCOMPARE(rows(), deleted ? QStringList() : before);
    QCOMPARE(nameAfter, deleted ? QString() : account);
}

void SecurityAdministrationTest::administratorAccountWarnsFirst_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<QStringList>("messages");
    const QString warning = QStringLiteral(
        "This is the ADMINISTRATOR Account\r\nAre you sure that you want to change it?");
    // After No the department picker must not open, so no handler is registered for it.
    QTest::newRow("No ends there")
        << "ADMINISTRATOR" << int(QMessageBox::No) << false << QStringList{warning};
    QTest::newRow("Yes goes on") << "ADMINISTRATOR" << int(QMessageBox::Yes) << true
                                 << QStringList{warning};
    // The queued No would stop the picker if the question came; the picker opens and no message
    // appears, so it was not asked.
    QTest::newRow("another account is not asked about")
        << "JDOE" << int(QMessageBox::No) << true << QStringList{};
}

void SecurityAdministrationTest::administratorAccountWarnsFirst()
{
    QFETCH(QString, account);
    QFETCH(int, answer);
    QFETCH(bool, picker);
    QFETCH(QStringList, messages);
    fx->addAccount({account, QStringLiteral("pw-1"), 2, {QStringLiteral("A")}, {0}});
    bool pickerShown = false;
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, account);
        fx->answers.clear();
        fx->answers.queue(QMessageBox::StandardButton(answer));
        // Registered only when the picker is expected. Left without a picker, the handler would
        // stay pending and the wait in cleanup would fail.
        if (picker)
            ModalDriver::onNextModal([&](QWidget* dialog) {
                pickerShown = true;
                SecurityFixture::closeWith(dialog, "bbCancel");
            });
        ModalDriver::click(w, QStringLiteral("btnSelectFDIDs"));
        // Asked once for the account shown.
        if (picker && answer == int(QMessageBox::Yes)) {
            // The first handler must be finished before another is registered for the second
            // click.
            QTRY_VERIFY(!ModalDriver::pending());
            ModalDriver::onNextModal(
                [](QWidget* dialog) { SecurityFixture::closeWith(dialog, "bbCancel"); });
            // No second answer is queued, and the warning must still appear just once in the
            // messages compared below.
            ModalDriver::click(w, QStringLiteral("btnSelectFDIDs"));
        }
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QCOMPARE(pickerShown, picker);
    QCOMPARE(fx->messages(), messages);
}

void SecurityAdministrationTest::plainUserSeesOnlyCancel()
{
    fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0, 2}});
    QStringList visible;
    QStringList enabled;
    fx->run(QStringLiteral("JDOE"), QStringLiteral("jd-pass"), QStringLiteral("A"),
            [&](QWidget* w) {
                for (const char* name :
                     {"bbOK", "bbCancel", "bbInsert", "bbDelete", "bbFind", "bbApply"})
                    if (SecurityFixture::button(w, name)->isVisibleTo(w))
                        visible << QString::fromLatin1(name);
                // Goes through all children instead of a fixed list, so an edit box or button
                // added later is covered too. Check boxes and radio buttons count as
                // QAbstractButton.
                const QList<QWidget*> controls = w->findChildren<QWidget*>();
                for (QWidget* c : controls)
                    if ((qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c)) &&
                        c->isEnabled() && c->isVisibleTo(w))
                        enabled << c->objectName();
                SecurityFixture::closeWith(w, "bbCancel");
            });
    QCOMPARE(visible, QStringList{QStringLiteral("bbCancel")});
    // Holds for the user's own account, which the window opens with: he can look at it and close
    // it, but change nothing.
    QCOMPARE(enabled, QStringList{QStringLiteral("bbCancel")});
}

void SecurityAdministrationTest::editWithoutPasswordKeepsTheHash()
{
    const int jdoe = fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0}});
    const QString sql = QStringLiteral("SELECT PWORD FROM OVUSERS WHERE USERID = %1").arg(jdoe);
    // The hash is kept as stored text. Saving the same password anew would normally give another
    // text because of the salt, so equality shows that the column was left alone.
    const QString hash = fx->tdb().scalar(sql).toString();
    QString passwordShown = QStringLiteral("unread");
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        // The box stays empty for an existing account, so an empty box on saving has to mean that
        // the password is unchanged. For a new account the same empty box is refused.
        passwordShown = SecurityFixture::edit(w, "edPassword")->text();
        ModalDriver::type(w, QStringLiteral("edFirstName"), QStringLiteral("john"));
        SecurityFixture::closeWith(w, "bbOK");
    });
    QCOMPARE(passwordShown, QString());
    QCOMPARE(fx->tdb().scalar(sql).toString(), hash);
    // The first name was typed as "john" and is stored in capitals. It also shows that the save
    // took place, so the unchanged hash is not just the result of nothing being written.
    QCOMPARE(fx->rowsOf(QStringLiteral("OVUSERS"), jdoe, QStringLiteral("FIRST_NAME")),
             QStringList{QStringLiteral("JOHN")});
}

void SecurityAdministrationTest::applyKeepsTheAccountInEdit()
{
    const int jdoe = fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0}});
    fx->run(chief, chiefPassword, QStringLiteral("A"), [&](QWidget* w) {
        SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
        ModalDriver::type(w, QStringLiteral("edFirstName"), QStringLiteral("JOHN"));
        // Stores the first name while the window stays open. The last name typed next has to reach
        // the same account, so Apply must not end the editing of JDOE.
        ModalDriver::click(w, QStringLiteral("bbApply"));
        ModalDriver::type(w, QStringLiteral("edLastName"), QStringLiteral("DOE"));
        SecurityFixture::closeWith(w, "bbOK");
    });
    QCOMPARE(fx->messages(), QStringList());
    // One row with both names: the first came with Apply, the second with OK.
    QCOMPARE(fx->rowsOf(QStringLiteral("OVUSERS"), jdoe, QStringLiteral("FIRST_NAME, LAST_NAME")),
             QStringList{QStringLiteral("JOHN|DOE")});
}

void SecurityAdministrationTest::ownPasswordChangeKeepsTheWindowReachable()
{
    // Through the main window's command, as the program runs it: the login's kept password
    // follows the change.
    TdmMain& main = fx->main();
    // The command is run without the main program, so the global pointer is set here to the
    // fixture's data module.
    dmMain = &main;
    // Filled in by hand as a login would leave them; the command takes the identity of the user
    // from these fields.
    main.LoginDlg1.FDID = QStringLiteral("A");
    main.LoginDlg1.LoginName = chief;
    main.LoginDlg1.Password = chiefPassword;
    const int chiefId = fx->userId(chief);
    const CommandTable table = MainCommands();
    const Command* security = table.find(QStringLiteral("aiSecurity"));
    QVERIFY(security);
    // The window opens on the chief's own account, so the new password is typed without a search
    // for the account first.
    ModalDriver::onNextModal([](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("new-chief"));
        ModalDriver::type(w, QStringLiteral("edReEnter"), QStringLiteral("new-chief"));
        SecurityFixture::closeWith(w, "bbOK");
    });
    // Returns after the window has closed, so the password kept by the login can be compared right
    // away.
    CommandTable::run(*security, chiefId, nullptr);
    QTRY_VERIFY(!ModalDriver::pending());
    // If the old password stayed here, the next run of the command would present one that no
    // longer matches the stored hash.
    QCOMPARE(main.LoginDlg1.Password, QStringLiteral("new-chief"));
    bool reopened = false;
    // The second run is the real proof: the handler is called only if the window opens again with
    // the password kept by the login.
    ModalDriver::onNextModal([&](QWidget* w) {
        reopened = true;
        SecurityFixture::closeWith(w, "bbCancel");
    });
    CommandTable::run(*security, chiefId, nullptr);
    // Taken back because the data module belongs to the fixture, which cleanup destroys.
    dmMain = nullptr;
    QVERIFY(reopened);
    QCOMPARE(fx->messages(), QStringList());
}

void SecurityAdministrationTest::rightsAboveOwnAreRefused_data()
{
    QTest::addColumn<QString>("target"); // the account worked on; empty for a new one
    QTest::addColumn<QString>("rights"); // the radio button chosen; empty leaves them
    QTest::addColumn<QStringList>("fdids");
    QTest::addColumn<QString>("message");

    const QString systemRights = QStringLiteral(
        "You cannot grant the rights \"System Administrator\": they are above your own.");
    QTest::newRow("new System Administrator")
        << ""
        << "rbSystemAdministrator" << QStringList{"A"} << systemRights;
    // He already has level 1, and raising his own account is refused with the same message as
    // granting the rights to another.
    QTest::newRow("himself System Administrator")
        << "CAPTAIN"
        << "rbSystemAdministrator" << QStringList{"A"} << systemRights;
    // The rights chosen are below his own, so only department B, which CAPTAIN does not have, can
    // cause the refusal.
    QTest::newRow("a department he cannot log into")
        << ""
        << "rbUser" << QStringList{"A", "B"}
        << "You cannot grant the FDID B: you cannot log into it yourself.";
    // Find does not list the System Administrator to him: the account found instead is one
    // he may act on, and B is not his to give it.
    QTest::newRow("the System Administrator's account")
        << "CHIEF"
        << "" << QStringList{"A", "B"}
        << "You cannot grant the FDID B: you cannot log into it yourself.";
    // The one row that must succeed: level 1 and department A are just what CAPTAIN holds, which
    // shows that the limit includes his own level.
    QTest::newRow("his own level and department") << ""
                                                  << "rbFDIDLevel" << QStringList{"A"} << "";
}

void SecurityAdministrationTest::rightsAboveOwnAreRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, rights);
    QFETCH(QStringList, fdids);
    QFETCH(QString, message);
    // Level 1 with department A alone; the rows above measure what he may grant against these two.
    fx->addAccount(
        {QStringLiteral("CAPTAIN"), QStringLiteral("cap-1"), 1, {QStringLiteral("A")}, {0, 2}});
    // Covers all accounts and not only the target, so a RECRUIT stored in spite of the refusal
    // would show as well as changed rights or departments.
    const QString sql = QStringLiteral("SELECT U.USERNAME, U.ADMINLEVEL, F.FDID FROM OVUSERS U "
                                       "JOIN OVFDID F ON F.USERID = U.USERID ORDER BY 1, 3");
    const QStringList before = test::rowsAsText(fx->tdb().db(), sql);
    bool closed = false;
    fx->run(QStringLiteral("CAPTAIN"), QStringLiteral("cap-1"), QStringLiteral("A"),
            [&](QWidget* w) {
                if (target.isEmpty()) {
                    ModalDriver::click(w, QStringLiteral("bbInsert"));
                    ModalDriver::type(w, QStringLiteral("edUserName"), QStringLiteral("RECRUIT"));
                    ModalDriver::type(w, QStringLiteral("edPassword"), QStringLiteral("r-1"));
                    // For CAPTAIN himself nothing has to be found, as the window opens on the
                    // login's own account.
                    ModalDriver::type(w, QStringLiteral("edReEnter"), QStringLiteral("r-1"));
                } else if (target != QLatin1String("CAPTAIN")) {
                    SecurityFixture::findAccount(w, target);
                }
                // An empty name leaves the rights as they are, so in that row only the departments
                // can cause the refusal.
                if (!rights.isEmpty())
                    qobject_cast<QRadioButton*>(ModalDriver::child(w, rights))->setChecked(true);
                SecurityFixture::chooseFDIDs(w, fdids);
                closed = SecurityFixture::closeWith(w, "bbOK");
            });
    QCOMPARE(fx->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refusal keeps the window open, and without one OK closes it.
    QCOMPARE(closed, message.isEmpty());
    // After a refusal the whole listing must be as before; in the accepted row the new account
    // must carry level 1.
    if (!message.isEmpty())
        QCOMPARE(test::rowsAsText(fx->tdb().db(), sql), before);
    else
        QCOMPARE(fx->rowsOf(QStringLiteral("OVUSERS"), fx->userId(QStringLiteral("RECRUIT")),
                            QStringLiteral("ADMINLEVEL")),
                 QStringList{QStringLiteral("1")});
}

void SecurityAdministrationTest::invalidLoginShowsNothing_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("fdid");
    // The account and department are valid, so only the password can stop the window.
    QTest::newRow("wrong password") << "CHIEF"
                                    << "chief-8"
                                    << "A";
    // The password is right, but NOMODS has only department A.
    QTest::newRow("department without him") << "NOMODS"
                                            << "nm-1"
                                            << "B";
    // Password and department are both right here; the account simply holds no module, and that
    // alone keeps the window from opening.
    QTest::newRow("no module") << "NOMODS"
                               << "nm-1"
                               << "A";
}

void SecurityAdministrationTest::invalidLoginShowsNothing()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, fdid);
    // Given level 1, so a lack of administrator rights is not what keeps the window shut.
    fx->addAccount(
        {QStringLiteral("NOMODS"), QStringLiteral("nm-1"), 1, {QStringLiteral("A")}, {}});
    // run tells whether the window was shown. The empty callback suffices because there must be no
    // window to work.
    QVERIFY(!fx->run(user, password, fdid, {}));
    // The refusal is silent: no message is shown for any of the three cases.
    QCOMPARE(fx->messages(), QStringList());
}

FIRE_TEST_MAIN(SecurityAdministrationTest)
#include "tst_securityadministration.moc"
