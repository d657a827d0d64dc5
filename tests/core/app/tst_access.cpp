// The access check: permissions read from OVITEMS at every call, item passwords compared by
// hash, the two denial texts, database errors reaching the caller, and the first
// administrator of a new installation reaching every catalogue item.
#include "core/app/Access.h"
#include "core/app/TFirePasswordDlg.h"
#include "db/FirstAdministrator.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QQueue>
#include <QTest>
#include <QTimer>

using namespace fire;
using fire::test::TestAccess;

namespace {

// The two denial texts differ in more than their message kind: this one has one space after
// "Denied." and breaks with "\r\n", the other has two spaces, one more before the break, and
// "\n\r". The tests compare them exactly, so neither can replace the other.
const QString deniedWarning = QStringLiteral(
    "Access to this Item is Denied. Please contact\r\nyour System Administrator for Access.");
const QString deniedInformation = QStringLiteral(
    "Access to this Item is Denied.  Please contact \n\ryour System Administrator for Access.");

// Answers the item-password prompts in order, typing and pressing a button as a user would.
// A prompt nobody expected is cancelled and counted, so a faulty check cannot hang the test.
class PasswordPrompts : public QObject {
public:
    // The prompt is created inside CheckAccess, out of the test's reach, so the filter sits on the
    // application, where it sees the events of every object in the main thread.
    PasswordPrompts() { qApp->installEventFilter(this); }
    ~PasswordPrompts() override { qApp->removeEventFilter(this); }

    // Queues the reply to one prompt. It must be called before the check that asks, since
    // CheckAccess returns only after its prompt has been dealt with.
    void answer(const QString& typed, bool pressOk = true) { answers_.enqueue({typed, pressOk}); }
    int shown() const { return shown_; }
    int unexpected() const { return unexpected_; }

protected:
    // Recognises a password prompt by its Show event, takes the next queued reply and schedules
    // the typing and the button press. It returns false throughout, so the dialog still receives
    // its events and appears normally.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<TFirePasswordDlg*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        ++shown_;
        // The starting value is the reply for an unexpected prompt: nothing typed and Cancel
        // pressed.
        Answer reply{QString(), false};
        if (answers_.isEmpty())
            ++unexpected_;
        else
            reply = answers_.dequeue();
        // The Show event arrives while the dialog is still being opened, so the reply waits for
        // the next turn of the event loop. The reply is captured by value because the local is
        // gone by then, and naming the dialog as context drops the call if the dialog is destroyed
        // first.
        QTimer::singleShot(0, dialog, [dialog, reply]() {
            test::ModalDriver::type(dialog, QStringLiteral("Password"), reply.typed);
            test::ModalDriver::click(dialog, reply.pressOk ? QStringLiteral("bbOK")
                                                           : QStringLiteral("bbCancel"));
        });
        return false;
    }

private:
    struct Answer {
        QString typed;
        bool pressOk;
    };
    QQueue<Answer> answers_;
    int shown_ = 0;
    int unexpected_ = 0;
};

// Runs the access check from an event handler, as a button of the main window does.
class GuardedAction : public QObject {
public:
    static constexpr QEvent::Type eventType = QEvent::User;
    // An error thrown by CheckAccess leaves this handler before the counter is raised, so opened
    // counts granted checks only. Events of other types go to the base class.
    bool event(QEvent* event) override
    {
        if (event->type() != eventType)
            return QObject::event(event);
        if (CheckAccess(1, 2, 3))
            ++opened;
        return true;
    }
    int opened = 0;
};

} // namespace

class AccessTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and also before each data row, so every row starts the
    // fixture again.
    void init();
    void cleanup();

    void checkAccess_data();
    void checkAccess();
    void onlyTheUsersOwnItemCounts_data();
    void onlyTheUsersOwnItemCounts();
    void twoPasswordItemsInARow_data();
    void twoPasswordItemsInARow();
    void everyCallReadsTheTableAgain();
    void checkAccessWithMessageWarnsOnDenial_data();
    void checkAccessWithMessageWarnsOnDenial();
    void showAccessDeniedText();
    void databaseErrorReachesTheCaller();
    void firstAdministratorReachesEveryCatalogueItem();

private:
    test::WindowTestFixture fixture;
};

void AccessTest::init()
{
    fixture.start();
}

void AccessTest::cleanup()
{
    fixture.stop();
}

// Each row gives the stored permission, the user's reply and the outcome. Access 1 opens, 2 asks
// for the password, and 3, an unknown value or no value denies. The typed and pressOk columns
// matter only where prompted is true.
void AccessTest::checkAccess_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QVariant>("access");
    QTest::addColumn<QVariant>("pword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("prompted");

    const QVariant none;
    const QVariant engine7 = PasswordHash::hash(QStringLiteral("engine7"));
    // An empty password that was set is stored as a hash, so it still asks and opens on an empty
    // box. That differs from no stored password, which is denied without asking.
    const QVariant emptyPassword = PasswordHash::hash(QString());

    // clang-format off
    QTest::newRow("no row")                   << false << none   << none << "" << true << false << false;
    QTest::newRow("enabled")                  << true  << QVariant(1) << none << "" << true << true << false;
    QTest::newRow("password, right")          << true  << QVariant(2) << engine7 << "engine7" << true  << true  << true;
    QTest::newRow("password, wrong")          << true  << QVariant(2) << engine7 << "engine8" << true  << false << true;
    QTest::newRow("password, letter case")    << true  << QVariant(2) << engine7 << "Engine7" << true  << false << true;
    QTest::newRow("password, empty box")      << true  << QVariant(2) << engine7 << ""        << true  << false << true;
    // The right password is typed but Cancel is pressed, so the button decides and not the text.
    QTest::newRow("password, cancelled")      << true  << QVariant(2) << engine7 << "engine7" << false << false << true;
    QTest::newRow("empty password, empty box")  << true << QVariant(2) << emptyPassword << ""  << true << true  << true;
    QTest::newRow("empty password, text typed") << true << QVariant(2) << emptyPassword << "x" << true << false << true;
    // None stored used to open with an empty password; now it is denied without a prompt.
    QTest::newRow("none stored")              << true  << QVariant(2) << none << ""        << true << false << false;
    QTest::newRow("empty text stored")        << true  << QVariant(2) << QVariant("") << "" << true << false << false;
    // A password is only ever compared by its hash.
    QTest::newRow("plain text stored")        << true  << QVariant(2) << QVariant("engine7") << "engine7" << true << false << true;
    QTest::newRow("disabled")                 << true  << QVariant(3) << none << "" << true << false << false;
    QTest::newRow("unknown value 0")          << true  << QVariant(0) << none << "" << true << false << false;
    // A usable hash is stored here, yet no prompt may appear: the password counts only when the
    // access value is 2.
    QTest::newRow("unknown value 4")          << true  << QVariant(4) << engine7 << "" << true << false << false;
    QTest::newRow("access not set")           << true  << none << none << "" << true << false << false;
    // clang-format on
}

void AccessTest::checkAccess()
{
    QFETCH(bool, hasRow);
    QFETCH(QVariant, access);
    QFETCH(QVariant, pword);
    QFETCH(QString, typed);
    QFETCH(bool, pressOk);
    QFETCH(bool, allowed);
    QFETCH(bool, prompted);
    if (hasRow)
        TestAccess::grant(1, 2, 3, access, pword);
    PasswordPrompts prompts;
    // A reply is queued only where a prompt is expected. In the other rows a prompt would be
    // cancelled and would show up in both counts below.
    if (prompted)
        prompts.answer(typed, pressOk);

    QCOMPARE(CheckAccess(1, 2, 3), allowed);
    QCOMPARE(prompts.shown(), prompted ? 1 : 0);
    QCOMPARE(prompts.unexpected(), 0);
    // The check itself speaks only of a password never set; the caller shows the denial.
    QStringList shown = fixture.texts();
    // Picks out the rows with access 2 and a null or empty stored password. The "plain text
    // stored" row is not among them: its value is not empty, so it prompts and then fails the
    // comparison.
    const bool unset = access == QVariant(2) && pword.toString().isEmpty();
    QCOMPARE(shown, unset ? QStringList{ItemPasswordNotSet} : QStringList());
    // The comparison above uses the constant on both sides and would accept any wording; this one
    // pins the wording itself.
    if (unset)
        QCOMPARE(ItemPasswordNotSet, QStringLiteral("No Password has been set for this Item. "
                                                    "Please ask\r\nyour System Administrator "
                                                    "to set one."));
}

// Each denied row changes the user, the module or the item of the one enabled entry, user 1,
// module 2, item 3; the last row exchanges module and item.
void AccessTest::onlyTheUsersOwnItemCounts_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<int>("moduleId");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("own item") << 1 << 2 << 3 << true;
    QTest::newRow("another user") << 2 << 2 << 3 << false;
    QTest::newRow("another module") << 1 << 3 << 3 << false;
    QTest::newRow("another item") << 1 << 2 << 13 << false;
    QTest::newRow("module and item swapped") << 1 << 3 << 2 << false;
}

void AccessTest::onlyTheUsersOwnItemCounts()
{
    QFETCH(int, userId);
    QFETCH(int, moduleId);
    QFETCH(int, itemId);
    QFETCH(bool, allowed);
    // Only the first entry is enabled. The entries for user 2 and for item 13 are disabled, so a
    // lookup that ignored the user or the item could pick up the wrong row. The rows asking for
    // module 3 have no entry at all.
    TestAccess::grant(1, 2, 3, 1);
    TestAccess::grant(2, 2, 3, 3);
    TestAccess::grant(1, 2, 13, 3);
    QCOMPARE(CheckAccess(userId, moduleId, itemId), allowed);
}

void AccessTest::twoPasswordItemsInARow_data()
{
    QTest::addColumn<QStringList>("answers"); // typed texts; "<cancel>" presses Cancel
    QTest::addColumn<bool>("allowed");

    QTest::newRow("both right") << QStringList{"codes", "maint"} << true;
    // This is the second item's password given at the first prompt: each item accepts only its
    // own.
    QTest::newRow("first wrong") << QStringList{"maint"} << false;
    QTest::newRow("first cancelled") << QStringList{"<cancel>"} << false;
    QTest::newRow("second wrong") << QStringList{"codes", "codes"} << false;
    QTest::newRow("second cancelled") << QStringList{"codes", "<cancel>"} << false;
}

void AccessTest::twoPasswordItemsInARow()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, allowed);
    // The code maintenance window needs both items, each behind its own password.
    TestAccess::grant(1, 2, 3, 2, PasswordHash::hash(QStringLiteral("codes")));
    TestAccess::grant(1, 2, 13, 2, PasswordHash::hash(QStringLiteral("maint")));
    PasswordPrompts prompts;
    for (const QString& typed : answers) {
        const bool cancel = typed == QLatin1String("<cancel>");
        // Cancelling is sent as an empty text with pressOk false, so the marker itself is never
        // typed into the box.
        prompts.answer(cancel ? QString() : typed, !cancel);
    }

    // The && stops at the first denial, so the second prompt appears only after the first password
    // was right. That is why the prompts must equal the answers: one for "maint" alone, two for
    // "codes" followed by "codes".
    QCOMPARE(CheckAccess(1, 2, 3) && CheckAccess(1, 2, 13), allowed);
    QCOMPARE(prompts.shown(), answers.size());
    QCOMPARE(prompts.unexpected(), 0);
}

void AccessTest::everyCallReadsTheTableAgain()
{
    TestAccess::grant(1, 0, 12, 1);
    QVERIFY(CheckAccess(1, 0, 12));
    // The table is changed directly, without telling the access check. The same call turning from
    // true to false shows that the first answer was not kept.
    fixture.tdb->exec(QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 3 WHERE ITEMID = 12"));
    QVERIFY(!CheckAccess(1, 0, 12));

    // A password item asks at every use.
    fixture.tdb->exec(
        QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 2, PWORD = '%1' WHERE ITEMID = 12")
            .arg(PasswordHash::hash(QStringLiteral("engine7"))));
    PasswordPrompts prompts;
    // One reply for each of the two calls below. If the first success were remembered, the second
    // call would not ask and the count would be 1 instead of 2.
    prompts.answer(QStringLiteral("engine7"));
    prompts.answer(QStringLiteral("engine7"));
    QVERIFY(CheckAccess(1, 0, 12));
    QVERIFY(CheckAccess(1, 0, 12));
    QCOMPARE(prompts.shown(), 2);
}

void AccessTest::checkAccessWithMessageWarnsOnDenial_data()
{
    QTest::addColumn<QVariant>("access");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("allowed");

    // An invalid QVariant stands for no entry at all, since the test then skips the grant.
    QTest::newRow("no row") << QVariant() << QString() << false;
    QTest::newRow("enabled") << QVariant(1) << QString() << true;
    QTest::newRow("password, right") << QVariant(2) << "hose" << true;
    QTest::newRow("password, wrong") << QVariant(2) << "nozzle" << false;
    QTest::newRow("disabled") << QVariant(3) << QString() << false;
}

void AccessTest::checkAccessWithMessageWarnsOnDenial()
{
    QFETCH(QVariant, access);
    QFETCH(QString, typed);
    QFETCH(bool, allowed);
    // The hash of "hose" is stored with every access value, including enabled and disabled, but a
    // reply is queued only for value 2, the only one that should ask.
    if (access.isValid())
        TestAccess::grant(1, 7, 3, access, PasswordHash::hash(QStringLiteral("hose")));
    PasswordPrompts prompts;
    if (access == QVariant(2))
        prompts.answer(typed);

    QCOMPARE(CheckAccessWithMessage(1, 7, 3), allowed);
    if (allowed) {
        QVERIFY(fixture.answers->shown().isEmpty());
        return;
    }
    // Exactly one box: a wrong password must not bring a message of its own besides the denial.
    QCOMPARE(fixture.answers->shown().size(), 1);
    const MessageRequest& box = fixture.answers->shown().first();
    QCOMPARE(box.kind, MessageKind::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.text, deniedWarning);
}

void AccessTest::showAccessDeniedText()
{
    // Called without any check before it, this gives the second denial text, as an information box
    // and not a warning.
    ShowAccessDenied();
    QCOMPARE(fixture.answers->shown().size(), 1);
    const MessageRequest& box = fixture.answers->shown().first();
    QCOMPARE(box.kind, MessageKind::Information);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.text, deniedInformation);
}

void AccessTest::databaseErrorReachesTheCaller()
{
    // This entry would allow the access, so what follows can only come from the missing table and
    // not from a missing permission.
    TestAccess::grant(1, 2, 3, 1);
    // The catalogue procedure writes OVITEMS, so it goes first.
    fixture.tdb->exec(QStringLiteral("DROP PROCEDURE ADD_MODULE_ITEM"));
    fixture.tdb->exec(QStringLiteral("DROP TABLE OVITEMS"));

    // Declared outside the try block because the error box at the end is compared with this same
    // text.
    QString text;
    try {
        CheckAccess(1, 2, 3);
        QFAIL("no error from a missing OVITEMS");
    } catch (const DatabaseError& e) {
        text = e.message();
    }
    QVERIFY2(text.contains(QLatin1String("OVITEMS")), qPrintable(text));
    // The variant that shows the denial must also let the error through; otherwise a broken
    // database would look like a missing permission.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, CheckAccessWithMessage(1, 2, 3));
    QVERIFY(fixture.answers->shown().isEmpty()); // no denial warning for a failure

    // From a user's action the error box shows the server's text and nothing opens.
    GuardedAction action;
    QEvent event(GuardedAction::eventType);
    // sendEvent delivers the event before it returns, so the box has already been recorded when
    // the next lines look. One box in total also shows that the two direct calls above displayed
    // nothing.
    QCoreApplication::sendEvent(&action, &event);
    QCOMPARE(action.opened, 0);
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Error);
    QCOMPARE(fixture.answers->shown().first().text, text);
}

void AccessTest::firstAdministratorReachesEveryCatalogueItem()
{
    // The catalogue: every module described, every item in a known module with a description.
    QCOMPARE(
        fixture.tdb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM MODULETABLE WHERE MODULEID BETWEEN 0 "
                                    "AND 7 AND TRIM(DESCRIPTION) <> ''"))
            .toInt(),
        8);
    // Counts the faulty items, so 0 is the good result. COALESCE is needed because a NULL
    // description compared with '' gives neither true nor false, and such an item would escape the
    // count.
    QCOMPARE(fixture.tdb
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMTABLE I WHERE COALESCE(TRIM("
                                         "I.DESCRIPTION), '') = '' OR NOT EXISTS (SELECT 1 FROM "
                                         "MODULETABLE M WHERE M.MODULEID = I.MODULEID)"))
                 .toInt(),
             0);

    FirstAdministrator admin;
    admin.fdid = QStringLiteral("12345");
    admin.departmentName = QStringLiteral("Midtown");
    admin.userName = QStringLiteral("chief");
    admin.password = QStringLiteral("first light");
    admin.write(fixture.tdb->db());
    // The name is given as "chief" but looked up as 'CHIEF', because the set-up stores it in
    // capitals. If no user were found, the id would convert to 0 and the checks below would fail.
    const int userId =
        fixture.tdb->scalar(QStringLiteral("SELECT USERID FROM OVUSERS WHERE USERNAME = 'CHIEF'"))
            .toInt();

    Query items(QStringLiteral("FIRE"),
                QStringLiteral("SELECT MODULEID, ITEMID FROM ITEMTABLE ORDER BY MODULEID, ITEMID"));
    items.open();
    // Without this, an empty catalogue would pass, as the loop would check nothing.
    QVERIFY(items.recordCount() > 0);
    // No replies are queued, so an item behind a password would be cancelled, denied and reported
    // by its module and item number.
    PasswordPrompts prompts;
    for (items.first(); !items.eof(); items.next()) {
        const int moduleId = items.fieldByName(QStringLiteral("MODULEID")).asInteger();
        const int itemId = items.fieldByName(QStringLiteral("ITEMID")).asInteger();
        QVERIFY2(CheckAccess(userId, moduleId, itemId),
                 qPrintable(QStringLiteral("(%1,%2)").arg(moduleId).arg(itemId)));
    }
    QCOMPARE(prompts.shown(), 0);
    // Every catalogue item was reached above, and an item without an entry is denied, so equal
    // counts mean one entry for each item and none left over.
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM OVITEMS")).toInt(),
             items.recordCount());
}

// Run under FireApplication because databaseErrorReachesTheCaller expects an error thrown in an
// event handler to end as an error box.
FIRE_TEST_APP_MAIN(FireApplication, AccessTest)

#include "tst_access.moc"
