// The "Rostering Method" window over a department's method: the daily start time shown and
// stored as "hh:mmAM" whatever the locale, the invalid-time refusal, OK's checks in their
// order (nothing written on a refusal), and the pattern window, which never deletes a pattern
// a department follows.
#include "core/app/TdmMain.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmRosterMethod.h"
#include "personnel/roster/TfmRosterShift.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/roster/RosterFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace fire;

namespace {

const QString fdid = QStringLiteral("12345");
// A department that gets a station but no method, for the tests that enter a new one.
const QString other = QStringLiteral("22222");

// Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
// sent by hand to make the window react as to a real choice. A text missing from the list fails
// the test and leaves this helper before anything is chosen.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

// Every test opens the window on a database made new by init, acts on its fields by object name,
// and compares the ROSTER_METHOD rows with what they were or should become. Both the boxes shown
// and the dialog result are checked, as a refusal has to leave the window open.
class RosterMethodTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedStartTimeIsShownAsTwelveHourText_data();
    void storedStartTimeIsShownAsTwelveHourText();
    void okStoresThePickedDayWithTheTypedTime_data();
    void okStoresThePickedDayWithTheTypedTime();
    void leavingTheTimeRefusesAnInvalidTime();
    void leavingTheDateMakesAnInvalidTimeMidnight();
    void cancelClosesOverARefusedTime();
    void okRefusesAnInvalidTime();
    void okRefusesAnIncompleteMethod_data();
    void okRefusesAnIncompleteMethod();
    void cancelWritesNothingAndFillsTheResults();
    void aPatternInUseIsNotDeleted();

private:
    std::unique_ptr<TfmRosterMethod> open(const QString& department);
    QStringList methods();

    test::WindowTestFixture rig;
    std::unique_ptr<test::RosterFixture> fixture;
    // Not owned here. init points it at the new module of each test, and it must not be used after
    // cleanup.
    TdmRosterMethod* dm = nullptr;
};

// Two patterns and both transfer reasons are there to choose from. Only 12345 has a method, on
// pattern 1, while 22222 starts with none.
void RosterMethodTest::init()
{
    rig.start();
    fixture = std::make_unique<test::RosterFixture>(*rig.tdb);
    fixture->addDepartment(fdid, {QStringLiteral("E1")});
    fixture->addDepartment(other, {QStringLiteral("E9")});
    fixture->addReasons();
    fixture->addPattern(1, QStringLiteral("Three platoon"), QStringLiteral("ABC"));
    fixture->addPattern(2, QStringLiteral("Two on two off"), QStringLiteral("AABB"));
    // An evening time, so that a display that lost the PM or showed 18:30 would be noticed.
    fixture->addMethod(fdid, 1, QDateTime(QDate(2026, 3, 2), QTime(18, 30)));
    dm = &rig.makeModule<TdmRosterMethod>();
}

void RosterMethodTest::cleanup()
{
    fixture.reset();
    rig.stop();
}

// The department is set before show, as the window has to know whose method it is opening.
std::unique_ptr<TfmRosterMethod> RosterMethodTest::open(const QString& department)
{
    auto window = std::make_unique<TfmRosterMethod>(*dm);
    window->FDID = department;
    window->show();
    return window;
}

// Reads the table straight from the database and not through the window's module, so an edit that
// was not yet written does not appear here.
QStringList RosterMethodTest::methods()
{
    return test::rowsAsText(rig.tdb->db(),
                            QStringLiteral("SELECT FDID, SHIFT_ID, SHIFT_START_DATE, "
                                           "DEF_DET_IN_CODE, DEF_DET_OUT_CODE FROM ROSTER_METHOD "
                                           "ORDER BY FDID"));
}

// Both languages expect the same text, "06:30PM", although German normally writes the time as
// 18:30.
void RosterMethodTest::storedStartTimeIsShownAsTwelveHourText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_US";
    QTest::newRow("German") << "de_DE";
}

void RosterMethodTest::storedStartTimeIsShownAsTwelveHourText()
{
    QFETCH(QString, locale);
    // A default QLocale is a copy of the one in force. It is put back as soon as the window is
    // open and before the first check, because a failing check returns at once and would leave the
    // changed locale to the tests after it.
    const QLocale previous;
    QLocale::setDefault(QLocale(locale));
    auto w = open(fdid);
    QLocale::setDefault(previous);
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("meStartTime"))->text(),
             QStringLiteral("06:30PM"));
    QCOMPARE(w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->date(), QDate(2026, 3, 2));
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cbShiftMethod"))->currentText(),
             QStringLiteral("Three platoon"));
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edShiftCodes"))->text(),
             QStringLiteral("ABC"));
    QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("edFDID"))->isEnabled());
}

// The stored text carries pattern 2, the picked day and the typed time in 24-hour form: 12:00AM
// becomes 00:00 and 06:30PM becomes 18:30.
void RosterMethodTest::okStoresThePickedDayWithTheTypedTime_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("midnight, existing method")
        << fdid << "12:00AM" << QStringLiteral("12345|2|2026-04-10T00:00:00.000Z|TI|TO");
    QTest::newRow("evening, existing method")
        << fdid << "06:30PM" << QStringLiteral("12345|2|2026-04-10T18:30:00.000Z|TI|TO");
    // The new method expects TO before TI, the reverse of the fixture's usual pair, so the codes
    // must come from what was chosen in the two boxes.
    QTest::newRow("morning, new method")
        << other << "07:00AM" << QStringLiteral("22222|2|2026-04-10T07:00:00.000Z|TO|TI");
}

void RosterMethodTest::okStoresThePickedDayWithTheTypedTime()
{
    QFETCH(QString, department);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto w = open(department);
    choose(w->findChild<QComboBox*>(QStringLiteral("cbShiftMethod")),
           QStringLiteral("Two on two off"));
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edShiftCodes"))->text(),
             QStringLiteral("AABB"));
    // An existing method already has both reasons and must keep them. A new one has to choose
    // them, and they are crossed over on purpose so that swapped columns would show.
    if (department == other) {
        choose(w->findChild<QComboBox*>(QStringLiteral("cbTransferIn")),
               QStringLiteral("Transfer out"));
        choose(w->findChild<QComboBox*>(QStringLiteral("cbTransferOut")),
               QStringLiteral("Transfer in"));
    }
    w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(QDate(2026, 4, 10));
    w->findChild<QLineEdit*>(QStringLiteral("meStartTime"))->setText(typed);
    w->findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    // Looks for the row among all methods, since in the run for 22222 the method of 12345 is in
    // the table too.
    QVERIFY(methods().contains(stored));
    // After OK the window's public fields hold the chosen values for its caller.
    QCOMPARE(w->FDID, department);
    QCOMPARE(w->ShiftDescription, QStringLiteral("Two on two off"));
    QCOMPARE(w->ShiftCodes, QStringLiteral("AABB"));
    QCOMPARE(w->StartDate, QDate(2026, 4, 10));
}

void RosterMethodTest::leavingTheTimeRefusesAnInvalidTime()
{
    // The exit handler is called directly, so the test does not depend on the window being active
    // or on focus events.
    auto w = open(fdid);
    auto* time = w->findChild<QLineEdit*>(QStringLiteral("meStartTime"));
    time->setText(QStringLiteral("25:00AM"));
    w->meStartTimeExit();
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList{QStringLiteral("You entered an invalid time")});
    // Kept as typed and selected for typing over: emptied, it was refused again at every
    // way out until a time was typed.
    QCOMPARE(time->text(), QStringLiteral("25:00AM"));
    QCOMPARE(time->selectedText(), QStringLiteral("25:00AM"));
    QCOMPARE(w->focusWidget(), time);
    rig.answers->clear();
    // A valid time afterwards has to pass without a box, so the refusal leaves nothing behind.
    time->setText(QStringLiteral("07:00AM"));
    w->meStartTimeExit();
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList());
}

// A click on Cancel leaves the refused time for Cancel, which closes the window.
void RosterMethodTest::cancelClosesOverARefusedTime()
{
    const QStringList before = methods();
    auto w = open(fdid);
    w->activateWindow();
    // Focus moves between fields only in the active window. Without the wait, the time field might
    // never lose focus and the case would not be tested.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto* time = w->findChild<QLineEdit*>(QStringLiteral("meStartTime"));
    time->setFocus(Qt::TabFocusReason);
    time->setText(QStringLiteral("25:00AM"));
    auto* cancel = w->findChild<QPushButton*>(QStringLiteral("bbCancel"));
    // The click is sent to the window at the button's position, so it takes the normal route and
    // focus leaves the time field on the press. Calling click() on the button would skip that
    // change of focus, which is the very thing tested here.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                      cancel->mapTo(w.get(), cancel->rect().center()));
    // Waits for the window to close, then expects no box at all, not even the refusal of 25:00AM.
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList());
    QCOMPARE(methods(), before);
}

// OK by its key, without leaving the time: it was stored as midnight.
void RosterMethodTest::okRefusesAnInvalidTime()
{
    const QStringList before = methods();
    auto w = open(fdid);
    w->findChild<QLineEdit*>(QStringLiteral("meStartTime"))->setText(QStringLiteral("25:00AM"));
    // click() does not move the focus, so the exit handler of the time field does not run and OK
    // has to check the time itself.
    w->findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList{QStringLiteral("You entered an invalid time")});
    QVERIFY(w->isVisible());
    QCOMPARE(methods(), before);
}

// Leaving the date repairs the time where leaving the time refuses it: an empty field becomes
// 12:00AM without a box, and a valid 06:30PM stays untouched.
void RosterMethodTest::leavingTheDateMakesAnInvalidTimeMidnight()
{
    auto w = open(fdid);
    auto* time = w->findChild<QLineEdit*>(QStringLiteral("meStartTime"));
    time->clear();
    w->dtpStartDateExit();
    QCOMPARE(time->text(), QStringLiteral("12:00AM"));
    time->setText(QStringLiteral("06:30PM"));
    w->dtpStartDateExit();
    QCOMPARE(time->text(), QStringLiteral("06:30PM"));
}

void RosterMethodTest::okRefusesAnIncompleteMethod_data()
{
    QTest::addColumn<bool>("reasons");
    QTest::addColumn<QString>("message");
    // Both things are missing here but only the transfer codes are named, which fixes the order of
    // the checks: reasons first, pattern second.
    QTest::newRow("no reasons, no pattern")
        << false << "You must enter valid Default Transfer Codes";
    QTest::newRow("reasons, no pattern") << true << "You must select a shift method";
}

// Uses the department without a method, so nothing is filled in beforehand. Date and time are left
// as the window sets them.
void RosterMethodTest::okRefusesAnIncompleteMethod()
{
    QFETCH(bool, reasons);
    QFETCH(QString, message);
    const QStringList before = methods();
    auto w = open(other);
    if (reasons) {
        choose(w->findChild<QComboBox*>(QStringLiteral("cbTransferIn")),
               QStringLiteral("Transfer in"));
        choose(w->findChild<QComboBox*>(QStringLiteral("cbTransferOut")),
               QStringLiteral("Transfer out"));
    }
    w->findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList{message});
    QVERIFY(w->isVisible());
    // The refused record stays open for editing, so the user can add what is missing and press OK
    // again.
    QVERIFY(dm->tqRosterMethod.isEditing());
    QCOMPARE(methods(), before);
}

// The results describe what the window showed at the end, not what is stored: ShiftCodes is the
// "AABB" just picked, though the stored method still follows pattern 1. A caller has to look at
// the dialog result before using them.
void RosterMethodTest::cancelWritesNothingAndFillsTheResults()
{
    const QStringList before = methods();
    auto w = open(fdid);
    choose(w->findChild<QComboBox*>(QStringLiteral("cbShiftMethod")),
           QStringLiteral("Two on two off"));
    w->findChild<QPushButton*>(QStringLiteral("bbCancel"))->click();
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QCOMPARE(w->FDID, fdid);
    QCOMPARE(w->ShiftCodes, QStringLiteral("AABB"));
    QCOMPARE(w->StartDate, QDate(2026, 3, 2));
    // The change must be dropped from the module too, or a later write could still carry it to the
    // database.
    QVERIFY(!dm->tqRosterMethod.updatesPending());
    QCOMPARE(methods(), before);
}

void RosterMethodTest::aPatternInUseIsNotDeleted()
{
    // Reads the stored patterns past the module, to tell a deletion that is only pending from one
    // that was written.
    const auto patterns = [this] {
        return test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT SHIFT_ID, SHIFT_CODE FROM "
                                                              "ROSTER_SHIFTS ORDER BY SHIFT_ID"));
    };
    TfmRosterShift w(*dm);
    w.show();
    // The delete button works on the current record, so the cursor is moved to the pattern meant
    // before each click.
    QVERIFY(dm->tqShift.locate(QStringLiteral("SHIFT_ID"), 1));
    w.findChild<QPushButton*>(QStringLiteral("bbDelete"))->click();
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList{QStringLiteral("This Method is in use by 12345 You Cannot Delete")});
    // The refusal keeps both patterns in the module's own list, not just in the database.
    QCOMPARE(dm->tqShift.recordCount(), 2);
    QVERIFY(dm->tqShift.locate(QStringLiteral("SHIFT_ID"), 2));
    w.findChild<QPushButton*>(QStringLiteral("bbDelete"))->click();
    // Deleting pattern 2, which no department follows, changes only the module at first. The
    // database holds both patterns until OK.
    QCOMPARE(patterns(), QStringList({QStringLiteral("1|ABC"), QStringLiteral("2|AABB")}));
    w.findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    // Still only the box from the refusal: neither the second deletion nor OK showed one.
    QCOMPARE(rig.answers->shown().size(), 1);
    QCOMPARE(patterns(), QStringList{QStringLiteral("1|ABC")});
}

FIRE_TEST_MAIN(RosterMethodTest)
#include "tst_rostermethod.moc"
