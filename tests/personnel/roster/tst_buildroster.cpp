// "Build Roster" over a department of three stations and thirty members on shifts A, B and C
// (pattern "ABC" from 2 March 2026 at 07:00): whom a day's rosters place, the overwrite
// question (No keeps a day with its marks, All answers the rest of that build only, a
// confirmed day is remembered with its department), a failing day that keeps its old rosters
// while the days before it stay built, the refusals that write nothing, clearing, and the
// launcher. A build or clear of a range waits for the disk once: the engine counts one
// read-write commit for it, a failing day inside it going back to its savepoint.
#include "core/app/TdmMain.h"
#include "personnel/roster/RosterOverwrites.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmBuildRoster.h"
#include "personnel/roster/TRosterBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/roster/RosterFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

const QString fdid = QStringLiteral("12345");
const QString neighbour = QStringLiteral("54321");
// The first day of the pattern, so the letters follow from the distance to it: D is A, D + 1 is B,
// D + 2 is C, D + 3 is A again and D + 4, 6 March, is B. The expected letters and several literal
// dates in the tests below depend on this day.
const QDate D(2026, 3, 2);
// The rights granted in init are stored under this number, and TdmMain is given the same one as
// the current user.
constexpr int userId = 7;
const QString denied = QStringLiteral("Access to this Item is Denied.  Please contact \n\r"
                                      "your System Administrator for Access.");

// The date is formatted by the build module itself, so the expected question follows its format.
// The text names only the day, not the department.
QString overwrite(const QDate& day)
{
    return TdmRosterBuild::DateText(day) +
           QStringLiteral(" already has a Roster. Do you wish to Overwrite?");
}

QStringList lines(const QListWidget* list)
{
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text();
    return shown;
}

} // namespace

// QtTest runs init and cleanup around every test and every data row, so each starts with a new
// database, new modules and no remembered confirmations. The tests queue the answers to the
// message boxes beforehand, press the window's buttons, then compare the boxes shown and the
// rosters stored.
class BuildRosterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aDayPlacesEachMemberOfItsLetterOnHisStation();
    void aRangeAsksOnlyForDaysWithRosters();
    void aConfirmedDayIsRememberedWithItsDepartment();
    void aFailingDayKeepsItsRostersAndEndsTheRange();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void clearRemovesTheDepartmentsRosters();
    void aRangeCommitsOnce();
    void aFailingDayInsideTheRunKeepsItsRosters();
    void aMemberTerminatedOnTheDayIsLeftOut();
    void theLauncherAsksForAMissingMethodAndFreesItsModules();

private:
    std::unique_ptr<TfmBuildRoster> window(const QString& department, const QDate& start,
                                           const QDate& end = {}, bool show = true);
    void click(TfmBuildRoster& w, const char* button);

    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture rig;
    std::unique_ptr<test::RosterFixture> fixture;
    std::unique_ptr<TdmRosterBuild> build;
    std::unique_ptr<TdmRosterMethod> method;
};

// Department 12345 gets three stations and thirty-four members, and the neighbour one station with
// member 40 on the same pattern. The neighbour is there to show that a build or clear leaves
// another department alone. No reasons are added.
void BuildRosterTest::init()
{
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    dmMain = main.get();
    rig.start();
    fixture = std::make_unique<test::RosterFixture>(*rig.tdb);
    fixture->addThreeStations(fdid, QDateTime(D, QTime(7, 0)));
    // No second addPattern is needed: pattern 1 was written by addThreeStations and is shared by
    // both departments.
    fixture->addDepartment(neighbour, {QStringLiteral("E1")});
    fixture->addMember(40, neighbour, QStringLiteral("E1"), QStringLiteral("A"));
    fixture->addMethod(neighbour, 1, QDateTime(D, QTime(7, 0)));
    // Items 14 and 15 of module 1 are the rights to build and to clear, which the refusal rows
    // take away one at a time.
    for (const auto& [module, item] : {std::pair{1, 14}, {1, 15}, {2, 3}})
        test::TestAccess::grant(userId, module, item, 1);
    build = std::make_unique<TdmRosterBuild>();
    method = std::make_unique<TdmRosterMethod>();
    // What the user confirmed lives for the program's run; each test is a run of its own.
    RosterOverwrites::Run() = RosterOverwrites();
}

// Undoes init from the end: the modules and the fixture, which refers to the rig's database, go
// before the rig stops. dmMain is emptied before its object is destroyed, so the global never
// points to a dead one.
void BuildRosterTest::cleanup()
{
    method.reset();
    build.reset();
    fixture.reset();
    rig.stop();
    dmMain = nullptr;
    main.reset();
}

// The window gets the test's own build and method modules by reference, so it must not outlive
// them. The tests hold it in a local variable, which ends before cleanup runs. An end left out is
// an invalid date and asks for the single day.
std::unique_ptr<TfmBuildRoster>
BuildRosterTest::window(const QString& department, const QDate& start, const QDate& end, bool show)
{
    auto w = std::make_unique<TfmBuildRoster>(*build, *method);
    w->Prepare(department, start, end);
    if (show)
        w->show();
    return w;
}

void BuildRosterTest::click(TfmBuildRoster& w, const char* button)
{
    // findChild gives null for a name that no push button of the window has, so the name must
    // match the button's object name exactly.
    w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

void BuildRosterTest::aDayPlacesEachMemberOfItsLetterOnHisStation()
{
    // The shift start's own day, though the picker's day starts before 07:00.
    auto w = window(fdid, D);
    // No answer is queued, as no question is expected: the day has no rosters yet.
    click(*w, "bbBuild");
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList());
    QCOMPARE(fixture->rostered(fdid, D), test::RosterFixture::placed(QStringLiteral("A")));
    // DISTINCT folds the three rosters into one row, so this also proves that all of them carry
    // the same date at midnight and approval 0. The 07:00 of the method does not get into
    // ROSTER_DATE.
    QCOMPARE(test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT DISTINCT ROSTER_DATE, APROVAL "
                                                            "FROM ROSTER")),
             QStringList{QStringLiteral("2026-03-02T00:00:00.000Z|0")});
    // One roster for each of the stations E1, E2 and E3.
    QCOMPARE(fixture->rosterCount(fdid), 3);
    // A single day is listed as "03/02/2026 A", while a range lists its days in the form
    // "3/2/2026-A".
    QCOMPARE(lines(w->findChild<QListWidget*>(QStringLiteral("lbRosterDates"))),
             QStringList{QStringLiteral("03/02/2026 A")});
    QVERIFY(!w->findChild<QProgressBar*>(QStringLiteral("pbProgress"))->isVisible());
}

// Five days, of which D + 1, D + 3 and D + 4 already have a roster. D and D + 2 have none and have
// to be built without a question.
void BuildRosterTest::aRangeAsksOnlyForDaysWithRosters()
{
    for (int day : {1, 3, 4})
        fixture->addMarkedRoster(fdid, QStringLiteral("E1"), D.addDays(day), 1);
    // Taken before the build, so that the day answered with No can be compared with its marked 'Z'
    // roster afterwards.
    const QStringList kept = fixture->rostered(fdid, D.addDays(1));
    // The answers are used in the order of the questions: No goes to D + 1, All to D + 3. D + 4
    // has a roster too, but after All it must be replaced without a third question.
    rig.answers->queue(QMessageBox::No);
    rig.answers->queue(QMessageBox::YesToAll);
    auto w = window(fdid, D, D.addDays(4));
    click(*w, "bbBuild");
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList({overwrite(D.addDays(1)), overwrite(D.addDays(3))}));
    QCOMPARE(rig.answers->shown().at(0).buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll);
    QCOMPARE(fixture->rostered(fdid, D.addDays(1)), kept);
    QCOMPARE(fixture->rostered(fdid, D.addDays(3)),
             test::RosterFixture::placed(QStringLiteral("A")));
    QCOMPARE(fixture->rostered(fdid, D.addDays(4)),
             test::RosterFixture::placed(QStringLiteral("B")));
    // The list holds the four days that were built. 3 March is missing because it was answered
    // with No.
    QCOMPARE(lines(w->findChild<QListWidget*>(QStringLiteral("lbRosterDates"))),
             QStringList({QStringLiteral("3/2/2026-A"), QStringLiteral("3/4/2026-C"),
                          QStringLiteral("3/5/2026-A"), QStringLiteral("3/6/2026-B")}));
    auto* progress = w->findChild<QProgressBar*>(QStringLiteral("pbProgress"));
    QVERIFY(progress->isVisible());
    // The expected 4 is both the number of days built and the distance from the first day to the
    // last, so this check does not tell which of them the bar counts.
    QCOMPARE(progress->maximum(), 4);
    QCOMPARE(progress->value(), 4);

    // All answered that build only: the next one asks again for a day it did not confirm.
    rig.answers->clear();
    // D + 4 was replaced under All, not by a Yes of its own, so a later build of it has to ask.
    rig.answers->queue(QMessageBox::No);
    auto again = window(fdid, D.addDays(4));
    click(*again, "bbBuild");
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList{overwrite(D.addDays(4))});
}

// Each build uses a new window, so what was confirmed cannot come from the window itself. It has
// to survive in the run-wide RosterOverwrites that init resets.
void BuildRosterTest::aConfirmedDayIsRememberedWithItsDepartment()
{
    // D + 2 is a C day in both departments, and both start it with a marked roster.
    const QDate day = D.addDays(2);
    fixture->addMarkedRoster(fdid, QStringLiteral("E1"), day, 1);
    fixture->addMarkedRoster(neighbour, QStringLiteral("E1"), day, 40);
    rig.answers->queue(QMessageBox::Yes);
    window(fdid, day)->bbBuildClick();
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList{overwrite(day)});

    // The same department and day again: replaced without asking.
    fixture->addMarkedRoster(fdid, QStringLiteral("E2"), day, 2);
    // The roster added for E2 sits beside the three built ones. If this build skipped the day, its
    // 'Z' row would still be there and the comparison with placed("C") would fail.
    window(fdid, day)->bbBuildClick();
    // Still the one box from the first build. No answer was queued for a second.
    QCOMPARE(rig.answers->shown().size(), 1);
    QCOMPARE(fixture->rostered(fdid, day), test::RosterFixture::placed(QStringLiteral("C")));

    // Another department's rosters of that day are asked for.
    const QStringList neighbours = fixture->rostered(neighbour, day);
    rig.answers->queue(QMessageBox::No);
    window(neighbour, day)->bbBuildClick();
    // The two texts are the same because the question names only the day. The second one belongs
    // to the neighbour, and its No keeps the neighbour's roster as it was.
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList({overwrite(day), overwrite(day)}));
    QCOMPARE(fixture->rostered(neighbour, day), neighbours);
}

// The range is 4 to 8 March and the build fails on 6 March. Three outcomes are told apart: the
// days before are built, the failing day is as it was, and the days after it are not started.
void BuildRosterTest::aFailingDayKeepsItsRostersAndEndsTheRange()
{
    const QDate failing = D.addDays(4);
    // Without an old roster on the failing day there would be nothing to lose, and the test could
    // not tell whether the removal of the old rows was undone.
    fixture->addMarkedRoster(fdid, QStringLiteral("E2"), failing, 2);
    const QStringList kept = fixture->rostered(fdid, failing);
    rig.tdb->exec(QStringLiteral("CREATE EXCEPTION ROSTER_REFUSED 'the day is refused'"));
    // Refuses each new roster of 6 March, which is D + 4, while letting the other days pass. The
    // date is written out here, so it has to move together with D. The trigger comes after
    // addMarkedRoster, whose own insert for that day it would refuse too.
    rig.tdb->exec(QStringLiteral("CREATE TRIGGER ROSTER_REFUSE FOR ROSTER BEFORE INSERT AS BEGIN "
                                 "IF (CAST(NEW.ROSTER_DATE AS DATE) = '2026-03-06') THEN "
                                 "EXCEPTION ROSTER_REFUSED; END"));
    // One answer is enough: of the five days only the failing one already has a roster.
    rig.answers->queue(QMessageBox::Yes);
    auto w = window(fdid, D.addDays(2), D.addDays(6));
    click(*w, "bbBuild");
    const QStringList shown = test::RosterFixture::texts(*rig.answers);
    // The question and the failure. A third box would mean that the build went on after the
    // failing day.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first(), overwrite(failing));
    // The fixed text, and the database's reason after it.
    QVERIFY2(
        shown.last().startsWith(QStringLiteral("Failed to Build Roster for03/06/2026 shiftB\n")) &&
            shown.last().contains(QStringLiteral("the day is refused")),
        qPrintable(shown.last()));
    QCOMPARE(fixture->rostered(fdid, D.addDays(2)),
             test::RosterFixture::placed(QStringLiteral("C")));
    QCOMPARE(fixture->rostered(fdid, D.addDays(3)),
             test::RosterFixture::placed(QStringLiteral("A")));
    QCOMPARE(fixture->rostered(fdid, failing), kept);
    QCOMPARE(fixture->rostered(fdid, D.addDays(5)), QStringList());
    QCOMPARE(fixture->rostered(fdid, D.addDays(6)), QStringList());
}

// Each row names one department, one range and one button, and the single message expected. A
// deniedItem of 0 takes no right away, and an invalid end date asks for one day.
void BuildRosterTest::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("deniedItem");
    QTest::addColumn<QString>("message");
    const QString endBefore = QStringLiteral("End date is less than start date");
    const QString beforeStart = QStringLiteral("The Starting Date for Shift Calculation is "
                                               "Greater than the Roster date. Correct Before "
                                               "Building.");
    QTest::newRow("range ending before it starts")
        << fdid << D.addDays(3) << D.addDays(1) << "bbBuild" << 0 << endBefore;
    QTest::newRow("clearing a range ending before it starts")
        << fdid << D.addDays(3) << D.addDays(1) << "bbClear" << 0 << endBefore;
    // The test gives 99999 a method but no stations, so the refusal has to come from the missing
    // companies and not from the missing method.
    QTest::newRow("department without companies")
        << "99999" << D << QDate() << "bbBuild" << 0
        << "FDID 99999 was not found in the Company Table";
    QTest::newRow("day before the shift start")
        << fdid << D.addDays(-1) << QDate() << "bbBuild" << 0 << beforeStart;
    // The range reaches to 4 March, and the days from 2 March on could be built. The whole range
    // is refused all the same, not just its first day.
    QTest::newRow("range from before the shift start")
        << fdid << D.addDays(-1) << D.addDays(2) << "bbBuild" << 0 << beforeStart;
    QTest::newRow("build without its right") << fdid << D << QDate() << "bbBuild" << 14 << denied;
    QTest::newRow("clear without its right") << fdid << D << QDate() << "bbClear" << 15 << denied;
    QTest::newRow("department without a method")
        << "77777" << D << QDate() << "bbBuild" << 0 << "There is no Roster Shift Method Assigned";
}

// The rows share one set of data, prepared for all of them, and the contents of the roster tables
// before and after the click have to be equal.
void BuildRosterTest::refusalsWriteNothing()
{
    QFETCH(QString, department);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, button);
    QFETCH(int, deniedItem);
    QFETCH(QString, message);
    fixture->addMethod(QStringLiteral("99999"), 1, QDateTime(D, QTime(7, 0)));
    fixture->addDepartment(QStringLiteral("77777"), {QStringLiteral("E1")});
    fixture->addMember(50, QStringLiteral("77777"), QStringLiteral("E1"), QStringLiteral("A"));
    // With a roster already in place, the comparison also catches a refused build or clear that
    // removes rows, not just one that adds some.
    fixture->addMarkedRoster(fdid, QStringLiteral("E1"), D.addDays(1), 1);
    // Only the keys are read. Rows added, removed or written anew under other numbers show up,
    // while a change to another column of a row that stays would not.
    const QStringList before = test::rowsAsText(
        rig.tdb->db(),
        QStringLiteral("SELECT R.ROSTER_ID, E.ROSTER_EMPLOYEE_ID FROM ROSTER R LEFT "
                       "JOIN ROSTER_EMPLOYEE E ON E.ROSTER_ID = R.ROSTER_ID ORDER BY 1, 2"));
    // Changes the right that init granted, before the window is made. Item 14 belongs to the build
    // rows and 15 to the clear row.
    if (deniedItem)
        rig.tdb->exec(QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 3 WHERE USERID = %1 AND "
                                     "MODULEID = 1 AND ITEMID = %2")
                          .arg(userId)
                          .arg(deniedItem));
    // Not shown: a department without a method would be asked for one first.
    auto w = window(department, start, end, false);
    click(*w, qPrintable(button));
    // Exactly one box: neither a confirmation nor an overwrite question may come before the
    // refusal.
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList{message});
    QCOMPARE(
        test::rowsAsText(rig.tdb->db(),
                         QStringLiteral("SELECT R.ROSTER_ID, E.ROSTER_EMPLOYEE_ID FROM ROSTER R "
                                        "LEFT JOIN ROSTER_EMPLOYEE E ON E.ROSTER_ID = "
                                        "R.ROSTER_ID ORDER BY 1, 2")),
        before);
}

// Clears first one day, then a range, and counts what is left each time. The neighbour's roster
// lies on D, inside both, and must survive.
void BuildRosterTest::clearRemovesTheDepartmentsRosters()
{
    for (int day = 0; day < 3; ++day)
        fixture->addMarkedRoster(fdid, QStringLiteral("E1"), D.addDays(day), 1);
    fixture->addMarkedRoster(neighbour, QStringLiteral("E1"), D, 40);
    auto single = window(fdid, D);
    rig.answers->queue(QMessageBox::Yes);
    click(*single, "bbClear");
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList({QStringLiteral("Confirm Clear Roster for 03/02/2026"),
                          QStringLiteral("Roster Has Been Cleared for 03/02/2026")}));
    QCOMPARE(fixture->rostered(fdid, D), QStringList());
    // Of the three marked days, D is gone while D + 1 and D + 2 remain.
    QCOMPARE(fixture->rosterCount(fdid), 2);

    rig.answers->clear();
    rig.answers->queue(QMessageBox::Yes);
    // The range starts on the day already cleared and ends on D + 3, which never had a roster.
    // Days without rosters must not disturb the clearing or add boxes.
    auto range = window(fdid, D, D.addDays(3));
    click(*range, "bbClear");
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList({QStringLiteral("Confirm clear roster for 03/02/2026 to 03/05/2026"),
                          QStringLiteral("Roster Was Cleared")}));
    QCOMPARE(fixture->rosterCount(fdid), 0);
    QCOMPARE(fixture->rosterCount(neighbour), 1);
    // The range covers four days but only two rosters were left in it, and the bar is expected to
    // stand at 2.
    QCOMPARE(range->findChild<QProgressBar*>(QStringLiteral("pbProgress"))->value(), 2);
}

// 77777 has a station but no method, so showing the build window brings up the method window by
// itself. The whole exchange happens inside builder.Execute, which does not return until both
// windows are closed. That is why the steps are set up before the call.
void BuildRosterTest::theLauncherAsksForAMissingMethodAndFreesItsModules()
{
    fixture->addDepartment(QStringLiteral("77777"), {QStringLiteral("E1")});
    // The method window opens over the build window while it is being shown; once it is
    // cancelled the build window is looked at and closed.
    bool asked = false;
    // Both flags are set in callbacks and checked after Execute. If a callback never ran they
    // would stay false and fail the test.
    bool rangeShown = false;
    // Runs while the method window is open. Its parent is the build window, which is how the test
    // gets hold of a window the launcher made itself.
    ModalDriver::onNextModal([&](QWidget* shown) {
        asked = shown->windowTitle() == QLatin1String("Rostering Method");
        // Both module globals have to be set while the windows are open. The checks at the end
        // want them empty again.
        QVERIFY(dmRosterBuild && dmRosterMethod);
        auto* buildWindow = shown->parentWidget();
        ModalDriver::click(shown, QStringLiteral("bbCancel"));
        // The look at the build window waits until Cancel has closed the method window and control
        // is back in the event loop. With buildWindow as the timer's context, the call is dropped
        // if that window is destroyed first.
        QTimer::singleShot(50, buildWindow, [&, buildWindow] {
            rangeShown =
                buildWindow->findChild<QRadioButton*>(QStringLiteral("rbRangeDates"))
                    ->isChecked() &&
                buildWindow->findChild<QDateEdit*>(QStringLiteral("dtpEndDate"))->isVisible();
            ModalDriver::click(buildWindow, QStringLiteral("bbClose"));
        });
    });
    TRosterBuilder builder;
    builder.FDID = QStringLiteral("77777");
    builder.StartDate = D;
    // An end date after the start is what makes the launcher open the window as a range, with the
    // range button checked and the end date visible.
    builder.EndDate = D.addDays(6);
    // Closed without a build, so the launcher reports false.
    QVERIFY(!builder.Execute());
    // Nothing may be left waiting for a modal window, or the next one to open would receive it.
    QVERIFY(!ModalDriver::pending());
    QVERIFY(asked);
    QVERIFY(rangeShown);
    QCOMPARE(test::RosterFixture::texts(*rig.answers),
             QStringList{QStringLiteral("There is no Roster Shift Method assigned")});
    QVERIFY(!dmRosterBuild);
    QVERIFY(!dmRosterMethod);
}

FIRE_TEST_MAIN(BuildRosterTest)
#include "tst_buildroster.moc"

void BuildRosterTest::aRangeCommitsOnce()
{
    // Installed before the first reading, since the checks work with the difference between two
    // readings and not with absolute counts.
    EngineCounters::installCommitCounter(rig.tdb->db());
    auto w = window(fdid, D.addDays(2), D.addDays(3));
    // Read only after the window is made, so that anything its preparation commits is left out of
    // the count.
    EngineCounters::Reading before = EngineCounters::read(rig.tdb->db());
    click(*w, "bbBuild");
    const EngineCounters::Reading built =
        EngineCounters::between(before, EngineCounters::read(rig.tdb->db()));
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList());
    QCOMPARE(fixture->rostered(fdid, D.addDays(2)),
             test::RosterFixture::placed(QStringLiteral("C")));
    QCOMPARE(fixture->rostered(fdid, D.addDays(3)),
             test::RosterFixture::placed(QStringLiteral("A")));
    // Two days with three rosters each, six in all, in a single read-write commit.
    QCOMPARE(built.readWriteCommits, 1);

    // Built again with All: the question comes before anything is written, so still one.
    rig.answers->queue(QMessageBox::YesToAll);
    before = EngineCounters::read(rig.tdb->db());
    click(*w, "bbBuild");
    const EngineCounters::Reading rebuilt =
        EngineCounters::between(before, EngineCounters::read(rig.tdb->db()));
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList{overwrite(D.addDays(2))});
    // Two days at three stations. Twelve would mean that the old rosters were left beside the new
    // ones.
    QCOMPARE(fixture->rosterCount(fdid), 6);
    QCOMPARE(rebuilt.readWriteCommits, 1);

    rig.answers->clear();
    // The Yes answers the confirmation of the clear, which is asked for before anything is
    // removed.
    rig.answers->queue(QMessageBox::Yes);
    before = EngineCounters::read(rig.tdb->db());
    click(*w, "bbClear");
    const EngineCounters::Reading cleared =
        EngineCounters::between(before, EngineCounters::read(rig.tdb->db()));
    QCOMPARE(fixture->rosterCount(fdid), 0);
    // The two days are cleared together in one commit as well.
    QCOMPARE(cleared.readWriteCommits, 1);
}

void BuildRosterTest::aFailingDayInsideTheRunKeepsItsRosters()
{
    // All at the first day: the days after it are replaced without a question, inside the
    // same transaction as the days before them.
    for (int day : {2, 4})
        fixture->addMarkedRoster(fdid, QStringLiteral("E2"), D.addDays(day), 2);
    // The marked roster of 6 March, the day the trigger below will refuse.
    const QStringList kept = fixture->rostered(fdid, D.addDays(4));
    rig.tdb->exec(QStringLiteral("CREATE EXCEPTION ROSTER_REFUSED 'the day is refused'"));
    // Created after the marked rosters, since it would refuse the one for 6 March as well. The
    // literal date is D + 4 and has to follow D.
    rig.tdb->exec(QStringLiteral("CREATE TRIGGER ROSTER_REFUSE FOR ROSTER BEFORE INSERT AS BEGIN "
                                 "IF (CAST(NEW.ROSTER_DATE AS DATE) = '2026-03-06') THEN "
                                 "EXCEPTION ROSTER_REFUSED; END"));
    // Asked at D + 2, the first day that has a roster. D + 3 has none, and D + 4 is covered by
    // All, so the failing day is reached without a question.
    rig.answers->queue(QMessageBox::YesToAll);
    auto w = window(fdid, D.addDays(2), D.addDays(5));
    click(*w, "bbBuild");
    const QStringList shown = test::RosterFixture::texts(*rig.answers);
    // The question for the first day and the failure of the third. No box comes for D + 5.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first(), overwrite(D.addDays(2)));
    QVERIFY2(shown.last().startsWith(QStringLiteral("Failed to Build Roster for03/06/2026 shiftB")),
             qPrintable(shown.last()));
    // The days before the failing one are committed; its delete went back with it.
    QCOMPARE(fixture->rostered(fdid, D.addDays(2)),
             test::RosterFixture::placed(QStringLiteral("C")));
    QCOMPARE(fixture->rostered(fdid, D.addDays(3)),
             test::RosterFixture::placed(QStringLiteral("A")));
    QCOMPARE(fixture->rostered(fdid, D.addDays(4)), kept);
    // The day after the failing one is not started, although nothing would have refused it.
    QCOMPARE(fixture->rostered(fdid, D.addDays(5)), QStringList());
}

void BuildRosterTest::aMemberTerminatedOnTheDayIsLeftOut()
{
    // A termination date is the first day the member no longer serves: the roster of that
    // day leaves him out, the day before still places him.
    fixture->addMember(35, fdid, QStringLiteral("E1"), QStringLiteral("A"), QStringLiteral("1"),
                       D.addDays(3));
    // Covers two A days, D and D + 3, with a B and a C day between them on which member 35 is not
    // due.
    auto w = window(fdid, D, D.addDays(3));
    click(*w, "bbBuild");
    QCOMPARE(test::RosterFixture::texts(*rig.answers), QStringList());
    const QStringList rows = fixture->memberRows(fdid, 35);
    // One row out of two possible A days: he is placed on 2 March and left out on 5 March, his
    // termination date.
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().startsWith(QStringLiteral("2026-03-02|")), qPrintable(rows.first()));
    // placed knows nothing of member 35, so its list is what the day looks like without him.
    QCOMPARE(fixture->rostered(fdid, D.addDays(3)),
             test::RosterFixture::placed(QStringLiteral("A")));
}
