// "Fire Roster" over a department of two stations, E1 (members 1-3) and E2 (4-6), on shift A
// with a 07:00 start: the banner and count-down with the clock set, loading a company from the
// main window's "Roster Records", the two removals with their log and rights, and an approval
// made after a member was posted, which the stamp of the post must not block.
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "personnel/roster/RosterClock.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TfmRoster.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/personnel/roster/RosterFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

// The department init() also writes into the user's preferences, which is why runRosterRecords()
// expects it in the window opened from the main menu.
const QString fdid = QStringLiteral("11001");
// Its roster day starts at 00:00. It gets a method but no built day, which is enough for the clock
// rows that use it.
const QString midnightDepartment = QStringLiteral("11002");
// The one day init() builds a roster for. Tests that go through the main menu get the current date
// instead and have to provide that day themselves.
const QDate D(2026, 3, 2);
constexpr int userId = 7;
// Compared character for character, including the double space and the order of the line-end
// characters.
const QString denied = QStringLiteral("Access to this Item is Denied.  Please contact \n\r"
                                      "your System Administrator for Access.");

// Reads one column of the grid's model as display text, in the grid's row order, so a comparison
// checks which members are shown and also their order. In these tests column 0 holds the personnel
// number and column 1 "LAST, FIRST".
QStringList column(const QWidget* window, int index)
{
    const auto* grid = window->findChild<DBGrid*>(QStringLiteral("dbgRoster"));
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, index).data().toString();
    return values;
}

QString shown(const QWidget* window, const char* edit)
{
    return window->findChild<QLineEdit*>(QString::fromLatin1(edit))->text();
}

// Stands in for typing a company and leaving the field. QLineEdit::setText() does not emit
// editingFinished(), so the signal is emitted by hand; without it the window would not react to
// the new company.
void leaveCompany(QWidget* window, const QString& company)
{
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("edCompanyID"));
    edit->setText(company);
    emit edit->editingFinished();
}

} // namespace

// Tests reach the window in two ways. openWindow() shows a TfmRoster directly on a chosen day and
// leaves it in window, while runRosterRecords() runs the menu command and hands the modal window
// to a callback. Either way the outcome is read from the widgets, from the message texts collected
// by rig.answers, and from the database through fixture and logRows(). Modal handlers and queued
// answers must be set before the click or signal that needs them, because that call does not
// return until the dialog is closed.
class RosterWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theClockShowsTheRosterDay_data();
    void theClockShowsTheRosterDay();
    void rosterRecordsLoadsATypedCompany();
    void anUnknownCompanyDisablesSaving();
    void aDayWithoutRosterIsBuiltOnYes();
    void theLookupLoadsAndTheNextDepartureDoesNot();
    void removingFromThisRosterLogsAtOnce();
    void removingFromTheEntireRosterLogsWithTheSave();
    void removalsNeedTheirRights_data();
    void removalsNeedTheirRights();
    void anApprovalAfterAPostKeepsTheStamp();

private:
    void openWindow(const QString& department, const QDate& day,
                    const QString& company = QString());
    QStringList texts() const { return test::RosterFixture::texts(*rig.answers); }
    QStringList logRows();
    // Runs "Roster Records" with the action on the window it opens.
    void runRosterRecords(const std::function<void(QWidget*)>& action);

    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture rig;
    std::unique_ptr<test::RosterFixture> fixture;
    // Set by openWindow() only; tests use it to move the current row or to edit a member behind
    // the grid.
    TdmRoster* dm = nullptr;
    std::unique_ptr<TfmRoster> window;
};

// Runs before every test function and every data row, so each starts from the same six members and
// one built day. dmMain and its user are in place before the rig starts and any window is made.
void RosterWindowTest::init()
{
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    dmMain = main.get();
    rig.start();
    fixture = std::make_unique<test::RosterFixture>(*rig.tdb);
    fixture->addDepartment(fdid, {QStringLiteral("E1"), QStringLiteral("E2")});
    for (int id = 1; id <= 6; ++id)
        fixture->addMember(id, fdid, QStringLiteral("E%1").arg(id <= 3 ? 1 : 2),
                           QStringLiteral("A"));
    fixture->addPattern(1, QStringLiteral("One platoon"), QStringLiteral("A"));
    fixture->addMethod(fdid, 1, QDateTime(D, QTime(7, 0)));
    fixture->addDepartment(midnightDepartment, {QStringLiteral("M1")});
    fixture->addMethod(midnightDepartment, 1, QDateTime(D, QTime(0, 0)));
    fixture->addReasons();
    fixture->addReason(QStringLiteral("SK"), QStringLiteral("Sick"));
    fixture->buildDay(fdid, QStringLiteral("A"), D);
    // The login comes from TUserPref itself, so the row matches whatever account runs the test.
    // The fourth entry of the list carries the department.
    rig.tdb->exec(QStringLiteral("INSERT INTO USERPREF (LOGIN, PREF) VALUES ('%1', "
                                 "'clRed,False,,%2,False,False')")
                      .arg(TUserPref().GetLogin(), fdid));
}

void RosterWindowTest::cleanup()
{
    // A handler still pending means that a dialog the test counted on never opened.
    QVERIFY(!ModalDriver::pending());
    // The clock test installs a function that refers to one of its own local variables. That
    // variable is gone by now, so the function is dropped before anything can ask for the time
    // again.
    RosterClock::Set(nullptr);
    // Teardown runs backwards through the setup: the window goes before the data it was built on,
    // the fixture before the rig whose database it uses, and dmMain is cleared before its object
    // is destroyed.
    window.reset();
    dmRoster = nullptr;
    fixture.reset();
    rig.stop();
    dmMain = nullptr;
    main.reset();
}

// Makes a fresh data module for each call and points both dm and the global dmRoster at it.
// Department, day and company are set before show(), as nothing afterwards asks the window to load
// them. An empty company leaves only the day chosen, which is all the clock test needs.
void RosterWindowTest::openWindow(const QString& department, const QDate& day,
                                  const QString& company)
{
    dm = &rig.makeModule<TdmRoster>();
    dmRoster = dm;
    window = std::make_unique<TfmRoster>(*dm);
    window->FDID = department;
    window->Rosterdate = day;
    window->Companyid = company;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Returns the removal log in the order written, one text per row with the fields joined by "|".
// The time of removal differs from run to run, so it is reduced to whether one was stored.
QStringList RosterWindowTest::logRows()
{
    return test::rowsAsText(rig.tdb->db(),
                            QStringLiteral("SELECT ROSTER_ID, LAST_NAME, FIRST_NAME, PERSONNELNO, "
                                           "CAST(ROSTER_DATE AS DATE), COMPANY_ID, "
                                           "IIF(DATETIME IS NULL, 'no time', 'timed') FROM "
                                           "ROSTER_DELETED_EMPLOYEE ORDER BY ID"));
}

void RosterWindowTest::runRosterRecords(const std::function<void(QWidget*)>& action)
{
    // The right to open the roster from the menu; a removal or a build needs a further grant by
    // the test itself.
    test::TestAccess::grant(userId, 1, 2, 1);
    const CommandTable commands = MainCommands();
    const Command* found = commands.find(QStringLiteral("aiRostering"));
    QVERIFY(found);
    bool ran = false;
    // Registered before the command runs, since run() blocks for as long as the window is open.
    ModalDriver::onNextModal([&](QWidget* w) {
        ran = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Fire Roster"));
        QCOMPARE(shown(w, "edFDID"), fdid);
        action(w);
        // An action may leave the window open, and run() would then never return.
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    CommandTable::run(*found, userId, nullptr);
    // Without this check a command that opened nothing would pass, because the comparisons sit
    // inside the handler.
    QVERIFY(ran);
}

// The status depends on the clock and the department's start time, the banner on how the window's
// day relates to the running roster. At 06:59 on D the roster begun at 07:00 the day before still
// runs, so D-1 is current, D is the next one and D+3 is neither. At 07:00 exactly D becomes
// current. Half an hour later 24:00 less 0:30 leaves 23 hours and 30 minutes.
void RosterWindowTest::theClockShowsTheRosterDay_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("daysAway");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QColor>("colour");

    const QColor green(0x00, 0x80, 0x00);
    const QColor red(0xFF, 0x00, 0x00);
    QTest::newRow("06:30") << fdid << QTime(6, 30) << 0 << "Roster Rolls over in 30 minutes."
                           << "Tommorrow's Roster" << red;
    // One minute left also checks the singular "minute".
    QTest::newRow("06:59, today") << fdid << QTime(6, 59) << 0 << "Roster Rolls over in 1 minute."
                                  << "Tommorrow's Roster" << red;
    QTest::newRow("06:59, yesterday")
        << fdid << QTime(6, 59) << -1 << "Roster Rolls over in 1 minute."
        << "Current Roster" << green;
    QTest::newRow("06:59, three days away")
        << fdid << QTime(6, 59) << 3 << "Roster Rolls over in 1 minute."
        << "Not the current Roster" << red;
    QTest::newRow("07:00") << fdid << QTime(7, 0) << 0 << "Roster has just rolled over!"
                           << "Current Roster" << green;
    QTest::newRow("07:30") << fdid << QTime(7, 30) << 0
                           << "Roster Rolls over in 23 hours and 30 minutes."
                           << "Current Roster" << green;
    // The next start is the coming midnight: 24:00 less 10:30 is 13 hours and 30 minutes.
    QTest::newRow("midnight start, 10:30") << midnightDepartment << QTime(10, 30) << 0
                                           << "Roster Rolls over in 13 hours and 30 minutes."
                                           << "Current Roster" << green;
}

void RosterWindowTest::theClockShowsTheRosterDay()
{
    QFETCH(QString, department);
    QFETCH(QTime, now);
    QFETCH(int, daysAway);
    QFETCH(QString, status);
    QFETCH(QString, banner);
    QFETCH(QColor, colour);
    // Shown an hour early first: the timer's recomputation must follow the clock.
    QDateTime clock(D, now.addSecs(-3600));
    // Captured by reference, so assigning to clock further down moves the program's time without
    // another Set(). In the "07:00" row the window opens at 06:00, when D is still the next
    // roster, and has to turn to the current one.
    RosterClock::Set([&clock] { return clock; });
    openWindow(department, D.addDays(daysAway));
    const auto* timer = window->findChild<QTimer*>(QStringLiteral("tmRollOver"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 60000);
    clock = QDateTime(D, now);
    // Called directly rather than waiting a full minute for the timer.
    window->UpdateClock();
    QCOMPARE(window->findChild<QStatusBar*>(QStringLiteral("sbStatus"))->currentMessage(), status);
    const auto* label = window->findChild<QLabel*>(QStringLiteral("lbBanner"));
    QCOMPARE(label->text(), banner);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
}

void RosterWindowTest::rosterRecordsLoadsATypedCompany()
{
    // The menu opens the window on the current date, for which init() built nothing.
    fixture->buildDay(fdid, QStringLiteral("A"), QDate::currentDate());
    runRosterRecords([&](QWidget* w) {
        leaveCompany(w, QStringLiteral("E1"));
        QCOMPARE(shown(w, "edShift"), QStringLiteral("A"));
        QCOMPARE(shown(w, "edStartTime"), QStringLiteral("07:00AM"));
        QCOMPARE(column(w, 0), (QStringList{"P1", "P2", "P3"}));
        QCOMPARE(column(w, 1), (QStringList{"LAST1001, FIRST1001", "LAST1002, FIRST1002",
                                            "LAST1003, FIRST1003"}));
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("bbApprove"))->isEnabled());
    });
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
}

void RosterWindowTest::anUnknownCompanyDisablesSaving()
{
    fixture->buildDay(fdid, QStringLiteral("A"), QDate::currentDate());
    runRosterRecords([&](QWidget* w) {
        leaveCompany(w, QStringLiteral("E9"));
        // Cancel is disabled too, so the window is left to the reject() in runRosterRecords().
        for (const char* button : {"bbOK", "bbCancel", "bbApprove"})
            QVERIFY2(!w->findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled(), button);
    });
    QCOMPARE(texts(), QStringList{QStringLiteral("Company ID Was Not Found.")});
}

void RosterWindowTest::aDayWithoutRosterIsBuiltOnYes()
{
    // Building needs a right of its own besides the one for opening the window.
    test::TestAccess::grant(userId, 1, 14, 1);
    const QDate today = QDate::currentDate();
    QStringList members;
    runRosterRecords([&](QWidget* w) {
        // The answer and the handler for the build window are both prepared first: leaving the
        // field raises the question, opens "Build Roster" and loads the members, all before
        // leaveCompany() returns.
        rig.answers->queue(QMessageBox::Yes);
        ModalDriver::onNextModal([](QWidget* build) {
            QCOMPARE(build->windowTitle(), QStringLiteral("Build Roster"));
            ModalDriver::click(build, QStringLiteral("bbBuild"));
            ModalDriver::click(build, QStringLiteral("bbClose"));
        });
        leaveCompany(w, QStringLiteral("E2"));
        members = column(w, 0);
    });
    QCOMPARE(texts(),
             QStringList{today.toString(QStringLiteral("MM/dd/yyyy")) +
                         QStringLiteral(" does not have a Roster. Do you wish to Build?")});
    QCOMPARE(members, (QStringList{"P4", "P5", "P6"}));
    // E2 was typed, yet E1 has a roster as well: the build covers the whole department.
    QVERIFY(fixture->rosterId(fdid, QStringLiteral("E1"), today) != 0);
}

// A company chosen in the lookup is loaded at once, and the next departure from the field is
// ignored whatever it holds. So the first E1 leaves P4 to P6 in the grid, and only the second
// brings P1 to P3.
void RosterWindowTest::theLookupLoadsAndTheNextDepartureDoesNot()
{
    openWindow(fdid, D, QStringLiteral("E1"));
    ModalDriver::onNextModal([](QWidget* lookup) {
        QCOMPARE(lookup->windowTitle(), QStringLiteral("Lookup"));
        ModalDriver::type(lookup, QStringLiteral("edSearch"), QStringLiteral("E2"));
        ModalDriver::click(lookup, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("sbCompanyLookup"));
    QCOMPARE(shown(window.get(), "edCompanyID"), QStringLiteral("E2"));
    QCOMPARE(column(window.get(), 0), (QStringList{"P4", "P5", "P6"}));
    leaveCompany(window.get(), QStringLiteral("E1"));
    QCOMPARE(column(window.get(), 0), (QStringList{"P4", "P5", "P6"}));
    leaveCompany(window.get(), QStringLiteral("E1"));
    QCOMPARE(column(window.get(), 0), (QStringList{"P1", "P2", "P3"}));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
}

void RosterWindowTest::removingFromThisRosterLogsAtOnce()
{
    test::TestAccess::grant(userId, 1, 19, 1);
    // A name of 45 letters has to reach the log uncut. It is stored before the window opens, so
    // that the window loads it.
    const QString longName = QStringLiteral("L").repeated(45);
    fixture->setLastName(2, longName);
    const int roster = fixture->rosterId(fdid, QStringLiteral("E1"), D);
    openWindow(fdid, D, QStringLiteral("E1"));
    // The remove button acts on the data set's current row.
    QVERIFY(dm->tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), 2));
    ModalDriver::click(window.get(), QStringLiteral("sbRemoveThis"));
    // No answer was queued: this removal asks no question.
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(column(window.get(), 0), (QStringList{"P1", "P3"}));
    QCOMPARE(
        logRows(),
        QStringList{
            QStringLiteral("%1|%2|FIRST1002|P2|2026-03-02|E1|timed").arg(roster).arg(longName)});
    // Written already: Cancel does not bring the member back.
    ModalDriver::click(window.get(), QStringLiteral("bbCancel"));
    QCOMPARE(fixture->memberRows(fdid, 2), QStringList());
}

void RosterWindowTest::removingFromTheEntireRosterLogsWithTheSave()
{
    test::TestAccess::grant(userId, 1, 18, 1);
    const int roster = fixture->rosterId(fdid, QStringLiteral("E1"), D);
    const QStringList before = fixture->memberRows(fdid);
    // The first pass discards the removal and the second saves it. Both ask the question and take
    // the member out of the grid at once, but only the OK pass may change the roster and write a
    // log row.
    for (const char* close : {"bbCancel", "bbOK"}) {
        openWindow(fdid, D, QStringLiteral("E1"));
        QVERIFY(dm->tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), 3));
        rig.answers->queue(QMessageBox::Yes);
        ModalDriver::click(window.get(), QStringLiteral("sbRemoveEntire"));
        QCOMPARE(column(window.get(), 0), (QStringList{"P1", "P2"}));
        ModalDriver::click(window.get(), QString::fromLatin1(close));
        // The window has to go before the next pass makes a new data module.
        window.reset();
    }
    QCOMPARE(texts(),
             QStringList(2, QStringLiteral("Are you sure you wish to remove this employee ?")));
    QStringList after = before;
    // Index 2 is the row of member 3, as the rows start with member 1.
    after.removeAt(2);
    QCOMPARE(fixture->memberRows(fdid), after);
    QCOMPARE(
        logRows(),
        QStringList{QStringLiteral("%1|LAST1003|FIRST1003|P3|2026-03-02|E1|timed").arg(roster)});
}

void RosterWindowTest::removalsNeedTheirRights_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("item");

    QTest::newRow("entire roster") << "sbRemoveEntire" << 18;
    QTest::newRow("just this roster") << "sbRemoveThis" << 19;
}

void RosterWindowTest::removalsNeedTheirRights()
{
    QFETCH(QString, button);
    QFETCH(int, item);
    // The other removal's right is no help.
    test::TestAccess::grant(userId, 1, item == 18 ? 19 : 18, 1);
    const QStringList before = fixture->memberRows(fdid);
    openWindow(fdid, D, QStringLiteral("E1"));
    ModalDriver::click(window.get(), button);
    QCOMPARE(texts(), QStringList{denied});
    // Removal from the entire roster is written only by the save, so OK is pressed to show that a
    // refused click left nothing waiting.
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(fixture->memberRows(fdid), before);
    QCOMPARE(logRows(), QStringList());
}

// The roster row used to be written with every column compared as read, so the stamp a
// member's post had moved on failed every later approval as a change of another user.
void RosterWindowTest::anApprovalAfterAPostKeepsTheStamp()
{
    openWindow(fdid, D, QStringLiteral("E1"));
    QVERIFY(dm->tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), 1));
    // The post moves the roster's stamp in the database straight away, while the absence itself is
    // held back for the save.
    dm->tqRosterEmployees.edit();
    dm->tqRosterEmployees.fieldByName(QStringLiteral("ABSENT")).setValue(QStringLiteral("Y"));
    dm->tqRosterEmployees.fieldByName(QStringLiteral("REASON")).setValue(QStringLiteral("SK"));
    dm->tqRosterEmployees.post();
    const int roster = fixture->rosterId(fdid, QStringLiteral("E1"), D);
    const QString stamp =
        test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT LAST_UPDATED FROM ROSTER WHERE "
                                                       "ROSTER_ID = %1")
                                            .arg(roster))
            .front();
    // Without a stored stamp the comparison after the approval would prove nothing.
    QVERIFY(stamp != QLatin1String("null"));
    // Prepares the choice of the approving member before the click that asks for it.
    test::pickPersonnel(QStringLiteral("P2"));
    ModalDriver::click(window.get(), QStringLiteral("bbApprove"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // The approval is written at once, ahead of OK. It holds the member's ID, 2, and not the
    // number "P2", and leaves the stamp as the post set it.
    QCOMPARE(test::rowsAsText(rig.tdb->db(),
                              QStringLiteral("SELECT APROVAL, LAST_UPDATED FROM ROSTER WHERE "
                                             "ROSTER_ID = %1")
                                  .arg(roster)),
             QStringList{QStringLiteral("2|") + stamp});
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lbApproveName"))->text(),
             QStringLiteral("FIRST1002 LAST1002"));
    QCOMPARE(shown(window.get(), "edApproval"), QStringLiteral("P2"));
    // The member's absence is still waiting for the save, and goes with OK.
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(fixture->memberRows(fdid, 1).front(),
             QStringLiteral("2026-03-02|E1|1|Y|SK|null|null|null|null|null"));
}

FIRE_TEST_MAIN(RosterWindowTest)
#include "tst_rosterwindow.moc"
