// A built day's rosters as their readers find them: the personnel picker's roster search and
// the E911 conversion's crew of a unit list exactly the members the build placed.
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/personnelpicker/PersonnelListSql.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TdmE911toIncident.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmBuildRoster.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/roster/RosterFixture.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <algorithm>
#include <memory>
#include <QTest>

using namespace fire;

namespace {

const QString fdid = QStringLiteral("12345");
// Dates in the tests count from here, so D + 1 is 3 March and D + 3 is 5 March, the day written
// out in the alarm rows below.
const QDate D(2026, 3, 2);
constexpr int userId = 7;

// The members a day of that letter places on a station ("" for every station), in order.
QList<int> placedOn(const QString& letter, const QString& station = {})
{
    // Each placed row is text parted by bars, with the station in section 0 and the member's
    // number in section 2. The numbers are sorted so that a comparison tests who was placed, not
    // in what order.
    QList<int> ids;
    for (const QString& row : test::RosterFixture::placed(letter))
        if (station.isEmpty() || row.section(QLatin1Char('|'), 0, 0) == station)
            ids << row.section(QLatin1Char('|'), 2, 2).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Each test builds two consecutive days through the build window, lets one reader loose on them
// and compares the members it finds with placedOn(). Two days stand side by side so that a reader
// has to choose the right one.
class RosterReadersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void thePickerListsTheMembersPlaced();
    void theE911ConversionCrewsAUnitWithItsStationsMembers();

private:
    void buildDay(const QDate& day);
    QList<int> ids(const QString& sql);

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture fixture;
};

void RosterReadersTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    // The global only borrows what main owns, so cleanup() clears it before main is destroyed.
    dmMain = main.get();
    fixture.start();
    test::RosterFixture(*fixture.tdb).addThreeStations(fdid, QDateTime(D, QTime(7, 0)));
    test::TestAccess::grant(userId, 1, 14, 1);
}

void RosterReadersTest::cleanup()
{
    // Taken down in the reverse order of init(): the fixture stops while dmMain still points to a
    // live object.
    fixture.stop();
    dmMain = nullptr;
    main.reset();
    settings.reset();
}

// Builds one day as a user would, by preparing the window and pressing its build button. A message
// shown during the build fails the check at the end, so a day that could not be built quietly is
// noticed here.
void RosterReadersTest::buildDay(const QDate& day)
{
    TdmRosterBuild build;
    TdmRosterMethod method;
    TfmBuildRoster window(build, method);
    window.Prepare(fdid, day, QDate());
    window.bbBuildClick();
    QCOMPARE(fixture.answers->shown().size(), 0);
}

// The query must select a single number column, because the whole text of each row is turned into
// one number. The result is sorted like that of placedOn().
QList<int> RosterReadersTest::ids(const QString& sql)
{
    QList<int> found;
    for (const QString& row : test::rowsAsText(fixture.tdb->db(), sql))
        found << row.toInt();
    std::sort(found.begin(), found.end());
    return found;
}

void RosterReadersTest::thePickerListsTheMembersPlaced()
{
    buildDay(D);
    buildDay(D.addDays(1));
    PersonnelCriteria criteria;
    criteria.UseRoster = true;
    criteria.FDID = fdid;
    criteria.RosterDate = D.addDays(1);
    Query listed(fireDatabase, QString());
    // The query is opened after prepareRoster() has set it up from the criteria, which name the
    // second of the two days built.
    PersonnelListSql::prepareRoster(listed, criteria, PersonnelSort::PersonnelNo);
    listed.open();
    QList<int> found;
    for (listed.first(); !listed.eof(); listed.next())
        found << listed.fieldByName(QStringLiteral("EMPLOYEE_ID")).asInteger();
    // The search is asked for personnel number order while placedOn() sorts by member number, so
    // both lists are brought to the same order.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, placedOn(QStringLiteral("B")));
}

void RosterReadersTest::theE911ConversionCrewsAUnitWithItsStationsMembers()
{
    buildDay(D.addDays(2));
    buildDay(D.addDays(3));
    TUserPref::Values prefs;
    // The E911 rows below name no department; this preference names the one whose rosters were
    // built.
    prefs.defaultFDID = fdid;
    TUserPref::Write(TUserPref::Compose(prefs));
    // Makes sure SYSTEM holds a row with an incident number before the conversion runs, without
    // adding a second one.
    if (fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTEM")).toInt() == 0)
        fixture.tdb->exec(QStringLiteral("INSERT INTO SYSTEM (INCIDENTNO) VALUES ('0')"));
    // An alarm at 10:00 on the fourth day, after the 07:00 start: that day's crew of E2.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, PRIMARY_UNIT, DATEOFALARM, "
                       "LOCATION_ID) VALUES (1, 'CAD1', 'E2', '2026-03-05 10:00:00', 88)"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT, ACTIVITYCODE, "
                       "ACTIVITYDATE) VALUES (1, 1, 'E2', 'D', '2026-03-05 10:00:00')"));
    TdmE911 e911;
    TdmNewFireAdmin incidents;
    // The global points to a local object here, so it is cleared again before that object goes out
    // of scope.
    dmNewFireAdmin = &incidents;
    e911.SetCurrentE911Id(1);
    e911.Reload();
    TdmE911toIncident conversion(e911);
    conversion.LinkE911ToIncident();
    dmNewFireAdmin = nullptr;
    // The table is read without a filter, so a response row for a member of another station would
    // make the lists differ.
    QCOMPARE(ids(QStringLiteral("SELECT PERSONNELID FROM PERSONNELRESPONSE")),
             placedOn(QStringLiteral("A"), QStringLiteral("E2")));
}

FIRE_TEST_MAIN(RosterReadersTest)
#include "tst_rosterreaders.moc"
