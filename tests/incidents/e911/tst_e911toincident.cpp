// The conversion of an E911 record into a new incident: the incident's rows, one apparatus
// per unit (units differing only in case are one) with its times and its crew from the
// duty roster of the day, the business as owner, the link; all or nothing, with the
// drawn number used up; two attachments converting at once draw two numbers; Create in
// the maintenance window saving the record first, showing a refusal, Edit then opening
// the new incident. Two workstations: a save B's change refused is all or nothing, however
// the reconcile form is answered (Abort and Skip used to commit the rest and convert the
// refused unit), and a conversion goes only from the record as stored and shown.
#include "core/app/TUserPref.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TdmE911toIncident.h"
#include "incidents/e911/TE911Entry.h"
#include "incidents/e911/TfmEditE911.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedIncidentWindow.h"
#include "tests/support/SearchRowWrites.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The department of these tests: init stores it as the user's default, the rosters are filed under
// it, and the converted incidents are expected to carry it.
const QString fdid = QStringLiteral("12345");

// One person on a roster. A null mark is written as SQL NULL and an empty one as an empty string,
// so the tests can tell a mark never set from one left blank.
struct CrewMember {
    int employeeId;
    const char* absent; // nullptr: not set
};

// Find in the maintenance window: the search lists every record and the one with the CADID
// is double-clicked.
void findRecord(QWidget* window, const QString& cadid)
{
    // The handler is set before the click on Find, since the dialog opens during that click. The
    // CADID is captured by value, so the handler depends on nothing of the caller's.
    ModalDriver::onNextModal([cadid](QWidget* w) {
        auto* dlg = qobject_cast<TfmNewE911SearchDlg*>(w);
        QVERIFY(dlg);
        ModalDriver::click(w, QStringLiteral("bbSelect"));
        // locate moves the data set to the wanted record, and recNo then serves as the grid row,
        // so it counts from 0 here. The record must be on the first page read, which holds for the
        // one or two records of these tests.
        QVERIFY(dlg->Result.cdsSearch.locate(QStringLiteral("CADID"), cadid));
        auto* grid = w->findChild<DBGrid*>(QStringLiteral("grdSearch"));
        emit grid->doubleClicked(grid->model()->index(dlg->Result.cdsSearch.recNo(), 0));
    });
    ModalDriver::click(window, QStringLiteral("bbFind"));
}

QPushButton* button(QWidget* w, const char* name)
{
    // findChild gives a null pointer for a name the window lacks, and the callers use the result
    // at once, so a renamed button must be renamed in the tests too.
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

// Each test builds its calls, details and rosters through the helpers below, converts, and
// compares the stored rows as text. Rows are written as fields joined by "|", with "null" for an
// empty column, which makes NULL and an empty string differ in a comparison.
class E911ToIncidentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void convertsUnitsTimesAndCrew();
    void rosterDay_data();
    void rosterDay();
    void addressAndOwner_data();
    void addressAndOwner();
    void failureWritesNothingButUsesTheNumber();
    void detailsNamingNoUnitGiveNoApparatus();
    void linkedRecordIsNotConvertedAgain();
    void twoAttachmentsDrawTwoNumbers();
    void createInTheWindowThenEditOpensTheIncident();
    void refusedConversionShowsTheServersMessage();
    void refusedSaveConvertsNothing();
    void handMadeRecordConverts();
    void saveRefusedInTheReconcileFormWritesNothing_data();
    void saveRefusedInTheReconcileFormWritesNothing();
    void conversionAfterAnotherWorkstationsChange_data();
    void conversionAfterAnotherWorkstationsChange();

private:
    // Stores one call under CADID "CAD" and its id, always at location 88. An empty alarm or cross
    // street becomes NULL, but a missing business is written as 0, so the conversion has to take 0
    // for no owner.
    void addRecord(int id, const QString& primaryUnit, const QString& alarm,
                   const QString& crossStreet = QString(), int businessId = 0)
    {
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO E911 (ID, CADID, PRIMARY_UNIT, DATEOFALARM, "
                           "CROSS_STREET, BUSINESS_ID, LOCATION_ID) VALUES "
                           "(%1, 'CAD%1', '%2', %3, %4, %5, 88)")
                .arg(id)
                .arg(primaryUnit)
                .arg(alarm.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(alarm))
                .arg(crossStreet.isEmpty() ? QStringLiteral("NULL")
                                           : QStringLiteral("'%1'").arg(crossStreet))
                .arg(businessId));
    }
    // One dispatch detail. In these tests code D is the dispatch, A the arrival and C the clear;
    // they end up as the in-service, arrival and clear times of an apparatus.
    void addDetail(int id, const QString& unit, const QString& code, const QString& when)
    {
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT, ACTIVITYCODE, "
                           "ACTIVITYDATE) VALUES (%1, %2, '%3', '%4', '%5')")
                .arg(id)
                .arg(++detailId)
                .arg(unit, code, when));
    }
    // One company's roster for one day, with its crew. ROSTER_ID is drawn once and shared by the
    // roster and its members, while each member gets a key from a counter of its own.
    void addRoster(const QString& company, const QString& day, const QList<CrewMember>& crew)
    {
        const int rosterId = ++rosterCount;
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, ROSTER_DATE) "
                           "VALUES (%1, '%2', '%3', '%4')")
                .arg(rosterId)
                .arg(fdid, company, day));
        for (const CrewMember& member : crew)
            fixture.tdb->exec(
                QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                               "EMPLOYEE_ID, ABSENT) VALUES (%1, %2, %3, %4)")
                    .arg(++rosterEmployeeCount)
                    .arg(rosterId)
                    .arg(member.employeeId)
                    .arg(member.absent ? QStringLiteral("'%1'").arg(QLatin1String(member.absent))
                                       : QStringLiteral("NULL")));
    }
    void setShiftStart(const QString& department, const QString& start)
    {
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO ROSTER_METHOD (FDID, SHIFT_START_DATE) VALUES "
                           "('%1', '%2')")
                .arg(department, start));
    }
    // Sets the last number used, not the next one: with 41 here the conversion draws 42. It is an
    // UPDATE and needs the row that init makes sure of.
    void setCounter(const QString& value)
    {
        fixture.tdb->exec(QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = '%1'").arg(value));
    }
    // Converts record id; *fixture.answers the link's incident number.
    QString convert(int id)
    {
        // The record is read again before each conversion, because a conversion is refused when
        // the record in memory is no longer the stored one. A DatabaseError passes through to the
        // caller.
        dm->SetCurrentE911Id(id);
        dm->Reload();
        TdmE911toIncident conversion(*dm);
        conversion.LinkE911ToIncident();
        return conversion.IncidentNo();
    }
    QStringList rows(const QString& sql) { return test::rowsAsText(fixture.tdb->db(), sql); }
    int count(const char* table)
    {
        return fixture.tdb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    // Lists who was put on which apparatus, as "E1|11|1" for unit, employee and attendance. The
    // join needs both ID and APPARATUSNO, since all the units of one incident share the ID.
    // Sorting by apparatus and person gives the lists a fixed order.
    QStringList crew()
    {
        return rows(QStringLiteral("SELECT A.APPARATUSID, P.PERSONNELID, P.ATTENDFLAG FROM "
                                   "PERSONNELRESPONSE P JOIN APPARATUSRESPONSE A ON A.ID = P.ID "
                                   "AND A.APPARATUSNO = P.APPARATUSNO ORDER BY A.APPARATUSNO, "
                                   "P.PERSONNELID"));
    }

    // Declared in the order init fills them; cleanup lets them go in reverse, so the data modules
    // are gone before the fixture stops and the settings outlast both.
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<TdmE911> dm;
    std::unique_ptr<TdmNewFireAdmin> incidents;
    // These counters aren't set back by init. One object runs all the tests, so keys grow on from
    // test to test; they need only be unique, and no test relies on a certain value.
    int detailId = 0;
    int rosterCount = 0;
    int rosterEmployeeCount = 0;
};

void E911ToIncidentTest::init()
{
    // The settings have to stand before the preferences are written, and the preferences before
    // the data modules are made. The default FDID stored here is the department the incidents are
    // created for.
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    TUserPref::Values prefs;
    prefs.defaultFDID = fdid;
    TUserPref::Write(TUserPref::Compose(prefs));
    // The counter row is added only if the database has none. It starts at '0', so a test that
    // sets no counter expects 0000001 as its first number.
    if (count("SYSTEM") == 0)
        fixture.tdb->exec(QStringLiteral("INSERT INTO SYSTEM (INCIDENTNO) VALUES ('0')"));
    dm = std::make_unique<TdmE911>();
    incidents = std::make_unique<TdmNewFireAdmin>();
    // The global only borrows the module that the test object owns. cleanup therefore sets it to
    // null before the module is destroyed, so it never points to a deleted one.
    dmNewFireAdmin = incidents.get();
}

void E911ToIncidentTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    dmNewFireAdmin = nullptr;
    incidents.reset();
    dm.reset();
    fixture.stop();
    settings.reset();
}

// One call with two units, E1 also spelt e1. The expected times show the choice among several
// details: E1 arrived by e1's 10:05, not by its own 10:07. The incident takes 10:05 as its
// arrival, and T2's 10:50 as its clear, which is later than E1's 10:40.
void E911ToIncidentTest::convertsUnitsTimesAndCrew()
{
    setCounter(QStringLiteral("41"));
    addRecord(1, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(1, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(1, QStringLiteral("T2"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:01:00"));
    addDetail(1, QStringLiteral("e1"), QStringLiteral("A"), QStringLiteral("2026-03-05 10:05:00"));
    addDetail(1, QStringLiteral("E1"), QStringLiteral("A"), QStringLiteral("2026-03-05 10:07:00"));
    addDetail(1, QStringLiteral("T2"), QStringLiteral("A"), QStringLiteral("2026-03-05 10:09:00"));
    addDetail(1, QStringLiteral("e1"), QStringLiteral("C"), QStringLiteral("2026-03-05 10:40:00"));
    addDetail(1, QStringLiteral("T2"), QStringLiteral("C"), QStringLiteral("2026-03-05 10:50:00"));
    // Absent ("Y") stays home; an empty or other mark is on duty.
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"),
              {{11, nullptr}, {12, "Y"}, {13, "N"}, {14, ""}});
    addRoster(QStringLiteral("T2"), QStringLiteral("2026-03-05"), {{21, nullptr}});
    // Another day's and another company's rosters are not this crew.
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-04"), {{31, nullptr}});
    addRoster(QStringLiteral("E3"), QStringLiteral("2026-03-05"), {{41, nullptr}});

    // Has to exist before the conversion, as it can report only writes made while it is there.
    const test::SearchRowWrites searchWrites(*fixture.tdb);
    // The counter goes from 41 to 42, and the incident gets the number filled with zeros to seven
    // digits, while SYSTEM keeps the plain "42".
    QCOMPARE(convert(1), QStringLiteral("0000042"));
    QCOMPARE(rows(QStringLiteral("SELECT INCIDENTNO FROM SYSTEM")), QStringList({"42"}));
    // The search row is written once, with its alarm: no index keeps an empty alarm date.
    QCOMPARE(searchWrites.all(), QStringList({"INSERT|2026-03-05 10:00:00"}));
    QCOMPARE(rows(QStringLiteral("SELECT M.INCIDENTNO, M.EXPOSURE, M.FDID, M.COMPANY_ID, "
                                 "M.USERID, B.LOCATION_ID, B.HAZARDOUSMATERIALSRELEASED, "
                                 "B.MIXEDPROPERTYUSE, B.INCIDENTTYPE, "
                                 "CAST(S.ALARMDATE AS VARCHAR(24)), "
                                 "CAST(S.ARRIVALDATE AS VARCHAR(24)), S.CONTROLLEDDATE, "
                                 "CAST(S.CLEAREDDATE AS VARCHAR(24)) "
                                 "FROM FIRE_INCIDENT_MASTER M JOIN "
                                 "FIRE_INCIDENT_BASE_INFORMATION B ON B.INCIDENTNO = "
                                 "M.INCIDENTNO AND B.EXPOSURE = M.EXPOSURE AND B.FDID = M.FDID "
                                 "JOIN ALARM_STATISTICS S ON S.ID = B.ID")),
             QStringList({"0000042|0|12345|E1|null|88|N|NN|null|2026-03-05 10:00:00.0000|"
                          "2026-03-05 10:05:00.0000|null|2026-03-05 10:50:00.0000"}));
    // One apparatus for E1 and e1, with the first time of each code of both.
    QCOMPARE(rows(QStringLiteral("SELECT APPARATUSID, TRIM(FDID), APPARATUSUSE, SENTFLAG, "
                                 "NUMBERPEOPLE, CAST(INSERVICEDATE AS VARCHAR(24)), "
                                 "CAST(ARRIVALDATE AS VARCHAR(24)), "
                                 "CAST(CLEARDATE AS VARCHAR(24)) FROM APPARATUSRESPONSE "
                                 "ORDER BY APPARATUSNO")),
             QStringList({"E1|12345|1|1|3|2026-03-05 10:00:00.0000|2026-03-05 10:05:00.0000|"
                          "2026-03-05 10:40:00.0000",
                          "T2|12345|1|1|1|2026-03-05 10:01:00.0000|2026-03-05 10:09:00.0000|"
                          "2026-03-05 10:50:00.0000"}));
    // E1's crew is 11, 13 and 14, which agrees with its NUMBERPEOPLE of 3: employee 12 is marked
    // absent, 31 is on the roster of the day before, and 41 belongs to E3, a unit without a detail
    // in this call.
    QCOMPARE(crew(), QStringList({"E1|11|1", "E1|13|1", "E1|14|1", "T2|21|1"}));
    QCOMPARE(rows(QStringLiteral("SELECT L.ID, TRIM(L.FDID), TRIM(L.INCIDENTNO), "
                                 "TRIM(L.EXPOSURE) FROM E911TOINCIDENT L")),
             QStringList({"1|12345|0000042|0"}));
    QCOMPARE(fixture.answers->shown().size(), 0);
}

void E911ToIncidentTest::rosterDay_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<bool>("ownDepartmentRow");
    QTest::addColumn<QString>("crewDay");
    // A shift that starts at 07:00 runs into the next morning, so one second before it the crew is
    // still that of 4 March. From 07:00:00 on it is that of the 5th.
    QTest::newRow("before the shift start") << "2026-03-05 06:59:59" << true << "04";
    QTest::newRow("at the shift start") << "2026-03-05 07:00:00" << true << "05";
    // An alarm at exactly 00:00:00 is the exception: it lies before 07:00 and still takes the
    // roster of its own date.
    QTest::newRow("midnight") << "2026-03-05 00:00:00" << true << "05";
    // Without a row of its own the first department's start applies.
    QTest::newRow("first department's start") << "2026-03-05 06:59:59" << false << "04";
}

void E911ToIncidentTest::rosterDay()
{
    QFETCH(QString, alarm);
    QFETCH(bool, ownDepartmentRow);
    QFETCH(QString, crewDay);
    // The first department by FDID starts at noon, the incident's at 07:00.
    setShiftStart(QStringLiteral("00001"), ownDepartmentRow ? QStringLiteral("2000-01-01 12:00")
                                                            : QStringLiteral("2000-01-01 07:00"));
    // With a row of its own the department starts at 07:00 and the first one at noon. Had the
    // wrong row been used, the alarm at 07:00:00 would fall before noon and give the crew of the
    // 4th, not the expected 5th.
    if (ownDepartmentRow)
        setShiftStart(fdid, QStringLiteral("2000-01-01 07:00"));
    addRecord(1, QStringLiteral("E1"), alarm);
    addDetail(1, QStringLiteral("E1"), QStringLiteral("D"), alarm);
    // The employee numbers are the days of the rosters, 4 and 5, so the last digit of crewDay
    // names the expected person: "04" gives "E1|4|1".
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-04"), {{4, nullptr}});
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"), {{5, nullptr}});

    convert(1);
    QCOMPARE(crew(), QStringList({QStringLiteral("E1|%1|1").arg(crewDay.right(1))}));
}

void E911ToIncidentTest::addressAndOwner_data()
{
    QTest::addColumn<QString>("primaryUnit");
    QTest::addColumn<QString>("crossStreet");
    QTest::addColumn<int>("businessId");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QStringList>("people");
    // The cross street has 37 characters and is cut to its first 30, ending in "AVEN". A call with
    // a cross street gets location type 2; the row below has none and gets type 1 with no cross
    // street.
    QTest::newRow("cross street cut, owner")
        << "E1"
        << "NORTH MAIN STREET AND ELM AVENUE WEST" << 77 << "2|NORTH MAIN STREET AND ELM AVEN"
        << "E1" << QStringList({"O|77"});
    // The company is taken from the primary unit and cut to ten characters, so ENGINE-COMPANY-12
    // becomes ENGINE-COM. Business 0 must give no owner row at all.
    QTest::newRow("street address, no owner") << "ENGINE-COMPANY-12"
                                              << "" << 0 << "1|null"
                                              << "ENGINE-COM" << QStringList();
}

void E911ToIncidentTest::addressAndOwner()
{
    QFETCH(QString, primaryUnit);
    QFETCH(QString, crossStreet);
    QFETCH(int, businessId);
    addRecord(1, primaryUnit, QStringLiteral("2026-03-05 10:00:00"), crossStreet, businessId);
    convert(1);
    // value(0) gives an empty string when the query finds no row, so a missing address fails as a
    // plain difference instead of reading past the end of the list.
    QTEST(rows(QStringLiteral("SELECT LOCATIONTYPE, CROSSSTREET FROM INCIDENTADDRESS")).value(0),
          "address");
    QTEST(rows(QStringLiteral("SELECT COMPANY_ID FROM FIRE_INCIDENT_MASTER")).value(0), "company");
    QTEST(rows(QStringLiteral("SELECT P.PERSONTYPE, P.NAME_ID FROM INCIDENTPEOPLE P JOIN "
                              "FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = P.ID")),
          "people");
}

// The failure is forced as late as possible: owner, both units and three of the four crew members
// can be written before employee 22 breaks the check constraint. Whatever was not in the same
// transaction would be left behind in one of the tables counted below.
void E911ToIncidentTest::failureWritesNothingButUsesTheNumber()
{
    setCounter(QStringLiteral("7"));
    addRecord(1, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"), QString(), 77);
    addDetail(1, QStringLiteral("E1"), QStringLiteral("A"), QStringLiteral("2026-03-05 10:05:00"));
    addDetail(1, QStringLiteral("T2"), QStringLiteral("A"), QStringLiteral("2026-03-05 10:06:00"));
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"), {{11, nullptr}, {12, nullptr}});
    addRoster(QStringLiteral("T2"), QStringLiteral("2026-03-05"), {{21, nullptr}, {22, nullptr}});
    // The last crew row written is refused.
    fixture.tdb->exec(
        QStringLiteral("ALTER TABLE PERSONNELRESPONSE ADD CONSTRAINT CK_FORCED_FAILURE "
                       "CHECK (PERSONNELID <> 22)"));

    QVERIFY_THROWS_EXCEPTION(DatabaseError, convert(1));
    for (const char* table : {"FIRE_INCIDENT_MASTER", "FIRE_INCIDENT_BASE_INFORMATION",
                              "ALARM_STATISTICS", "INCIDENTADDRESS", "APPARATUSRESPONSE",
                              "PERSONNELRESPONSE", "INCIDENTPEOPLE", "E911TOINCIDENT"})
        QVERIFY2(count(table) == 0, table);
    // The number is drawn outside the transaction that was rolled back: 7 became 8 and stays 8,
    // though no incident has it. The second attempt gets 9, so a gap in the numbers is normal
    // after a failure.
    QCOMPARE(rows(QStringLiteral("SELECT INCIDENTNO FROM SYSTEM")), QStringList({"8"}));

    fixture.tdb->exec(
        QStringLiteral("ALTER TABLE PERSONNELRESPONSE DROP CONSTRAINT CK_FORCED_FAILURE"));
    // After the constraint is dropped the same record converts completely. That shows the failed
    // attempt left neither a link, which would have stopped it, nor rows in the way.
    QCOMPARE(convert(1), QStringLiteral("0000009"));
    QCOMPARE(crew(), QStringList({"E1|11|1", "E1|12|1", "T2|21|1", "T2|22|1"}));
    QCOMPARE(count("INCIDENTPEOPLE"), 1);
    QCOMPARE(count("E911TOINCIDENT"), 1);
}

void E911ToIncidentTest::detailsNamingNoUnitGiveNoApparatus()
{
    // No dispatch detail names a unit, and the primary unit has no arrival or clear.
    addRecord(1, QStringLiteral("E1"), QString());
    // One unit is empty and the other only blanks; neither may become an apparatus. E1 has a
    // roster on that day, so a crew written for the primary unit alone would show up in the
    // counts.
    addDetail(1, QString(), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(1, QStringLiteral("  "), QStringLiteral("A"), QStringLiteral("2026-03-05 10:05:00"));
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"), {{11, nullptr}});

    QCOMPARE(convert(1), QStringLiteral("0000001"));
    QCOMPARE(count("APPARATUSRESPONSE"), 0);
    QCOMPARE(count("PERSONNELRESPONSE"), 0);
    QCOMPARE(rows(QStringLiteral("SELECT ALARMDATE, ARRIVALDATE, CLEAREDDATE FROM "
                                 "ALARM_STATISTICS")),
             QStringList({"null|null|null"}));
    // The incident and its link are made all the same: a call without usable details is converted,
    // only without apparatus, crew and times.
    QCOMPARE(count("E911TOINCIDENT"), 1);
}

void E911ToIncidentTest::linkedRecordIsNotConvertedAgain()
{
    addRecord(1, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(1, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    QCOMPARE(convert(1), QStringLiteral("0000001"));
    // The second call finds the link and answers with the number it holds. The counter below still
    // stands at 1, so no number is drawn for a record already converted.
    QCOMPARE(convert(1), QStringLiteral("0000001"));
    QCOMPARE(count("FIRE_INCIDENT_MASTER"), 1);
    QCOMPARE(count("APPARATUSRESPONSE"), 1);
    QCOMPARE(rows(QStringLiteral("SELECT INCIDENTNO FROM SYSTEM")), QStringList({"1"}));
}

void E911ToIncidentTest::twoAttachmentsDrawTwoNumbers()
{
    addRecord(1, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(1, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    addRecord(2, QStringLiteral("T2"), QStringLiteral("2026-03-05 10:30:00"));
    addDetail(2, QStringLiteral("T2"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:30:00"));
    // A second connection to the same database under the name FIRE2. It is declared before the
    // conversion that uses it, so it is also destroyed after it.
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("FIRE2"));

    dm->SetCurrentE911Id(1);
    dm->Reload();
    TdmE911 otherRecord;
    otherRecord.SetCurrentE911Id(2);
    otherRecord.Reload();
    TdmE911toIncident first(*dm);
    TdmE911toIncident second(otherRecord, nullptr, QStringLiteral("FIRE2"));
    // The second workstation converts while the first one's conversion is not committed.
    first.onWritten = [&second]() { second.LinkE911ToIncident(); };
    first.LinkE911ToIncident();

    QCOMPARE(first.IncidentNo(), QStringLiteral("0000001"));
    QCOMPARE(second.IncidentNo(), QStringLiteral("0000002"));
    // The join goes from each link to its incident and on to the company, so it would also show
    // two different numbers attached to the wrong records.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(L.INCIDENTNO), M.COMPANY_ID FROM E911TOINCIDENT L "
                                 "JOIN FIRE_INCIDENT_MASTER M ON M.INCIDENTNO = L.INCIDENTNO "
                                 "ORDER BY L.ID")),
             QStringList({"0000001|E1", "0000002|T2"}));
}

void E911ToIncidentTest::createInTheWindowThenEditOpensTheIncident()
{
    setCounter(QStringLiteral("41"));
    addRecord(8, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(8, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(8, QStringLiteral("e1"), QStringLiteral("A"), QStringLiteral("2026-03-05 10:05:00"));
    // T2 has only a clear and no roster. It still becomes an apparatus, with 0 people, as the
    // counts at the end of the test expect.
    addDetail(8, QStringLiteral("T2"), QStringLiteral("C"), QStringLiteral("2026-03-05 10:50:00"));
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"), {{11, nullptr}});
    // Declared before the entry, because the factory set below keeps a reference to this list and
    // is called while the entry runs.
    QList<IncidentOpenRequest> shown;
    TE911Entry entry;
    // Takes the place of the real incident window, so that Edit leaves its request in the list and
    // the test can see which incident would have been opened.
    entry.MakeIncidentWindow = [&shown](QWidget*) {
        return std::make_unique<test::RecordedIncidentWindow>(shown);
    };
    // The whole dialogue with the window stands in this handler, since Execute below returns only
    // when the window is closed. findRecord sets another handler from inside it, for the search
    // dialog that opens on top.
    ModalDriver::onNextModal([](QWidget* w) {
        findRecord(w, QStringLiteral("CAD8"));
        QVERIFY(button(w, "bbCreate")->isEnabled());
        ModalDriver::click(w, QStringLiteral("bbCreate"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edIncidentNo"))->text(),
                 QStringLiteral("0000042"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edExposure"))->text(),
                 QStringLiteral("0"));
        // Create and Edit change places once the record has its link. This must hold right after
        // the conversion and again after the record is found anew, when the link comes from the
        // database.
        QVERIFY(!button(w, "bbCreate")->isEnabled());
        QVERIFY(button(w, "bbEdit")->isEnabled());
        // Found again, the record shows its link.
        findRecord(w, QStringLiteral("CAD8"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edIncidentNo"))->text(),
                 QStringLiteral("0000042"));
        QVERIFY(!button(w, "bbCreate")->isEnabled());
        ModalDriver::click(w, QStringLiteral("bbEdit"));
    });
    entry.Execute(nullptr);

    QCOMPARE(shown.size(), 1);
    QCOMPARE(QStringList({shown.first().fdid, shown.first().incidentNo, shown.first().exposure}),
             QStringList({fdid, "0000042", "0"}));
    // Creating the incident leaves exactly one audit entry under its number, and opening it with
    // Edit adds none.
    QCOMPARE(rows(QStringLiteral("SELECT FORMNAME, INCIDENTNO FROM INCIDENT_AUDIT_TRAIL")),
             QStringList({"Created Incident - (E911) |0000042"}));
    QCOMPARE(rows(QStringLiteral("SELECT APPARATUSID, NUMBERPEOPLE FROM APPARATUSRESPONSE "
                                 "ORDER BY APPARATUSNO")),
             QStringList({"E1|1", "T2|0"}));
    QCOMPARE(crew(), QStringList({"E1|11|1"}));
}

void E911ToIncidentTest::refusedConversionShowsTheServersMessage()
{
    addRecord(8, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(8, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"), {{11, nullptr}});
    fixture.tdb->exec(
        QStringLiteral("ALTER TABLE PERSONNELRESPONSE ADD CONSTRAINT CK_FORCED_FAILURE "
                       "CHECK (PERSONNELID <> 11)"));
    // The window works on the global dmE911, so the module is made first. The inner block ends the
    // window's life before FreeE911DataModule destroys the module the window refers to.
    CreateE911DataModule(nullptr);
    {
        TfmEditE911 window(*dmE911);
        window.show();
        findRecord(&window, QStringLiteral("CAD8"));
        ModalDriver::click(&window, QStringLiteral("bbCreate"));
        QVERIFY(!fixture.answers->shown().isEmpty());
        // The name of the constraint can only come from the server's own error text, so finding it
        // shows that the message reached the user and was not replaced by a general one.
        QVERIFY2(fixture.answers->shown().last().text.contains(QStringLiteral("CK_FORCED_FAILURE")),
                 qPrintable(fixture.answers->shown().last().text));
        // Nothing was made, so Create is still offered.
        QVERIFY(button(&window, "bbCreate")->isEnabled());
        QVERIFY(window.findChild<QLineEdit*>(QStringLiteral("edIncidentNo"))->text().isEmpty());
    }
    FreeE911DataModule();
    QCOMPARE(count("FIRE_INCIDENT_MASTER"), 0);
    QCOMPARE(count("E911TOINCIDENT"), 0);
}

void E911ToIncidentTest::refusedSaveConvertsNothing()
{
    setCounter(QStringLiteral("5"));
    addRecord(8, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(8, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    CreateE911DataModule(nullptr);
    {
        TfmEditE911 window(*dmE911);
        window.show();
        findRecord(&window, QStringLiteral("CAD8"));
        // Too long for the business lookup, which refuses it.
        dmE911->cdsE911.edit();
        // 70 characters are put into the business name and not posted, so the edit is still open
        // when Create is clicked. Create has to take it in and save it before converting.
        dmE911->cdsE911.fieldByName(QStringLiteral("DBA"))
            .setAsString(QString(70, QLatin1Char('X')));
        ModalDriver::click(&window, QStringLiteral("bbCreate"));
        QVERIFY(button(&window, "bbCreate")->isEnabled());
    }
    FreeE911DataModule();
    QCOMPARE(count("FIRE_INCIDENT_MASTER"), 0);
    QCOMPARE(count("E911TOINCIDENT"), 0);
    // Still 5: the save fails before a number is drawn. This differs from a conversion that fails
    // while writing, which uses its number up.
    QCOMPARE(rows(QStringLiteral("SELECT INCIDENTNO FROM SYSTEM")), QStringList({"5"}));
}

void E911ToIncidentTest::handMadeRecordConverts()
{
    setCounter(QStringLiteral("41"));
    addRoster(QStringLiteral("E1"), QStringLiteral("2026-03-05"), {{11, nullptr}, {12, nullptr}});
    addRoster(QStringLiteral("T2"), QStringLiteral("2026-03-05"), {{21, nullptr}});
    CreateE911DataModule(nullptr);
    {
        TfmEditE911 window(*dmE911);
        window.show();
        ModalDriver::click(&window, QStringLiteral("bbInsert"));
        ModalDriver::type(&window, QStringLiteral("dbeCADID"), QStringLiteral("HAND-1"));
        ModalDriver::type(&window, QStringLiteral("dbePrimaryUnit"), QStringLiteral("E1"));

        auto* grid = window.findChild<DBGrid*>(QStringLiteral("grdDetails"));
        QAbstractItemModel* cells = grid->model();
        // Cells as the grid's editor writes them: code, unit, date/time.
        const auto typeRow = [&](const QString& code, const QString& unit, const QString& when) {
            // Writes into the current row, so it has to follow the action that appended the row
            // and made it current. Column 0 is the code, 1 the unit and 7 the date and time.
            const int row = dmE911->cdsDetails.recNo();
            QVERIFY(cells->setData(cells->index(row, 0), code, Qt::EditRole));
            QVERIFY(cells->setData(cells->index(row, 1), unit, Qt::EditRole));
            QVERIFY(cells->setData(cells->index(row, 7), when, Qt::EditRole));
        };
        // The context menu's Insert, the Insert key and Down on the last row each append.
        grid->findChild<QAction*>(QStringLiteral("actInsertDetail"))->trigger();
        typeRow(QStringLiteral("D"), QStringLiteral("E1"), QStringLiteral("03/05/2026 10:00"));
        QTest::keyClick(grid, Qt::Key_Down);
        typeRow(QStringLiteral("D"), QStringLiteral("T2"), QStringLiteral("03/05/2026 10:01"));
        QTest::keyClick(grid, Qt::Key_Insert);
        typeRow(QStringLiteral("A"), QStringLiteral("E1"), QStringLiteral("03/05/2026 10:05"));
        QTest::keyClick(grid, Qt::Key_Down);
        typeRow(QStringLiteral("A"), QStringLiteral("T2"), QStringLiteral("03/05/2026 10:19"));
        QTest::keyClick(grid, Qt::Key_Down);
        typeRow(QStringLiteral("C"), QStringLiteral("E1"), QStringLiteral("03/05/2026 10:40"));
        QTest::keyClick(grid, Qt::Key_Down);
        typeRow(QStringLiteral("C"), QStringLiteral("T2"), QStringLiteral("03/05/2026 10:50"));
        // Down on a new row with nothing typed appends no second empty one.
        QTest::keyClick(grid, Qt::Key_Down);
        // Six rows are typed. The first Down appends a seventh, the second finds it empty and
        // appends nothing, so the count is 7. Ctrl+Delete then removes the empty row again.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(dmE911->cdsDetails.recordCount(), 7);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dmE911->cdsDetails.recordCount(), 6);
        // A unit typed by mistake, deleted again.
        grid->findChild<QAction*>(QStringLiteral("actInsertDetail"))->trigger();
        // A unit that must leave no trace: without the deletion further down X9 would become a
        // third apparatus and a seventh stored detail.
        typeRow(QStringLiteral("D"), QStringLiteral("X9"), QStringLiteral("03/05/2026 10:02"));
        // An arrival mistyped, mended in its cell.
        const auto locate = [&](const char* unit, const char* code) {
            // The unit alone isn't enough, as E1 and T2 each have three details; unit and code
            // together name one row. The row found becomes the current one, which the edit and the
            // deletions then work on.
            QVERIFY(dmE911->cdsDetails.locate(
                QStringLiteral("UNIT;ACTIVITYCODE"),
                QVariantList{QString::fromLatin1(unit), QString::fromLatin1(code)}));
        };
        locate("T2", "A");
        // T2's arrival changes from 10:19 to 10:09. The apparatus is expected with 10:09, so the
        // conversion must use the corrected cell.
        QVERIFY(cells->setData(cells->index(dmE911->cdsDetails.recNo(), 7),
                               QStringLiteral("03/05/2026 10:09"), Qt::EditRole));
        locate("X9", "D");
        grid->findChild<QAction*>(QStringLiteral("actDeleteDetail"))->trigger();

        QVERIFY(button(&window, "bbCreate")->isEnabled());
        ModalDriver::click(&window, QStringLiteral("bbCreate"));
        QVERIFY2(fixture.answers->shown().isEmpty(),
                 qPrintable(fixture.answers->shown().value(0).text));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("edIncidentNo"))->text(),
                 QStringLiteral("0000042"));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM E911DETAILS")), QStringList({"6"}));

        // A stored detail deleted by the grid goes with the next save.
        locate("E1", "C");
        // E1's clear is deleted only after the conversion. The record is left with five details,
        // while the incident keeps the 10:40 it was made with, as the apparatus rows below show.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        ModalDriver::click(&window, QStringLiteral("bbApply"));
        QCOMPARE(rows(QStringLiteral("SELECT TRIM(UNIT), TRIM(ACTIVITYCODE) FROM "
                                     "E911DETAILS WHERE ACTIVITYCODE = 'C'")),
                 QStringList({"T2|C"}));
        QVERIFY(!dmE911->PendingChanges());
    }
    FreeE911DataModule();
    // Each detail belongs to the record, under a key of its own.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT D.DETAILID) FROM E911DETAILS D "
                                 "JOIN E911 E ON E.ID = D.ID WHERE E.CADID = 'HAND-1'")),
             QStringList({"5|5"}));
    // No alarm was typed on the record itself, yet the incident has 10:00, the time of E1's
    // dispatch. The clear is T2's 10:50.
    QCOMPARE(rows(QStringLiteral("SELECT CAST(S.ALARMDATE AS VARCHAR(24)), "
                                 "CAST(S.ARRIVALDATE AS VARCHAR(24)), "
                                 "CAST(S.CLEAREDDATE AS VARCHAR(24)) FROM ALARM_STATISTICS S")),
             QStringList({"2026-03-05 10:00:00.0000|2026-03-05 10:05:00.0000|"
                          "2026-03-05 10:50:00.0000"}));
    QCOMPARE(rows(QStringLiteral("SELECT APPARATUSID, NUMBERPEOPLE, "
                                 "CAST(INSERVICEDATE AS VARCHAR(24)), "
                                 "CAST(ARRIVALDATE AS VARCHAR(24)), "
                                 "CAST(CLEARDATE AS VARCHAR(24)) FROM APPARATUSRESPONSE "
                                 "ORDER BY APPARATUSNO")),
             QStringList({"E1|2|2026-03-05 10:00:00.0000|2026-03-05 10:05:00.0000|"
                          "2026-03-05 10:40:00.0000",
                          "T2|1|2026-03-05 10:01:00.0000|2026-03-05 10:09:00.0000|"
                          "2026-03-05 10:50:00.0000"}));
    QCOMPARE(crew(), QStringList({"E1|11|1", "E1|12|1", "T2|21|1"}));
}

void E911ToIncidentTest::saveRefusedInTheReconcileFormWritesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    // Three buttons with two answers each make six rows. The answer travels as an int, as its
    // column is declared, and is turned back into a ReconcileAction in the handler.
    for (const char* button : {"bbApply", "bbOK", "bbCreate"})
        for (const auto& [name, answer] :
             {std::pair{"Abort", ReconcileAction::Abort}, std::pair{"Skip", ReconcileAction::Skip}})
            QTest::addRow("%s, %s", button, name) << QString::fromLatin1(button) << int(answer);
}

void E911ToIncidentTest::saveRefusedInTheReconcileFormWritesNothing()
{
    // This local text hides the helper function button within the test, so the window's buttons
    // are reached by name through ModalDriver here.
    QFETCH(QString, button);
    QFETCH(int, answer);
    addRecord(8, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(8, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // Puts the record and its details into one sorted list, marked R and D, so a single comparison
    // shows a change in either table.
    const QString stored =
        QStringLiteral("SELECT 'R', PRIMARY_UNIT, NULL FROM E911 UNION ALL SELECT 'D', UNIT, "
                       "ACTIVITYCODE FROM E911DETAILS ORDER BY 1, 2, 3");
    CreateE911DataModule(nullptr);
    QStringList reconciled;
    bool stillOpen = false;
    {
        TfmEditE911 window(*dmE911);
        window.show();
        findRecord(&window, QStringLiteral("CAD8"));
        // Answers in place of the reconcile form and keeps the error text. It refers to locals of
        // this test, so it is taken off the module again before the block ends.
        dmE911->onReconcileError = [&](ClientDataSet&, UpdateKind, const QString& error) {
            reconciled << error;
            return ReconcileAction(answer);
        };
        // A's unit and a detail of A's; B's unit, saved first.
        dmE911->cdsE911.edit();
        dmE911->cdsE911.fieldByName(QStringLiteral("PRIMARY_UNIT"))
            .setAsString(QStringLiteral("E9"));
        dmE911->cdsE911.post();
        QVERIFY(dmE911->AppendDetail());
        dmE911->cdsDetails.fieldByName(QStringLiteral("UNIT")).setAsString(QStringLiteral("E9"));
        dmE911->cdsDetails.fieldByName(QStringLiteral("ACTIVITYCODE"))
            .setAsString(QStringLiteral("A"));
        dmE911->cdsDetails.post();
        // Only the record is changed by B, while A has also added a detail that conflicts with
        // nothing. That detail is the one that would slip through if the save were not all or
        // nothing.
        test::execOn(*other, QStringLiteral("UPDATE E911 SET PRIMARY_UNIT = 'T7' WHERE ID = 8"));
        const QStringList bLeft = test::rowsAsText(*other, stored);
        ModalDriver::click(&window, button);
        // Noted while the window still exists and checked after the block. OK must not have
        // accepted the dialog, or A would lose the window together with the unsaved changes.
        stillOpen = window.isVisible() && window.result() != QDialog::Accepted;
        QCOMPARE(test::rowsAsText(*other, stored), bLeft);
        // Every change of A's is still there to save again.
        QVERIFY(dmE911->PendingChanges());
        QCOMPARE(dmE911->cdsE911.fieldByName(QStringLiteral("PRIMARY_UNIT")).asString(),
                 QStringLiteral("E9"));
        // The stored detail and the one A appended: the refused save must not have taken the new
        // one off the list as if it were written.
        QCOMPARE(dmE911->cdsDetails.recordCount(), 2);
        dmE911->onReconcileError = nullptr;
        dmE911->CancelE911();
    }
    FreeE911DataModule();
    // One question only, for the record that B changed. The appended detail raises none, even when
    // the answer is Skip.
    QCOMPARE(reconciled.size(), 1);
    QVERIFY2(reconciled.first().endsWith(UpdateSql::recordChangedText()),
             qPrintable(reconciled.first()));
    QVERIFY(stillOpen);
    QCOMPARE(count("FIRE_INCIDENT_MASTER"), 0);
    QCOMPARE(count("E911TOINCIDENT"), 0);
}

void E911ToIncidentTest::conversionAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::newRow("nothing meanwhile") << QString();
    QTest::newRow("B changed the unit")
        << QStringLiteral("UPDATE E911 SET PRIMARY_UNIT = 'T7' WHERE ID = 8");
    QTest::newRow("B deleted the record") << QStringLiteral("DELETE FROM E911 WHERE ID = 8");
    // This change leaves the E911 row as it was, so a check of that row alone would miss it. The
    // details have to be compared with the stored ones too.
    QTest::newRow("B added a detail")
        << QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT, ACTIVITYCODE, "
                          "ACTIVITYDATE) VALUES (8, 99, 'T7', 'A', '2026-03-05 10:09:00')");
}

void E911ToIncidentTest::conversionAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    addRecord(8, QStringLiteral("E1"), QStringLiteral("2026-03-05 10:00:00"));
    addDetail(8, QStringLiteral("E1"), QStringLiteral("D"), QStringLiteral("2026-03-05 10:00:00"));
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    dm->SetCurrentE911Id(8);
    dm->Reload();
    // B's change falls between the reading of the record and the conversion. That is why this test
    // doesn't use the convert helper, which reads the record again just before it converts.
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    TdmE911toIncident conversion(*dm);
    QString failure;
    try {
        conversion.LinkE911ToIncident();
    } catch (const DatabaseError& e) {
        failure = e.message();
    }
    // The row without a change is the counter-check: the same steps must then succeed, so a
    // conversion that always refused would not pass.
    if (bSaves.isEmpty()) {
        QCOMPARE(failure, QString());
        QCOMPARE(rows(QStringLiteral("SELECT APPARATUSID FROM APPARATUSRESPONSE")),
                 QStringList{"E1"});
        return;
    }
    // All three changes, to the unit, of the whole record and to its details, give the same text
    // as a refused save, and the counts below show that no incident, apparatus or link was
    // written.
    QCOMPARE(failure, UpdateSql::recordChangedText());
    QCOMPARE(count("FIRE_INCIDENT_MASTER"), 0);
    QCOMPARE(count("APPARATUSRESPONSE"), 0);
    QCOMPARE(count("E911TOINCIDENT"), 0);
}

FIRE_TEST_MAIN(E911ToIncidentTest)
#include "tst_e911toincident.moc"
