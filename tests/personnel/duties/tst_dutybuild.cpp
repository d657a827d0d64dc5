// The duty build, the save and the delete of a duty roster: a Monday build takes that
// company's Monday defaults and the codes due, each once, and that day's whole roster as
// crew (absent members too, members who left the register passed over); a second build adds
// nothing; a day without a roster gets duties only; a delete is all or nothing.
#include "DutyFixture.h"

#include "personnel/duties/TdmStationDuties.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QTest>

using namespace fire;
using test::DutyFixture;

// Runs TdmStationDuties against a test database filled anew before each test with codes, defaults,
// people and rosters, some of which qualify for E1's build and some of which must be left out.
// Calls go through dm, while duties() and crew() read the stored rows back by SQL through fx, so a
// check sees what reached the tables and not just what the module holds. The expected lists are
// tied to the rows added in init: a code, default or roster member added there can change the
// result of several tests.
class DutyBuildTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mondayBuildTakesDefaultsDueCodesAndRoster();
    void secondBuildAddsNothing();
    void dayWithoutRosterGetsDutiesOnly();
    void findsTheDutyRosterOfTheNaturalKey();
    void dayTakesItsOwnRoster_data();
    void dayTakesItsOwnRoster();
    void failedDeleteKeepsEverything();
    void deleteRemovesDutiesCrewAndRoster();
    void cancelBringsADeletedRowBack();

private:
    // Declared and created before the fixture starts and released after it stops, so the settings
    // are in place for as long as the fixture runs.
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<DutyFixture> fx;
    // Borrowed from the fixture and not deleted here; init points it at the new module for each
    // test.
    TdmStationDuties* dm = nullptr;

    void build(QDate day);
    QStringList duties();
    QStringList crew();
};

// Qt Test calls this before each test function. The order matters: fx works on the fixture's
// database, so the fixture has to be started first, and the rows are in place before the module
// opens its queries.
void DutyBuildTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    fx = std::make_unique<DutyFixture>(*fixture.tdb);
    // Monday 2 March: MOP and BOTH are E1's Monday defaults, BOTH and DAILY every day,
    // WEEKLY due (a week after its start), LATER not (its start is the next day).
    fx->addCode(1, QStringLiteral("MOP"), QStringLiteral("Mop floors"), {}, {});
    fx->addCode(2, QStringLiteral("TRUCK"), QStringLiteral("Check truck"), {}, {});
    fx->addCode(3, QStringLiteral("HOSE"), QStringLiteral("Roll hose"), {}, {});
    fx->addCode(4, QStringLiteral("DAILY"), QStringLiteral("Log book"), {}, 1);
    // Due on 2 March because 23 February plus 7 days is that Monday. On 3 March 8 days have
    // passed, so the code is left out again.
    fx->addCode(5, QStringLiteral("WEEKLY"), QStringLiteral("Test radios"), QDate(2026, 2, 23), 7);
    fx->addCode(6, QStringLiteral("LATER"), QStringLiteral("Wash bay"), QDate(2026, 2, 24), 7);
    fx->addCode(7, QStringLiteral("BOTH"), QStringLiteral("Kitchen"), {}, 1);
    fx->addDefault(1, QStringLiteral("Monday"), QStringLiteral("MOP"));
    fx->addDefault(2, QStringLiteral("Tuesday"), QStringLiteral("TRUCK"));
    // Right weekday but another company, so HOSE must not appear in a build for E1.
    fx->addDefault(3, QStringLiteral("Monday"), QStringLiteral("HOSE"), QStringLiteral("E2"));
    fx->addDefault(4, QStringLiteral("Monday"), QStringLiteral("BOTH"));
    // No code GONE is added above. The default must be passed over without a duty row and without
    // a message.
    fx->addDefault(5, QStringLiteral("Monday"), QStringLiteral("GONE"));
    fx->addPerson(1, QStringLiteral("11001"), QStringLiteral("101"), QStringLiteral("ADAMS"));
    fx->addPerson(2, QStringLiteral("11001"), QStringLiteral("102"), QStringLiteral("BAKER"));
    fx->addPerson(3, QStringLiteral("11001"), QStringLiteral("103"), QStringLiteral("CLARK"));
    fx->addPerson(4, QStringLiteral("11001"), QStringLiteral("104"), QStringLiteral("DAVIS"));
    // Member 9 left the register after the roster was made.
    fx->addRoster(1, QStringLiteral("E1"), DutyFixture::monday(), {1, 2, 9}, {3});
    // Member 4 is on E2's roster only, so finding 4 in E1's Monday crew would mean the company was
    // ignored.
    fx->addRoster(2, QStringLiteral("E2"), DutyFixture::monday(), {4});
    dm = &fixture.makeModule<TdmStationDuties>();
    dm->OpenQueries();
}

// Undoes init in reverse: fx refers to the fixture's database and has to go before the fixture
// stops.
void DutyBuildTest::cleanup()
{
    fx.reset();
    fixture.stop();
    settings.reset();
}

// Fixes company and department and leaves the third key part empty, so the tests vary the date
// alone.
void DutyBuildTest::build(QDate day)
{
    dm->BuildDutyRoster(QStringLiteral("E1"), QStringLiteral("11001"), QString(), day);
}

// Returns one text per duty with the columns joined by a bar, sorted by code so that insertion
// order does not matter. The inner join means a duty counts only while its DUTYROSTER row exists
// too; an orphan would not be listed.
QStringList DutyBuildTest::duties()
{
    return fx->rows(QStringLiteral("SELECT R.DUTY_ROSTER_DATE, R.COMPANY_ID, D.DUTY_CODE, "
                                   "D.EMPLOYEE_ID, D.TIME_SPENT, D.COMPLETED FROM DUTY_PERFORMED "
                                   "D JOIN DUTYROSTER R ON R.DUTY_ROSTER_ID = D.DUTY_ROSTER_ID "
                                   "ORDER BY D.DUTY_CODE"));
}

// Reads the whole table without a duty roster filter, so the expected lists hold only while a test
// has crew on a single duty roster.
QStringList DutyBuildTest::crew()
{
    return fx->rows(QStringLiteral("SELECT EMPLOYEE_ID FROM DUTY_CREW ORDER BY EMPLOYEE_ID"));
}

// BOTH qualifies twice, as Monday default and as daily code, yet is expected once. The three zeros
// in each row are no employee, no time spent and not completed.
void DutyBuildTest::mondayBuildTakesDefaultsDueCodesAndRoster()
{
    build(DutyFixture::monday());
    QCOMPARE(duties(), (QStringList{"2026-03-02|E1|BOTH|0|0|0", "2026-03-02|E1|DAILY|0|0|0",
                                    "2026-03-02|E1|MOP|0|0|0", "2026-03-02|E1|WEEKLY|0|0|0"}));
    QCOMPARE(crew(), (QStringList{"1", "2", "3"}));
    // The module's own datasets must show the new rows straight after the build, without being
    // opened again.
    QCOMPARE(dm->wwtqDutyPerformed.recordCount(), 4);
    QCOMPARE(dm->wwtqduty_Crew.recordCount(), 3);
    QCOMPARE(dm->tqDutyroster.fieldByName(QStringLiteral("DAILYDEFAULTDUTYDAY")).asString(),
             QStringLiteral("Monday"));
    QCOMPARE(dm->tqDutyroster.fieldByName(QStringLiteral("COMPANY_NAME")).asString(),
             QStringLiteral("CENTRAL"));
    QVERIFY(fixture.answers->shown().isEmpty());
}

void DutyBuildTest::secondBuildAddsNothing()
{
    build(DutyFixture::monday());
    const QStringList first = duties() + crew();
    // A separate module has nothing left over from the first build, so it has to find the existing
    // duty roster in the database.
    TdmStationDuties again;
    again.OpenQueries();
    again.BuildDutyRoster(QStringLiteral("E1"), QStringLiteral("11001"), QString(),
                          DutyFixture::monday());
    QCOMPARE(duties() + crew(), first);
    // Counted on its own because duties() joins from the duties: a second DUTYROSTER row without
    // duties would not show there.
    QCOMPARE(fx->count(QStringLiteral("SELECT COUNT(*) FROM DUTYROSTER")), 1);
}

// Tuesday 3 March has no row in ROSTER. BOTH still appears, since it is a daily code as well as a
// Monday default, and TRUCK comes from the Tuesday default.
void DutyBuildTest::dayWithoutRosterGetsDutiesOnly()
{
    build(QDate(2026, 3, 3));
    // LATER falls due a week after its start.
    QCOMPARE(duties(), (QStringList{"2026-03-03|E1|BOTH|0|0|0", "2026-03-03|E1|DAILY|0|0|0",
                                    "2026-03-03|E1|LATER|0|0|0", "2026-03-03|E1|TRUCK|0|0|0"}));
    QVERIFY(crew().isEmpty());
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Duty roster 50 has the lower key but belongs to E2, so a search by date alone could stop at the
// wrong row; 51 is the one for E1.
void DutyBuildTest::findsTheDutyRosterOfTheNaturalKey()
{
    fx->addDutyRoster(50, DutyFixture::monday(), QStringLiteral("E2"));
    fx->addDutyRoster(51, DutyFixture::monday());
    // Stored values with trailing blanks are the same as the texts without them.
    QVERIFY(dm->FindDutyRoster(QStringLiteral("E1  "), QStringLiteral("11001"), QString(),
                               DutyFixture::monday()));
    QCOMPARE(dm->tqDutyroster.fieldByName(QStringLiteral("DUTY_ROSTER_ID")).asInteger(), 51);
    // The third key part counts as well: the stored row has it empty, so asking for B finds
    // nothing.
    QVERIFY(!dm->FindDutyRoster(QStringLiteral("E1"), QStringLiteral("11001"), QStringLiteral("B"),
                                DutyFixture::monday()));
    // This looks in ROSTER and not in DUTYROSTER, so the answer is 2 from init and not the duty
    // roster 50 added above. Zero means that the day has no roster.
    QCOMPARE(dm->FindRosterId(QStringLiteral("E2"), QStringLiteral("11001"), DutyFixture::monday()),
             2);
    QCOMPARE(dm->FindRosterId(QStringLiteral("E2"), QStringLiteral("11001"), QDate(2026, 3, 3)), 0);
}

void DutyBuildTest::dayTakesItsOwnRoster_data()
{
    // When the next day's roster of the company was made: its key is the lower one.
    QTest::addColumn<QString>("nextDayAt");
    QTest::newRow("next morning") << "07:00";
    // The boundary case: a day's range that included its end would let Wednesday 00:00 count as
    // Tuesday.
    QTest::newRow("next midnight") << "00:00";
}

// Tuesday's build takes Tuesday's roster as crew, though Wednesday's roster (or one at
// Wednesday's first moment) has the lower key and would come first by key.
void DutyBuildTest::dayTakesItsOwnRoster()
{
    QFETCH(QString, nextDayAt);
    const QDate tuesday = DutyFixture::monday().addDays(1);
    fx->addRoster(40, QStringLiteral("E1"), tuesday.addDays(1), {2});
    // addRoster is given a date only, so the time of day is written afterwards, for example
    // 2026-03-04 07:00.
    fixture.tdb->exec(QStringLiteral("UPDATE ROSTER SET ROSTER_DATE = '%1 %2' WHERE ROSTER_ID = 40")
                          .arg(tuesday.addDays(1).toString(Qt::ISODate), nextDayAt));
    fx->addRoster(50, QStringLiteral("E1"), tuesday, {4});
    build(tuesday);
    // Member 4 is on Tuesday's roster and member 2 on Wednesday's, so the crew shows which roster
    // was taken.
    QCOMPARE(crew(), QStringList{QStringLiteral("4")});
    QCOMPARE(dm->FindRosterId(QStringLiteral("E1"), QStringLiteral("11001"), tuesday), 50);
}

// The failure is set on the crew table alone. All three tables are counted after the throw, so a
// delete that ran before the failing one must have been undone.
void DutyBuildTest::failedDeleteKeepsEverything()
{
    build(DutyFixture::monday());
    fx->failOn(QStringLiteral("DUTY_CREW"), QStringLiteral("DELETE"));
    QVERIFY_THROWS_EXCEPTION(std::exception, dm->DeleteDutyRoster());
    QCOMPARE(duties().size(), 4);
    QCOMPARE(crew().size(), 3);
    QCOMPARE(fx->count(QStringLiteral("SELECT COUNT(*) FROM DUTYROSTER")), 1);
}

void DutyBuildTest::deleteRemovesDutiesCrewAndRoster()
{
    build(DutyFixture::monday());
    // A second duty roster with a duty of its own shows that the delete is limited to the one the
    // module has current.
    fx->addDutyRoster(60, QDate(2026, 3, 9));
    fx->addDuty(61, 60, QStringLiteral("MOP"), 1);
    dm->DeleteDutyRoster();
    // Read without a join, so a duty left behind by the deleted duty roster would show up here.
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_ROSTER_ID FROM DUTY_PERFORMED")),
             QStringList{"60"});
    QVERIFY(crew().isEmpty());
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_ROSTER_ID FROM DUTYROSTER")), QStringList{"60"});
}

void DutyBuildTest::cancelBringsADeletedRowBack()
{
    fx->addDutyRoster(70, DutyFixture::monday(), QStringLiteral("E1"), 1);
    QVERIFY(dm->FindDutyRoster(QStringLiteral("E1"), QStringLiteral("11001"), QString(),
                               DutyFixture::monday()));
    QCOMPARE(dm->tqDutyroster.fieldByName(QStringLiteral("PERSONNELNO")).asString(),
             QStringLiteral("101"));
    // The removal is only pending at this point, which is why CancelChanges can still bring the
    // row back.
    dm->tqDutyroster.remove();
    QVERIFY(dm->HasPendingUpdates());
    dm->CancelChanges();
    QVERIFY(!dm->HasPendingUpdates());
    QCOMPARE(dm->tqDutyroster.recordCount(), 1);
    // Editing and saving after the cancel proves that the restored row is a normal one: the save
    // has to update the stored row, neither deleting it nor adding another.
    dm->tqDutyroster.edit();
    dm->tqDutyroster.fieldByName(QStringLiteral("OFFICER_IN_CHARGE")).setValue(2);
    dm->SaveChanges();
    QCOMPARE(fx->rows(QStringLiteral("SELECT OFFICER_IN_CHARGE FROM DUTYROSTER")),
             QStringList{"2"});
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
FIRE_TEST_GUILESS_MAIN(DutyBuildTest)
#include "tst_dutybuild.moc"
