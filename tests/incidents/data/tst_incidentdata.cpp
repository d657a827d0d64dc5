// The incident data module against a real database: an exposure opens by its key with all
// its basic rows and code descriptions; new rows draw their keys and take their defaults;
// the base row edits itself when it becomes current and takes the master's department when
// posted; the location typed for an incident links a shared LOCATION row found by every
// editable column, so changing only the APN links another row and leaves the old one alone.
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

namespace {

// Several statements below spell this department out as '12345', so the two have to change
// together.
const QString fdid = QStringLiteral("12345");

// The parts of a typed location. The tests fill them by position, so the order of the members
// matters: the post-directional comes before the number and the pre-directional after it.
struct LocationParts {
    QString streetName, suffix, post, number, pre, unit, zip, apn;
};

} // namespace

// Needed for addColumn() and QFETCH, which carry the parts as a QVariant.
Q_DECLARE_METATYPE(LocationParts)

class IncidentDataTest : public QObject {
    Q_OBJECT

private slots:
    // Each test, and each data row, gets a new database and module, so the fixed IDs and incident
    // numbers never meet. The module is made last, as it works on that database.
    void init()
    {
        tdb = std::make_unique<test::TestDatabase>();
        test::addDepartment(*tdb, fdid, QStringLiteral("Quellin Fire"), {QStringLiteral("E1")});
        dm = std::make_unique<TdmNewFireAdmin>();
    }
    void cleanup()
    {
        // The module goes first, while the database it works on still exists.
        dm.reset();
        tdb.reset();
    }

    void openLoadsTheExposure();
    void newBaseRowTakesKeyAndDefaults();
    void newDetailRowsDrawTheirKeys();
    void baseRowTakesTheMastersDepartment();
    void approvalPersonsFollowTheApproval();
    void codeFromDescription_data();
    void codeFromDescription();
    void locationKeyText_data();
    void locationKeyText();
    void locationsAreShared_data();
    void locationsAreShared();
    void changedApnLinksAnotherRow();

private:
    // Closes whatever is open, sets the three parts of the key and opens again, so one test can
    // move between exposures or read a row anew. The key must be set before the master is opened,
    // and the master is opened before the rows that belong to it.
    void openExposure(const QString& number, const QString& exposure = QStringLiteral("0"))
    {
        dm->CloseIncidentDataSets();
        dm->CurrentFDID = fdid;
        dm->CurrentIncidentNo = number;
        dm->CurrentExposure = exposure;
        dm->tqFireIncidentMaster.open();
        dm->OpenIncidentDataSets();
    }
    // Types a location for the open exposure and posts its base row: the LOCATION_ID linked.
    int linkLocation(const LocationParts& p)
    {
        Query& l = dm->tqLocation;
        // Puts the location into edit state, which also takes the current link off the base row,
        // see changedApnLinksAnotherRow().
        l.edit();
        const auto set = [&l](const char* name, const QString& value) {
            Field& f = l.fieldByName(QString::fromLatin1(name));
            // An empty part is stored as null and not as an empty text, the way a blank column is
            // kept.
            if (value.isEmpty())
                f.clear();
            else
                f.setAsString(value);
        };
        set("STREET_NAME", p.streetName);
        set("STREET_SUFFIX", p.suffix);
        set("POST_DIRECTIONAL", p.post);
        set("PRIMARY_STREET_NUMBER", p.number);
        set("PRE_DIRECTIONAL", p.pre);
        set("UNIT_NUMBER", p.unit);
        set("ZIP_CODE", p.zip);
        set("APN", p.apn);
        // Posting the base row does the linking: it looks for a LOCATION row equal to the parts
        // typed, adds one if there is none, and puts its ID into LOCATION_ID. No edit() is needed
        // first, because the base row is in edit state after opening. With no usable location the
        // result is 0.
        dm->tqIncident.post();
        return dm->tqIncident.fieldByName(QStringLiteral("LOCATION_ID")).asInteger();
    }
    // Counts all LOCATION rows of the database, not just those of the open exposure. A new
    // database has none, so the count is the number of locations the test itself has made.
    int locationRows()
    {
        return tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM LOCATION")).toInt();
    }

    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<TdmNewFireAdmin> dm;
};

// Stores two exposures under one incident number, with IDs 900 and 901, so that a query that left
// the exposure out of its key would return two rows or the wrong one.
void IncidentDataTest::openLoadsTheExposure()
{
    test::addExposure(*tdb, fdid, QStringLiteral("0000100"), QStringLiteral("0"), 900);
    test::addExposure(*tdb, fdid, QStringLiteral("0000100"), QStringLiteral("1"), 901,
                      QStringLiteral("321"));
    openExposure(QStringLiteral("0000100"));

    QCOMPARE(dm->tqFireIncidentMaster.recordCount(), 1);
    // The names are looked up from the department and the station added in init(); the master row
    // itself holds only their codes.
    QCOMPARE(dm->tqFireIncidentMaster.fieldByName(QStringLiteral("FDIDNAME")).asString(),
             QStringLiteral("Quellin Fire"));
    QCOMPARE(dm->tqFireIncidentMaster.fieldByName(QStringLiteral("COMPANYNAME")).asString(),
             QStringLiteral("Station E1"));
    QCOMPARE(dm->tqIncident.recordCount(), 1);
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger(), 900);
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPEDESC")).asString(),
             QStringLiteral("Building fire"));
    // The base row is ready to type into without an edit step.
    QCOMPARE(dm->tqIncident.state(), DataSetState::Edit);
    // Each detail must show the row of base ID 900. Being open is not enough, as the row of 901 is
    // in the same tables.
    for (Query* detail :
         {&dm->tqIncidentAddress, &dm->tqAlarms, &dm->tqCallSummary, &dm->tqApproval}) {
        QVERIFY2(detail->isOpen(), qPrintable(detail->name()));
        QCOMPARE(detail->recordCount(), 1);
        QCOMPARE(detail->fieldByName(QStringLiteral("ID")).asInteger(), 900);
    }
    QCOMPARE(dm->tqIncidentAddress.fieldByName(QStringLiteral("CROSSSTREET")).asString(),
             QStringLiteral("ELM ST"));

    // Another exposure of the same incident by the key alone.
    openExposure(QStringLiteral("0000100"), QStringLiteral("1"));
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger(), 901);
    QCOMPARE(dm->tqAlarms.fieldByName(QStringLiteral("ID")).asInteger(), 901);

    dm->CloseIncidentDataSets();
    // Closing reaches the lookups as well, here tqFDID, and not only the rows of the incident.
    QVERIFY(!dm->tqFireIncidentMaster.isOpen());
    QVERIFY(!dm->tqIncident.isOpen());
    QVERIFY(!dm->tqAlarms.isOpen());
    QVERIFY(!dm->tqLocation.isOpen());
    QVERIFY(!dm->tqFDID.isOpen());
}

void IncidentDataTest::newBaseRowTakesKeyAndDefaults()
{
    // Only the master is stored, without a base row, so tqIncident opens empty and the insert
    // below starts from nothing.
    tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                             "VALUES ('0000200', '0', '12345')"));
    openExposure(QStringLiteral("0000200"));
    QVERIFY(dm->tqIncident.isEmpty());
    dm->tqIncident.insert();
    // Returns the raw value and not its text, so that a null can be told from an empty string, as
    // TRANSACTIONTYPE needs.
    const auto value = [this](const char* name) {
        return dm->tqIncident.fieldByName(QString::fromLatin1(name)).value();
    };
    // GEN_ID with a step of 0 reads the generator without moving it on. Equality means that the
    // row's ID is the last number drawn.
    QCOMPARE(
        value("ID").toInt(),
        tdb->scalar(QStringLiteral("SELECT GEN_ID(INCIDENT_GEN, 0) FROM RDB$DATABASE")).toInt());
    QVERIFY(value("ID").toInt() > 0);
    QCOMPARE(value("INCIDENTNO").toString(), QStringLiteral("0000200"));
    QCOMPARE(value("EXPOSURE").toString(), QStringLiteral("0"));
    QCOMPARE(value("FDID").toString(), fdid);
    QCOMPARE(value("HAZARDOUSMATERIALSRELEASED").toString(), QStringLiteral("N"));
    QCOMPARE(value("MIXEDPROPERTYUSE").toString(), QStringLiteral("NN"));
    // TRANSACTIONTYPE gets no default and stays null until somebody chooses one.
    QVERIFY(value("TRANSACTIONTYPE").isNull());
    QCOMPARE(value("JURISDICTION").toString(), QStringLiteral("1"));
}

// The keys are there right after append(), before a post, so the rows can be cancelled again once
// they have been looked at.
void IncidentDataTest::newDetailRowsDrawTheirKeys()
{
    test::addExposure(*tdb, fdid, QStringLiteral("0000300"), QStringLiteral("0"), 930);
    openExposure(QStringLiteral("0000300"));

    dm->tqSpecialStudies.append();
    const int seqNo =
        dm->tqSpecialStudies.fieldByName(QStringLiteral("SPECIALSTUDYSEQNO")).asInteger();
    QVERIFY(seqNo > 0);
    // The study's own ID and its sequence number are one and the same number, while ID ties the
    // row to the exposure.
    QCOMPARE(dm->tqSpecialStudies.fieldByName(QStringLiteral("SPECIALSTUDYID")).asInteger(), seqNo);
    QCOMPARE(dm->tqSpecialStudies.fieldByName(QStringLiteral("ID")).asInteger(), 930);
    dm->tqSpecialStudies.cancel();

    dm->tqIncidentAid.append();
    QCOMPARE(dm->tqIncidentAid.fieldByName(QStringLiteral("ID")).asInteger(), 930);
    QVERIFY(dm->tqIncidentAid.fieldByName(QStringLiteral("INCIDENTAIDID")).asInteger() > 0);
    dm->tqIncidentAid.cancel();

    dm->tqIncidentPeople.append();
    QCOMPARE(dm->tqIncidentPeople.fieldByName(QStringLiteral("ID")).asInteger(), 930);
    QVERIFY(dm->tqIncidentPeople.fieldByName(QStringLiteral("SEQUENCE")).asInteger() > 0);
    dm->tqIncidentPeople.cancel();

    // The audit trail writes at once, with the incident's number.
    dm->tqIncidentAuditTrail.paramByName(QStringLiteral("INCIDENTNO"))
        .setAsString(QStringLiteral("0000300"));
    // Both parameters are set before the trail is opened, because they select its rows.
    dm->tqIncidentAuditTrail.paramByName(QStringLiteral("FDID")).setAsString(fdid);
    dm->tqIncidentAuditTrail.open();
    dm->tqIncidentAuditTrail.append();
    dm->tqIncidentAuditTrail.fieldByName(QStringLiteral("FORMNAME"))
        .setAsString(QStringLiteral("Opened Incident"));
    dm->tqIncidentAuditTrail.post();
    // Only FORMNAME was typed, so the number found here was filled in by the module. The row is
    // read by plain SQL with no save in between.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT INCIDENTNO FROM INCIDENT_AUDIT_TRAIL "
                                        "WHERE FORMNAME = 'Opened Incident'"))
                 .toString(),
             QStringLiteral("0000300"));
}

// Covers two things the post does to the base row: it corrects the department, and it leaves the
// location link alone when the location is not open.
void IncidentDataTest::baseRowTakesTheMastersDepartment()
{
    test::addExposure(*tdb, fdid, QStringLiteral("0000400"), QStringLiteral("0"), 940);
    openExposure(QStringLiteral("0000400"));
    // A department that differs from the master's is replaced at the post: 99999 goes in and 12345
    // comes out.
    dm->tqIncident.fieldByName(QStringLiteral("FDID")).setAsString(QStringLiteral("99999"));
    dm->tqIncident.post();
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("FDID")).asString(), fdid);
    // A window that never showed the location keeps the stored link.
    tdb->exec(QStringLiteral(
        "UPDATE FIRE_INCIDENT_BASE_INFORMATION SET LOCATION_ID = 77 WHERE ID = 940"));
    openExposure(QStringLiteral("0000400"));
    // A closed tqLocation stands for such a window. The post must then skip the linking: no
    // LOCATION row 77 exists here, so a new search could not bring that number back.
    dm->tqLocation.close();
    dm->tqIncident.fieldByName(QStringLiteral("SHIFT")).setAsString(QStringLiteral("C"));
    dm->tqIncident.post();
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("LOCATION_ID")).asInteger(), 77);
}

// The persons are reached in two steps: the approval holds a PERSONNEL ID, and that row points to
// the name. So 11 leads through name 61 to ROSS, and 12 through 62 to BYRD.
void IncidentDataTest::approvalPersonsFollowTheApproval()
{
    tdb->exec(QStringLiteral(
        "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (61, 'ROSS', 'ANNA')"));
    tdb->exec(QStringLiteral(
        "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (62, 'BYRD', 'OTTO')"));
    tdb->exec(QStringLiteral(
        "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES (11, '12345', '11', 61)"));
    tdb->exec(QStringLiteral(
        "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES (12, '12345', '12', 62)"));
    test::addExposure(*tdb, fdid, QStringLiteral("0000500"), QStringLiteral("0"), 950);
    openExposure(QStringLiteral("0000500"));
    // The stored approval has 0 for both persons, which matches no personnel row.
    QVERIFY(dm->tqReportingPersonnel.isEmpty());
    dm->tqApproval.edit();
    // Setting the field is enough: the person query follows at once, without a post of the
    // approval.
    dm->tqApproval.fieldByName(QStringLiteral("PERSONNEL_ID")).setValue(11);
    QCOMPARE(dm->tqReportingPersonnel.fieldByName(QStringLiteral("LAST_NAME")).asString(),
             QStringLiteral("ROSS"));
    QVERIFY(dm->tqOfficerInCharge.isEmpty());
    dm->tqApproval.fieldByName(QStringLiteral("OFFICERINCHARGE")).setValue(12);
    QCOMPARE(dm->tqOfficerInCharge.fieldByName(QStringLiteral("LAST_NAME")).asString(),
             QStringLiteral("BYRD"));
    // Choosing the officer must not disturb the reporting person; each follows a column of its
    // own.
    QCOMPARE(dm->tqReportingPersonnel.fieldByName(QStringLiteral("LAST_NAME")).asString(),
             QStringLiteral("ROSS"));
}

// Only the whole description in the same case finds its code. Anything less gives an empty code,
// so a description half typed is not taken for another type.
void IncidentDataTest::codeFromDescription_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("code");
    QTest::newRow("exact") << "Building fire"
                           << "111";
    QTest::newRow("other case") << "building fire"
                                << "";
    QTest::newRow("part of it") << "Building"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void IncidentDataTest::codeFromDescription()
{
    QFETCH(QString, description);
    QFETCH(QString, code);
    Query& codes = dmFireCodes->tqFCIncidentType;
    // Closed beforehand to show that the lookup opens the codes itself; it leaves them open for
    // the next call.
    codes.close();
    QCOMPARE(TdmNewFireAdmin::CodeFromDescription(description, codes), code);
    QVERIFY(codes.isOpen());
}

// The key is the text stored as the legal description, built in the order street, suffix,
// post-directional, number, pre-directional, unit. Neither ZIP nor APN is part of it.
void IncidentDataTest::locationKeyText_data()
{
    QTest::addColumn<LocationParts>("parts");
    QTest::addColumn<QString>("key"); // empty: no location, LOCATION_ID 0
    QTest::newRow("all parts") << LocationParts{"MAIN", "ST", "", "120", "N", "4", "27601", ""}
                               << "MAIN ST 120 N Apt 4";
    // The blank after the number stays when no pre-directional follows.
    QTest::newRow("post-directional")
        << LocationParts{"OAK", "AVE", "SW", "9", "", "", "27601", ""} << "OAK AVE SW 9 ";
    // A street number of 0 counts as no number, but the pre-directional beside it is kept.
    QTest::newRow("number 0 left out")
        << LocationParts{"ELM", "", "", "0", "E", "", "", ""} << "ELM E";
    // Blanks around each part are removed. The two before "Apt" remain because number and
    // pre-directional are missing between them.
    QTest::newRow("blanks trimmed")
        << LocationParts{"  PINE ", " RD", "", "", "", " 2B ", "", ""} << "PINE RD  Apt 2B";
    QTest::newRow("nothing") << LocationParts{} << "";
    // A ZIP without a street makes no location: nothing is linked and no row is written.
    QTest::newRow("only a ZIP") << LocationParts{"", "", "", "", "", "", "27601", ""} << "";
    // This fixed street name means that no location was given, so the ZIP beside it does not count
    // either.
    QTest::newRow("not defined")
        << LocationParts{"LOCATION NOT DEFINED", "", "", "", "", "", "27601", ""} << "";
}

void IncidentDataTest::locationKeyText()
{
    QFETCH(LocationParts, parts);
    QFETCH(QString, key);
    test::addExposure(*tdb, fdid, QStringLiteral("0000600"), QStringLiteral("0"), 960);
    openExposure(QStringLiteral("0000600"));
    const int id = linkLocation(parts);
    // An empty key has to leave both sides untouched: the link is 0 and the LOCATION table has no
    // row.
    if (key.isEmpty()) {
        QCOMPARE(id, 0);
        QCOMPARE(locationRows(), 0);
        return;
    }
    QVERIFY(id > 0);
    QCOMPARE(locationRows(), 1);
    // The text is compared without outer blanks, so "OAK AVE SW 9 " is expected as "OAK AVE SW 9";
    // the double blank inside "PINE RD  Apt 2B" still counts.
    QCOMPARE(
        tdb->scalar(QStringLiteral("SELECT LEGAL_DESCRIPTION FROM LOCATION WHERE LOCATION_ID = %1")
                        .arg(id))
            .toString(),
        key.trimmed());
}

// The first exposure always gets 120 N MAIN ST with ZIP 27601. Each row says what the second one
// types and how many LOCATION rows there are afterwards.
void IncidentDataTest::locationsAreShared_data()
{
    QTest::addColumn<LocationParts>("second");
    QTest::addColumn<int>("rows");
    const LocationParts first{"MAIN", "ST", "", "120", "N", "", "27601", ""};
    QTest::newRow("same address and ZIP") << first << 1;
    LocationParts otherZip = first;
    otherZip.zip = QStringLiteral("27603");
    QTest::newRow("another ZIP") << otherZip << 2;
    // A missing ZIP is a value of its own and does not match 27601, so the address gets a second
    // row.
    LocationParts noZip = first;
    noZip.zip.clear();
    QTest::newRow("no ZIP") << noZip << 2;
}

// Links two different incidents one after the other through the same module. Sharing shows in the
// IDs and in the row count, and both must agree: equal IDs with one row, different IDs with two.
void IncidentDataTest::locationsAreShared()
{
    QFETCH(LocationParts, second);
    QFETCH(int, rows);
    test::addExposure(*tdb, fdid, QStringLiteral("0000701"), QStringLiteral("0"), 971);
    test::addExposure(*tdb, fdid, QStringLiteral("0000702"), QStringLiteral("0"), 972);
    openExposure(QStringLiteral("0000701"));
    const int firstId = linkLocation({"MAIN", "ST", "", "120", "N", "", "27601", ""});
    openExposure(QStringLiteral("0000702"));
    const int secondId = linkLocation(second);
    QCOMPARE(locationRows(), rows);
    QCOMPARE(firstId == secondId, rows == 1);
}

// The APN is not in the key text, so both locations read the same as an address. The search has to
// compare the column itself to keep them apart.
void IncidentDataTest::changedApnLinksAnotherRow()
{
    test::addExposure(*tdb, fdid, QStringLiteral("0000800"), QStringLiteral("0"), 980);
    openExposure(QStringLiteral("0000800"));
    const int first = linkLocation({"MAIN", "ST", "", "120", "N", "", "27601", "APN-1"});
    // As saved: the base row's link written, the location shown from the stored row.
    tdb->exec(
        QStringLiteral("UPDATE FIRE_INCIDENT_BASE_INFORMATION SET LOCATION_ID = %1 WHERE ID = 980")
            .arg(first));
    // Opened again so that the location comes from the stored row, found through the link, and not
    // from what was typed before.
    openExposure(QStringLiteral("0000800"));
    QCOMPARE(dm->tqLocation.fieldByName(QStringLiteral("APN")).asString(), QStringLiteral("APN-1"));
    dm->tqLocation.edit();
    // Starting to edit the location already clears the link, before a column has changed. The post
    // then has to search anew and cannot fall back on the old ID.
    QVERIFY(dm->tqIncident.fieldByName(QStringLiteral("LOCATION_ID")).isNull());
    dm->tqLocation.fieldByName(QStringLiteral("APN")).setAsString(QStringLiteral("APN-2"));
    dm->tqIncident.post();
    const int second = dm->tqIncident.fieldByName(QStringLiteral("LOCATION_ID")).asInteger();
    QVERIFY(second != first);
    QCOMPARE(locationRows(), 2);
    // The first row still has its own APN. Other incidents may point to it, so a change must add a
    // row and not rewrite this one.
    QCOMPARE(
        tdb->scalar(QStringLiteral("SELECT APN FROM LOCATION WHERE LOCATION_ID = %1").arg(first))
            .toString(),
        QStringLiteral("APN-1"));
    QCOMPARE(
        tdb->scalar(QStringLiteral("SELECT APN FROM LOCATION WHERE LOCATION_ID = %1").arg(second))
            .toString(),
        QStringLiteral("APN-2"));
    // Posting again without a change keeps the link.
    dm->tqIncident.edit();
    dm->tqIncident.fieldByName(QStringLiteral("SHIFT")).setAsString(QStringLiteral("A"));
    dm->tqIncident.post();
    // The location was not edited this time, so the link was not cleared and the post adds no row.
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("LOCATION_ID")).asInteger(), second);
    QCOMPARE(locationRows(), 2);
}

FIRE_TEST_MAIN(IncidentDataTest)
#include "tst_incidentdata.moc"
