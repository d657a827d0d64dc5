// Every kind of record the program reads as read (each declared beside the code that
// describes it) is read, locked and deleted (rolled back) on a database of a few hundred
// other records of its kind, then again with ten times as many: the engine fetches the same
// number of rows both times, a few for each of the record's own. A kind whose description
// made the engine walk a child table (a subquery over the parent, a column with no index)
// costs rows with every record added. Every table a description reaches (its cascades
// too) holds rows of every record: those a family below does not write are written from
// the description itself, a row under each parent row, so no table is left empty for a
// walk over it to go unseen.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/RecordKind.h"
#include "shell/MainCommands.h"
#include "tests/support/RowsUnderParents.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <QSet>
#include <QTest>

using namespace fire;

namespace {

// Records first to last of a family, each with the rows of its kinds (the body, run for
// each record I); record 0 of the incidents is an exposure with no module, list or casualty.
struct Family {
    const char* declarations;
    const char* body;

    // Both ends are included: records(0, 300) runs the body 301 times. The loop runs inside the
    // engine as a single statement, so thousands of records need no round trip each. The two texts
    // are filled in by one arg() call after the numbers, so a percent sign in a body would not be
    // taken for a placeholder.
    QString records(int first, int last) const
    {
        return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; %3 BEGIN "
                              "WHILE (I <= %2) DO BEGIN %4 I = I + 1; END END")
            .arg(first)
            .arg(last)
            .arg(QLatin1String(declarations), QLatin1String(body));
    }
};

const Family incidents{"DECLARE N VARCHAR(40);", R"(
  N = LPAD(I, 7, '0');
  INSERT INTO FIRE_INCIDENT_MASTER (FDID, INCIDENTNO, EXPOSURE) VALUES ('11001', :N, '0');
  INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, FDID, INCIDENTNO, EXPOSURE)
    VALUES (:I, '11001', :N, '0');
  IF (I > 0) THEN BEGIN
    INSERT INTO ALARM_STATISTICS (ID) VALUES (:I);
    INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO) VALUES (:I, :I);
    INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID) VALUES (:I, :I, 2 * :I);
    INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID) VALUES (:I, :I, 2 * :I + 1);
    INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) VALUES (:I, :I, :I);
    INSERT INTO HAZMATINCIDENT (ID, HAZMATNO) VALUES (:I, :I);
    INSERT INTO HAZMATACTIONSTAKEN (ID, HAZMATNO, ACTIONID) VALUES (:I, :I, :I);
    INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO) VALUES (:I, :I);
    INSERT INTO CIVILIANCASUALTYREMARKS (ID, CASUALTYNO, REMARKID) VALUES (:I, :I, :I);
    INSERT INTO INVESTIGATION (INVESTIGATIONID, ID) VALUES (:I, :I);
    INSERT INTO INVESTIGATIONPEOPLE (INVESTIGATIONID, PERSONID) VALUES (:I, :I);
    INSERT INTO INVPEOPLEADDRESS (INVESTIGATIONID, PERSONID, ADDRESS_ID) VALUES (:I, :I, :I);
    INSERT INTO INVEVIDENCE (INVESTIGATIONID, EVIDENCEID) VALUES (:I, :I);
    INSERT INTO INVPERSONNEL (INVESTIGATIONID, INVPERSNO) VALUES (:I, :I);
    INSERT INTO INVPERSADDRESS (INVESTIGATIONID, INVPERSNO, ADDRESS_ID) VALUES (:I, :I, :I);
    INSERT INTO WILDLANDINCIDENT (ID) VALUES (:I);
    INSERT INTO WILDLANDFACTORS (ID, FACTORID) VALUES (:I, 1);
    INSERT INTO ARSON (ID) VALUES (:I);
    INSERT INTO ARSONREMARKS (ID, REMARKID) VALUES (:I, 1);
    INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (:I, :I);
    INSERT INTO EMSHUMANFACTORS (PATIENTNUMBER, HUMANFACTORID) VALUES (:I, 1);
    INSERT INTO RESCUE (ID, PATIENTNUMBER) VALUES (:I, :I);
    INSERT INTO RESCUEACTIONS (PATIENTNUMBER, ACTIONID) VALUES (:I, 1);
    INSERT INTO SERVICE_CASUALTY_INCIDENT (ID, CASUALTYNO) VALUES (:I, :I);
    INSERT INTO FIRESPECIFICS (ID) VALUES (:I);
    INSERT INTO FIRESTRUCTURE (ID) VALUES (:I);
  END
)"};

// Hydrant 1 has more tests than a batch of parent keys holds.
const Family hydrants{"DECLARE T INTEGER; DECLARE J INTEGER;", R"(
  INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO) VALUES (:I, 'H' || :I);
  INSERT INTO HYDRANT_OUTLETS (HYDRANT_OUTLETS_ID, HYDRANT_ID) VALUES (:I, :I);
  INSERT INTO HYDRANT_OUTAGES (HYDRANT_OUTAGE_ID, HYDRANT_ID) VALUES (:I, :I);
  INSERT INTO HYDRANT_MAINTENANCE (HYDRANT_MAINTENANCE_ID, HYDRANT_ID) VALUES (:I, :I);
  J = 0;
  WHILE (J < IIF(I = 1, 20, 2)) DO BEGIN
    T = I * 100 + J;
    INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID) VALUES (:T, :I);
    INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID) VALUES (:T * 2, :T);
    INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID) VALUES (:T * 2 + 1, :T);
    INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID) VALUES (:T, :T);
    J = J + 1;
  END
)"};

const Family occupancies{"", R"(
  INSERT INTO OCCUPANCY (OCCUP_ID) VALUES (:I);
  INSERT INTO PHOTOGRAPHS (PHOTO_ID) VALUES (:I);
  INSERT INTO OCCUPANCYPHOTOGRAPHS (OCCUP_ID, PHOTO_ID) VALUES (:I, :I);
  INSERT INTO DIAGRAMS (DIAGRAM_ID) VALUES (:I);
  INSERT INTO OCCUPANCYDIAGRAMS (OCCUP_ID, DIAGRAM_ID) VALUES (:I, :I);
  INSERT INTO PERMITS (OCCUP_ID, PERMITID) VALUES (:I, :I);
  INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID) VALUES (:I, :I * 2);
  INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID) VALUES (:I, :I * 2 + 1);
  INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID) VALUES (:I, :I);
  INSERT INTO OCCUPANCYEQUIPMENT (OCCUP_ID, EQUIP_ID) VALUES (:I, :I);
  INSERT INTO OCCUPANCYCHEMCAT (OCCUP_ID, CHEMCAT_ID) VALUES (:I, :I);
)"};

// DETAILID starts again at 1 in each call, so only ID tells the details of one call from those of
// another.
const Family calls{"", R"(
  INSERT INTO E911 (ID) VALUES (:I);
  INSERT INTO E911DETAILS (ID, DETAILID) VALUES (:I, 1);
  INSERT INTO E911DETAILS (ID, DETAILID) VALUES (:I, 2);
  INSERT INTO E911REMARKS (ID, E911REMARKID) VALUES (:I, :I);
)"};

// One row in each detail table, tied to the member through PERSONNELNO and not through the detail
// table's own key. Finding a member's rows without an index on that column would cost more with
// each member added.
const Family members{"", R"(
  INSERT INTO PERSONNEL (ID) VALUES (:I);
  INSERT INTO SKILLS (SKILLSID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO CERTIFICATIONS (CERTIFICATIONSID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO EDUCATION (EDUCATIONID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO EMERGENCY_INFORMATION (EMERGENCYID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO YEARLY_PHYSICAL_INFORMATION (YRLYPHYSICALID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO INNOCULATION_INFORMATION (INNOCULATIONID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO DISCIPLINARY_ACTION_TAKEN (DISCACTIONID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO ASSIGNMENTS (ASSIGNMENTID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO EQUIPMENT_ISSUED (EQUIPMENTISSID, PERSONNELNO) VALUES (:I, :I);
)"};

// Day I has two rosters, member 1 on both (a transfer) and another member on the first.
const Family rosterDays{"", R"(
  INSERT INTO ROSTER (ROSTER_ID, ROSTER_DATE)
    VALUES (:I, DATEADD(:I DAY TO TIMESTAMP '2020-01-01 07:00'));
  INSERT INTO ROSTER (ROSTER_ID, ROSTER_DATE)
    VALUES (:I + 1000000, DATEADD(:I DAY TO TIMESTAMP '2020-01-01 08:00'));
  INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID) VALUES (3 * :I, :I, 1);
  INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID)
    VALUES (3 * :I + 1, :I + 1000000, 1);
  INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID)
    VALUES (3 * :I + 2, :I, :I + 2);
)"};

// Parents alone, for the kinds of a parent's own row: deleted alone, its children would
// refuse it.
const Family bareHydrants{"", R"(
  INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO) VALUES (:I, 'H' || :I);
)"};

// The same parent as in dutyRosters below but with no duties or crew, so that the row can be
// deleted by itself.
const Family bareDutyRosters{"", R"(
  INSERT INTO DUTYROSTER (DUTY_ROSTER_ID) VALUES (:I);
)"};

// Inspection I of occupancy I with two violations.
const Family inspections{"", R"(
  INSERT INTO OCCUPANCY (OCCUP_ID) VALUES (:I);
  INSERT INTO INSPECTIONS (INSPECTIONNO, OCCUP_ID) VALUES (:I, :I);
  INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID) VALUES (:I, 2 * :I);
  INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID) VALUES (:I, 2 * :I + 1);
)"};

// Keys beyond those the seeded lists hold.
const Family zipCodes{"", R"(
  INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('Z' || LPAD(:I, 4, '0'), 'CITY', 'ST');
)"};

// Record 1 is department 'D0001' with stations C1 and C2, battalion 1000001 and districts 2000002
// and 2000003. The station codes repeat in each department, so a station is told apart only
// together with its FDID. Four digits are enough for the 3000 records made here; from 10000 on
// LPAD would cut the number short and keys would collide.
const Family departments{"DECLARE F VARCHAR(5);", R"(
  F = 'D' || LPAD(:I, 4, '0');
  INSERT INTO FDID (FDID) VALUES (:F);
  INSERT INTO STATION (FDID, COMPANYID) VALUES (:F, 'C1');
  INSERT INTO STATION (FDID, COMPANYID) VALUES (:F, 'C2');
  INSERT INTO BATALLION (BATALLION_ID, FDID) VALUES (1000000 + :I, :F);
  INSERT INTO DISTRICT (DISTRICT_ID, BATALLION_ID, FDID) VALUES (2000000 + 2 * :I, 1000000 + :I, :F);
  INSERT INTO DISTRICT (DISTRICT_ID, BATALLION_ID, FDID)
    VALUES (2000000 + 2 * :I + 1, 1000000 + :I, :F);
)"};

// Codes A and B repeat under each heading, so the rows of one heading can be found only by
// TITLE_ID.
const Family headings{"", R"(
  INSERT INTO FIRECODEHEADING (TITLE_ID, TITLE) VALUES (1000000 + :I, 'HEADING ' || :I);
  INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (1000000 + :I, 'A', 'FIRST');
  INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (1000000 + :I, 'B', 'SECOND');
)"};

// Permit type TI with two items.
const Family permitTypes{"", R"(
  INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE) VALUES ('PERMIT', '0', 'T' || :I);
  INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE) VALUES ('PERMIT', 'T' || :I, 'A' || :I);
  INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE) VALUES ('PERMIT', 'T' || :I, 'B' || :I);
)"};

// User I's items: two of module 1, one of module 2.
const Family securityItems{"", R"(
  INSERT INTO OVITEMS (USERID, MODULEID, ITEMID) VALUES (1000000 + :I, 1, 1);
  INSERT INTO OVITEMS (USERID, MODULEID, ITEMID) VALUES (1000000 + :I, 1, 2);
  INSERT INTO OVITEMS (USERID, MODULEID, ITEMID) VALUES (1000000 + :I, 2, 1);
)"};

// Two duties and two crew rows for each roster. Roster 1 has crew rows 2 and 3, and the fixture
// for a single crew row counts on this numbering.
const Family dutyRosters{"", R"(
  INSERT INTO DUTYROSTER (DUTY_ROSTER_ID) VALUES (:I);
  INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID) VALUES (2 * :I, :I);
  INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID) VALUES (2 * :I + 1, :I);
  INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID) VALUES (2 * :I, :I);
  INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID) VALUES (2 * :I + 1, :I);
)"};

const Family courses{"", R"(
  INSERT INTO TRAINING (COURSEID) VALUES (:I);
  INSERT INTO TRAINING_COMPANY (COMPANYID, COURSEID) VALUES (:I, :I);
  INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID) VALUES (:I, :I);
  INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID) VALUES (:I, :I);
  INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID) VALUES (2 * :I, :I);
  INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID) VALUES (2 * :I + 1, :I);
)"};

const Family publications{"", R"(
  INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO) VALUES (:I, 'R' || :I);
  INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID) VALUES (:I, :I);
  INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID) VALUES (:I, :I);
)"};

// Two detail rows hang on each item through ID, while DETAIL_ID runs on across items: item 1 has 2
// and 3, item 2 has 4 and 5.
const Family equipment{"", R"(
  INSERT INTO EQUIPMENT (ID, TYPE_CODE) VALUES (:I, 'IN');
  INSERT INTO EQUIPMENT_DETAIL (DETAIL_ID, ID, DETAIL_TYPE_CODE) VALUES (2 * :I, :I, 'M');
  INSERT INTO EQUIPMENT_DETAIL (DETAIL_ID, ID, DETAIL_TYPE_CODE) VALUES (2 * :I + 1, :I, 'M');
)"};

// Builds the parameters of a kind that is found by one number. The name is that of whichever
// parameter the description asks for, for example OCCUP_ID or COURSEID, and not only ID.
QVariantMap byId(const char* name, int record)
{
    return {{QString::fromLatin1(name), record}};
}

// How each kind's records are made and one of them named; every kind declared has one.
struct KindFixture {
    // Must equal the name the kind is declared with, letter for letter, since fixtureOf and
    // kindNamed match on it. everyKindHasItsRecords fails when the two drift apart.
    const char* kind;
    // Refers to one of the constants above, which live as long as the program. Several kinds share
    // a family, so a change to its rows changes what each of them is measured on.
    const Family& family;
    // Turns a record number into the parameters that name that record. It has to build its keys
    // just as the family's body does, or the read would find nothing.
    std::function<QVariantMap(int record)> params;
};

// The list is built on the first call and kept, so the pointers that fixtureOf returns into it
// stay valid. The short lambdas at the top capture nothing and are copied into the entries that
// use them.
const std::vector<KindFixture>& kindFixtures()
{
    const auto id = [](int record) { return byId("ID", record); };
    const auto hydrant = [](int record) { return byId("HYDRANT_ID", record); };
    const auto dutyRoster = [](int record) { return byId("DUTY_ROSTER_ID", record); };
    static const std::vector<KindFixture> fixtures{
        {"incident with every row its delete takes", incidents,
         [](int record) {
             // Padded to seven digits to match the LPAD in the family: record 1 gives '0000001'
             // and record 0 gives '0000000'. An unpadded '1' would name no incident.
             return QVariantMap{{QStringLiteral("FDID"), QStringLiteral("11001")},
                                {QStringLiteral("INCIDENTNO"),
                                 QStringLiteral("%1").arg(record, 7, 10, QLatin1Char('0'))},
                                {QStringLiteral("EXPOSURE"), QStringLiteral("0")}};
         }},
        {"investigations of an exposure with their people and evidence", incidents, id},
        {"hazmat module of an exposure with its lists", incidents, id},
        {"civilian casualties of an exposure with their lists", incidents, id},
        {"wildland module of an exposure with its lists", incidents, id},
        {"arson module of an exposure with its lists", incidents, id},
        {"EMS patients of an exposure with their lists", incidents, id},
        {"rescues of an exposure with their lists", incidents, id},
        {"service casualties of an exposure with their lists", incidents, id},
        {"fire module of an exposure with its lists", incidents, id},
        {"structure fire module of an exposure with its lists", incidents, id},
        {"chemical of an exposure with its lists", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("HAZMATNO"), record}};
         }},
        {"service casualty with its lists", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("CASUALTYNO"), record}};
         }},
        {"crew of an apparatus on an exposure with their actions", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("APPARATUSNO"), record}};
         }},
        {"hydrant with its tests and records", hydrants,
         [](int record) { return byId("HYDRANT_ID", record); }},
        {"tests of a hydrant", hydrants, [](int record) { return byId("HYDRANT_ID", record); }},
        {"occupancy with its photographs and permits", occupancies,
         [](int record) { return byId("OCCUP_ID", record); }},
        {"lines of an occupancy's permits", occupancies,
         [](int record) { return byId("OCCUP_ID", record); }},
        {"E911 call with its details and remarks", calls, id},
        {"member's rows on a day's rosters", rosterDays,
         [](int record) {
             // Record 1 is 2020-01-02, asked for as midnight up to the next midnight, and that
             // day's rosters at 07:00 and 08:00 both lie inside. The member is 1 for any record:
             // he is on the rosters of each day, so a read that found his rows by member alone
             // would fetch more as days are added.
             const QDate day = QDate(2020, 1, 1).addDays(record);
             return QVariantMap{{QStringLiteral("EMPLOYEE_ID"), 1},
                                {QStringLiteral("DAYSTART"), day.startOfDay()},
                                {QStringLiteral("NEXTDAY"), day.addDays(1).startOfDay()}};
         }},
        {"member with his detail rows", members,
         [](int record) {
             // The same number is given twice, as a number and as text, because the description
             // has a parameter for each form.
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("MEMBER_TEXT"), QString::number(record)}};
         }},
        {"hydrant row", bareHydrants, hydrant},
        {"outlets of a hydrant", hydrants, hydrant},
        {"outages of a hydrant", hydrants, hydrant},
        {"maintenance records of a hydrant", hydrants, hydrant},
        {"lines of a permit", occupancies, [](int record) { return byId("PERMITID", record); }},
        {"contact person of an occupancy", occupancies,
         [](int record) { return byId("CONTACT_ID", record); }},
        {"equipment item of an occupancy", occupancies,
         [](int record) { return byId("EQUIP_ID", record); }},
        {"chemical category of an occupancy", occupancies,
         [](int record) { return byId("CHEMCAT_ID", record); }},
        {"permit type with its items", permitTypes,
         [](int record) {
             // Record 1 is type 'T1'. The family writes that text as CODE in the type's own row
             // and as CLASS in its two items, so one parameter leads to three rows.
             return QVariantMap{{QStringLiteral("CODE"), QStringLiteral("T%1").arg(record)}};
         }},
        {"violations of an inspection", inspections,
         [](int record) { return byId("INSPECTIONNO", record); }},
        {"members of a roster", rosterDays, [](int record) { return byId("ROSTER_ID", record); }},
        {"ZIP code", zipCodes,
         [](int record) {
             // Must pad as the family does: record 1 is 'Z0001'.
             return QVariantMap{{QStringLiteral("ZIP_CODE"),
                                 QStringLiteral("Z%1").arg(record, 4, 10, QLatin1Char('0'))}};
         }},
        {"department with its stations", departments,
         [](int record) {
             // The text form of the department key, 'D0001' for record 1. The battalion's kind
             // uses the same family but is named by a number, 1000001.
             return QVariantMap{{QStringLiteral("FDID"),
                                 QStringLiteral("D%1").arg(record, 4, 10, QLatin1Char('0'))}};
         }},
        {"districts of a battalion", departments,
         [](int record) { return byId("BATALLION_ID", 1000000 + record); }},
        {"code heading with its codes", headings,
         [](int record) { return byId("TITLE_ID", 1000000 + record); }},
        {"a user's items of a module", securityItems,
         [](int record) {
             // Asks for module 1 only, which is two of the three rows the user has. The row of
             // module 2 has to stay out of the count.
             return QVariantMap{{QStringLiteral("USERID"), 1000000 + record},
                                {QStringLiteral("MODULEID"), 1}};
         }},
        {"a day's duty roster", bareDutyRosters, dutyRoster},
        {"duties performed on a duty roster", dutyRosters, dutyRoster},
        {"crew of a duty roster", dutyRosters, dutyRoster},
        {"crew row of a duty roster", dutyRosters,
         [](int record) {
             // The first of the roster's two crew rows: record 1 asks for crew row 2 on roster 1,
             // and crew row 3 must not be taken with it.
             return QVariantMap{{QStringLiteral("DUTY_ROSTER_ID"), record},
                                {QStringLiteral("DUTY_CREW_ID"), 2 * record}};
         }},
        {"training course with its companies, trainers, details and attendance", courses,
         [](int record) { return byId("COURSEID", record); }},
        {"library publication with its rows", publications, id},
        {"details of an equipment item", equipment, id},
    };
    return fixtures;
}

// Returns null for a kind without records here. Callers have to test for that, and the cost test
// skips on it.
const KindFixture* fixtureOf(const QString& kind)
{
    for (const KindFixture& fixture : kindFixtures())
        if (kind == QLatin1String(fixture.kind))
            return &fixture;
    return nullptr;
}

// Looks through the kinds registered in the program and returns null when none has the name, which
// is how a renamed kind is noticed.
const RecordKind* kindNamed(const QString& name)
{
    for (const RecordKind* kind : RecordKind::all())
        if (kind->name() == name)
            return kind;
    return nullptr;
}

} // namespace

// One test holds the list of fixtures and the declared kinds to each other. The other measures the
// cost of each kind, and relies on the first to report a kind that has no fixture.
class RecordCostsTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindHasItsRecords();
    void aRecordCostsItsOwnRows_data();
    void aRecordCostsItsOwnRows();
};

// A kind declared without records here, or records of a kind no longer declared, fails:
// the cost of every description is held, and none is lost to a rename.
void RecordCostsTest::everyKindHasItsRecords()
{
    QVERIFY(!MainCommands().commands().empty()); // the whole program and every kind it declares
    QSet<QString> fixed;
    for (const KindFixture& fixture : kindFixtures()) {
        fixed << QString::fromLatin1(fixture.kind);
        // From fixture to declaration: an entry left over after a kind is renamed or dropped fails
        // here, with its name as the message.
        QVERIFY2(kindNamed(QString::fromLatin1(fixture.kind)), fixture.kind);
    }
    // From declaration to fixture: a newly declared kind fails here until records are written for
    // it.
    for (const RecordKind* kind : RecordKind::all())
        QVERIFY2(fixed.contains(kind->name()), qPrintable(kind->name() + " has no records here"));
}

// Makes a row for each declared kind, not for each fixture, so a kind cannot be left out unseen.
// Record 1 is used because it has its full set of rows in each family, and in the hydrants' family
// it is the one with 20 tests.
void RecordCostsTest::aRecordCostsItsOwnRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("everyTable"); // else only the family's rows
    for (const RecordKind* kind : RecordKind::all())
        QTest::newRow(qPrintable(kind->name())) << kind->name() << 1 << true;
    // The exposure alone: its master row, its base row and the search row made for it.
    QTest::newRow("incident with none")
        << QStringLiteral("incident with every row its delete takes") << 0 << false;
}

// Adds a few records, measures, adds many more and measures again. The record measured is the same
// both times, so any difference in rows fetched comes from the other records.
void RecordCostsTest::aRecordCostsItsOwnRows()
{
    QFETCH(QString, kind);
    QFETCH(int, record);
    QFETCH(bool, everyTable);
    const RecordKind* described = kindNamed(kind);
    const KindFixture* fixture = fixtureOf(kind);
    // Skips instead of failing, so that a missing fixture is reported once, by the test made for
    // it.
    if (!fixture)
        QSKIP("no records of the kind (everyKindHasItsRecords fails)");
    // A parameter the description asks for but the fixture does not give is named here, before any
    // database is made, and not left to show up as an odd count later.
    for (const QString& name : described->params())
        QVERIFY2(fixture->params(record).contains(name), qPrintable(name));
    // Made inside the function, so each data row has a database object of its own and the records
    // of one kind do not add to the counts of another.
    test::TestDatabase tdb;
    Database& db = tdb.db();
    // The description as read, its cascades found: the tables every record fills.
    RecordAsRead reached;
    // This copy only tells which tables to fill. The measured runs below each make a fresh one, so
    // their counts do not depend on what was read here.
    described->describe(reached);
    // Adds the records first to last. The family's rows go in first, since the read and the
    // filling that follow need parents to start from.
    const auto addRecords = [&](int first, int last) {
        tdb.exec(fixture->family.records(first, last));
        if (!everyTable)
            return;
        // Read once, on the first call, when the record it names has just been inserted. The later
        // call uses the same tables again.
        if (!reached.isRead())
            reached.read(fixture->params(record));
        // Runs after each batch, so the parents just added get their rows too. Without this the
        // second measurement would run against child tables that had hardly grown, and a walk over
        // one of them could pass.
        test::RowsUnderParents::fillReached(db, reached);
    };
    // Set by fetched() on each run, along with the list below, so a caller that needs an earlier
    // value has to copy it before the next run.
    qint64 own = 0;
    QStringList empty; // tables of the description without a row of the record
    // Returns the rows the engine fetched for one read, lock and delete of the record, and leaves
    // in own and empty what the description found.
    const auto fetched = [&] {
        // Taken before the description is built and read, so any fetch made on the way counts
        // towards the cost. The matching reading is taken after the rollback.
        const EngineCounters::Reading before = EngineCounters::read(db);
        RecordAsRead rows;
        described->describe(rows);
        rows.read(fixture->params(record));
        own = 0;
        empty.clear();
        // Counts the record's rows over the tables of the description. These are the rows it is
        // fair to pay for, and the limit at the end is worked out from them.
        for (int t = 0; t < rows.tableCount(); ++t) {
            own += rows.rowCount(t);
            if (rows.rowCount(t) == 0)
                empty << rows.shape(t).table;
        }
        {
            // Lock and delete share one transaction, in the order the lock needs: the rows must
            // still be there. The rollback puts the record back, without which the second
            // measurement would find nothing to read.
            Transaction transaction(db);
            rows.lockAsRead();
            rows.removeAll();
            transaction.rollback();
        }
        return EngineCounters::between(before, EngineCounters::read(db)).rowsFetched();
    };
    // The first batch is records 0 to 300 and the second 301 to 3000, so the database grows from
    // 301 records to 3001.
    const int few = 300;
    qint64 withFew = 0;
    qint64 withMany = 0;
    qint64 ownWithFew = 0;
    // An exception from the engine, such as a refused insert or delete, becomes a failure of this
    // row with the engine's message, and the other kinds are still measured.
    try {
        addRecords(0, few);
        withFew = fetched();
        // Copied now because the second call to fetched() overwrites own.
        ownWithFew = own;
        // Starts one past the last record of the first batch, so that no key is inserted twice.
        addRecords(few + 1, 10 * few);
        withMany = fetched();
    } catch (const DatabaseError& e) {
        QFAIL(qPrintable(e.message()));
    }
    // Its own rows, however many other records there are.
    QCOMPARE(own, ownWithFew);
    // With each table filled, an empty one would mean that part of the description went
    // unmeasured. The bare exposure has empty tables by design, so its row count is checked
    // instead.
    if (everyTable)
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral(", "))));
    else
        QCOMPARE(own, 3);
    // Equality, not a margin: a description that fetched just one row for each other record would
    // cost 2700 more the second time.
    QCOMPARE(withMany, withFew);
    // Each row read, locked, counted and deleted, with the engine's cascades and triggers.
    QVERIFY2(withFew <= 10 * own + 10, qPrintable(QString::number(withFew)));
}

FIRE_TEST_MAIN(RecordCostsTest)
#include "tst_recordcosts.moc"
