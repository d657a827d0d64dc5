// Escape from "Edit Account Information": names typed over an account, or into a new one, and
// rights, modules or departments chosen for it, used to close without a question (the boxes
// were filled by hand, outside the binder).
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/core/security/SecurityFixture.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::SecurityFixture;

// Presses Escape in the account window after different changes and checks whether the discard
// question comes and whether the window stays. Both tests take their case from the matching _data
// function, store an account JDOE and work the window in the callback handed to fx->run, logged in
// as the chief. The callback records what it sees in locals, and the comparisons follow once run
// has returned and the window is gone. The guard is installed once for the class, while the
// fixture is built anew for every data row, so accounts stored for one row do not reach the next.
class AccountEscapeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DiscardGuard::install(); }
    void init() { fx = std::make_unique<SecurityFixture>(); }
    void cleanup()
    {
        // Waits in the event loop until no modal action is outstanding, since such an action may
        // still refer to the fixture destroyed on the next line. On a timeout the macro returns
        // from cleanup, and the next init replaces the fixture instead.
        QTRY_VERIFY(!ModalDriver::pending());
        fx.reset();
    }

    void escapeAsksOverTypedNames_data();
    void escapeAsksOverTypedNames();
    void escapeAsksOverAChosenRightModuleOrDepartment_data();
    void escapeAsksOverAChosenRightModuleOrDepartment();

private:
    std::unique_ptr<SecurityFixture> fx;
};

void AccountEscapeTest::escapeAsksOverTypedNames_data()
{
    QTest::addColumn<QString>("button"); // pressed first: Find (JDOE), Insert or none
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<bool>("applied");  // Apply pressed after typing
    QTest::addColumn<bool>("asks");

    // The box is named although nothing is typed, because the test reads its text back in every
    // row.
    QTest::newRow("own account, nothing typed") << ""
                                                << "edFirstName"
                                                << "" << false << false;
    QTest::newRow("own account, a first name typed") << ""
                                                     << "edFirstName"
                                                     << "JOHN" << false << true;
    QTest::newRow("found account, a last name typed") << "bbFind"
                                                      << "edLastName"
                                                      << "DOE" << false << true;
    QTest::newRow("found account, a middle initial typed") << "bbFind"
                                                           << "edMI"
                                                           << "Q" << false << true;
    // The text still stands in the box after Apply, but it is stored by then, so Escape has
    // nothing to ask about.
    QTest::newRow("found account, typed and applied") << "bbFind"
                                                      << "edLastName"
                                                      << "DOE" << true << false;
    QTest::newRow("new account, nothing typed") << "bbInsert"
                                                << "edUserName"
                                                << "" << false << false;
    QTest::newRow("new account, a user name typed") << "bbInsert"
                                                    << "edUserName"
                                                    << "NEWBIE" << false << true;
}

void AccountEscapeTest::escapeAsksOverTypedNames()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, applied);
    QFETCH(bool, asks);
    // Stored in every row, though only the bbFind rows go to it; with no button pressed the window
    // stays on the login's own account.
    fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0}});
    QStringList asked;
    bool keptOpen = false;
    QString kept;
    fx->run(SecurityFixture::chief, SecurityFixture::chiefPassword, QStringLiteral("A"),
            [&](QWidget* w) {
                // Find needs the name to look for and so goes through the helper; the other button
                // names are clicked as they stand.
                if (button == QLatin1String("bbFind"))
                    SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
                else if (!button.isEmpty())
                    ModalDriver::click(w, button);
                if (!typed.isEmpty())
                    ModalDriver::type(w, box, typed);
                if (applied)
                    ModalDriver::click(w, QStringLiteral("bbApply"));
                asked = test::escapeAnswering(w, fx->answers);
                // Read before bbCancel below, which would close the window in either case and hide
                // the difference.
                keptOpen = w->isVisible();
                kept = SecurityFixture::edit(w, box.toLatin1().constData())->text();
                // Only a window that Escape left open needs closing here.
                if (keptOpen)
                    SecurityFixture::closeWith(w, "bbCancel");
            });
    // Comparing whole lists also catches a question asked twice, or a different message.
    QCOMPARE(asked, asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    // No keeps the window with the text.
    QCOMPARE(keptOpen, asks);
    // With asks false the window has closed, and the text left in its box no longer matters.
    if (asks)
        QCOMPARE(kept, typed);
}

void AccountEscapeTest::escapeAsksOverAChosenRightModuleOrDepartment_data()
{
    QTest::addColumn<QStringList>("clicks"); // buttons and boxes clicked after Find (JDOE)
    QTest::addColumn<QStringList>("fdids");  // chosen in "Select FDID"; none: not opened
    QTest::addColumn<bool>("asks");

    QTest::newRow("nothing chosen") << QStringList{} << QStringList{} << false;
    QTest::newRow("FDID Level chosen") << QStringList{"rbFDIDLevel"} << QStringList{} << true;
    // JDOE is stored with level 0, so going back to rbUser restores the stored rights. A change
    // that was undone must count as no change, not as a touched button.
    QTest::newRow("FDID Level chosen, then User again")
        << QStringList{"rbFDIDLevel", "rbUser"} << QStringList{} << false;
    QTest::newRow("a module ticked") << QStringList{"cbModule3"} << QStringList{} << true;
    QTest::newRow("a module ticked and applied")
        << QStringList{"cbModule3", "bbApply"} << QStringList{} << false;
    QTest::newRow("a department added") << QStringList{} << QStringList{"A", "B"} << true;
    // JDOE's only department is A: confirming {A} in the picker leaves the list as stored, while
    // {A, B} in the row above adds one.
    QTest::newRow("the same department chosen") << QStringList{} << QStringList{"A"} << false;
}

void AccountEscapeTest::escapeAsksOverAChosenRightModuleOrDepartment()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, fdids);
    QFETCH(bool, asks);
    fx->addAccount(
        {QStringLiteral("JDOE"), QStringLiteral("jd-pass"), 0, {QStringLiteral("A")}, {0}});
    QStringList asked;
    bool keptOpen = false;
    fx->run(SecurityFixture::chief, SecurityFixture::chiefPassword, QStringLiteral("A"),
            [&](QWidget* w) {
                SecurityFixture::findAccount(w, QStringLiteral("JDOE"));
                // Clicked in list order, which the rows rely on: "rbFDIDLevel" then "rbUser" ends
                // on User, and "bbApply" has to follow the tick it stores.
                for (const QString& name : clicks)
                    ModalDriver::click(w, name);
                // An empty list means the picker is not opened at all; it does not mean choosing
                // no department.
                if (!fdids.isEmpty())
                    SecurityFixture::chooseFDIDs(w, fdids);
                asked = test::escapeAnswering(w, fx->answers);
                keptOpen = w->isVisible();
                if (keptOpen)
                    SecurityFixture::closeWith(w, "bbCancel");
            });
    QCOMPARE(asked, asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    // Staying open and being asked go together: a question answered with No keeps the window, and
    // without a question Escape closes it.
    QCOMPARE(keptOpen, asks);
}

FIRE_TEST_MAIN(AccountEscapeTest)
#include "tst_accountescape.moc"
