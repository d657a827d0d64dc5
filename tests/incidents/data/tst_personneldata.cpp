// One member's record through the personnel data module: a save writes the member row and
// then its details in one transaction (the allergies' foreign key would refuse them before
// their member), so a refusal anywhere writes nothing and keeps every change for the next
// save. The member's name is a shared row: editing it links the member to the row with the
// new values and leaves the old row to whoever else has it.
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QTest>

using namespace fire;

namespace {

// Start of the warning when a detail cannot be written; the database's own text follows after
// another "\n\r". A refused name row is reported with this text as well.
const QString detailFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.");
const QString masterFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit master updates.");

} // namespace

// The tests change the module's data sets as a window would, run saveSequence and then compare the
// stored tables with what was entered. Warnings do not stop a test: the fixture records them and
// shown() returns their texts.
class PersonnelDataTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The fixture brings the database, so it starts before the module is made and stops after
        // the module is gone.
        fixture.start();
        // Prepares these tables so that a test can have one of them refuse writes later. A table
        // that is passed to refuse should be on this list.
        test::TestRefusals::add(
            *fixture.tdb, {QStringLiteral("PERSONNEL"), QStringLiteral("INNOCULATION_INFORMATION"),
                           QStringLiteral("ALLERGIES"), QStringLiteral("NAME")});
        dm = std::make_unique<TdmFireMainPersonnel>();
    }
    void cleanup()
    {
        dm.reset();
        fixture.stop();
    }

    void newMemberSavesMasterThenDetails();
    void refusalWritesNothingAndKeepsTheCaches_data();
    void refusalWritesNothingAndKeepsTheCaches();
    void cancelPutsBackADeletedInoculation();
    void chosenRowKindsEditTheListsRow();
    void newNameRowsHoldZeroIdentityNumbers();
    void editedNameLeavesTheSharedRow_data();
    void editedNameLeavesTheSharedRow();
    void editedNameKeepsTheMembersAddressAndPhone();
    void memberWithoutNameRowReadsNoName();
    void educationTellsDegreeFromCourse_data();
    void educationTellsDegreeFromCourse();
    void supervisorShowsTheFormattedName();
    void departmentCodeListsStartEmpty();
    void launcherInstanceMakesWhatIsMissing();

private:
    // A new member with one inoculation and one allergy, all pending.
    int startNewMember()
    {
        // ID 0 stands for no stored member, so the set opens empty and the append starts a new
        // one.
        dm->tqPersonnel.paramByName(QStringLiteral("ID")).setValue(0);
        dm->tqPersonnel.open();
        dm->tqPersonnel.append();
        field(dm->tqPersonnel, "FDID").setAsString(QStringLiteral("12345"));
        field(dm->tqPersonnel, "PERSONNELNO").setAsString(QStringLiteral("A-17"));
        // The ID is there as soon as the row is appended, before anything is saved; the details
        // need it to refer to their member.
        const int id = field(dm->tqPersonnel, "ID").asInteger();
        // A list of this kind has two data sets, one that shows the rows and one that edits them,
        // and both are opened before the append.
        dm->Innoculations.tqList.open();
        dm->Innoculations.tqEdit.open();
        dm->Innoculations.tqEdit.append();
        field(dm->Innoculations.tqEdit, "INOCULATIONS").setAsString(QStringLiteral("Tetanus"));
        dm->tqAllergies.open();
        dm->tqAllergies.append();
        field(dm->tqAllergies, "ALLERGYCODE").setAsString(QStringLiteral("LATEX"));
        return id;
    }
    // What the users of the module call to save.
    void saveSequence()
    {
        // The details are committed first in the calls, although the member must be first in the
        // database because of the allergies' foreign key. The module sorts that out itself. All
        // four calls are made even when an earlier one has warned, as
        // refusalWritesNothingAndKeepsTheCaches relies on.
        dm->PostDetails();
        dm->CommitDetails();
        dm->PostMaster();
        dm->CommitMaster();
    }
    // A stored member (ID 7) whose name row 10 is John Q. Smith.
    void addMember()
    {
        // The tests build on these values: "Quincy" must shorten to "Q." in the formatted name,
        // and the two identity numbers must survive a change of the first name.
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME, "
                           "SOCIAL_SECURITY_NUMBER, DRIVERS_LICENSE_NUMBER) VALUES "
                           "(10, 'Smith', 'John', 'Quincy', '123456789', 'D1')"));
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES "
                           "(7, '12345', 'A-07', 10)"));
    }
    // The parameter is set before the open, as it selects the member the set will hold.
    void openMember(int id)
    {
        dm->tqPersonnel.paramByName(QStringLiteral("ID")).setValue(id);
        dm->tqPersonnel.open();
    }
    // Reads the stored rows past the module's data sets, one text for each row with the columns
    // joined by "|".
    QStringList rows(const QString& sql) { return test::rowsAsText(fixture.tdb->db(), sql); }
    QStringList shown() const { return fixture.texts(); }

    test::WindowTestFixture fixture;
    std::unique_ptr<TdmFireMainPersonnel> dm;
};

void PersonnelDataTest::newMemberSavesMasterThenDetails()
{
    const int id = startNewMember();
    // True before the save and false after it; together the two checks show that the flag follows
    // the cached rows.
    QVERIFY(dm->UpdatesPending());
    saveSequence();

    QCOMPARE(shown(), QStringList());
    const QString key = QString::number(id);
    QCOMPARE(rows(QStringLiteral("SELECT ID, PERSONNELNO FROM PERSONNEL")),
             QStringList{key + QStringLiteral("|A-17")});
    // PERSONNELNO in this table holds the member's ID and not the personnel number: the expected
    // key is the new ID, while "A-17" stands in PERSONNEL alone.
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELNO, INOCULATIONS FROM INNOCULATION_INFORMATION")),
             QStringList{key + QStringLiteral("|Tetanus")});
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELID, ALLERGYCODE FROM ALLERGIES")),
             QStringList{key + QStringLiteral("|LATEX")});
    QVERIFY(!dm->UpdatesPending());
}

// Each row refuses a different table, so the save breaks at a different point. The name goes with
// the details: its refusal gives the detail warning, and just the member row gives the master one.
void PersonnelDataTest::refusalWritesNothingAndKeepsTheCaches_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("warning");
    QTest::newRow("inoculation") << "INNOCULATION_INFORMATION" << detailFailure;
    QTest::newRow("allergy") << "ALLERGIES" << detailFailure;
    QTest::newRow("member") << "PERSONNEL" << masterFailure;
    QTest::newRow("member's new name") << "NAME" << detailFailure;
}

void PersonnelDataTest::refusalWritesNothingAndKeepsTheCaches()
{
    QFETCH(QString, table);
    QFETCH(QString, warning);
    startNewMember();
    // With a name added, all four tables have an insert waiting, so the counts below cover each of
    // them whichever one refuses.
    dm->tqName.open();
    dm->tqName.append();
    field(dm->tqName, "LAST_NAME").setAsString(QStringLiteral("Okafor"));
    // Turned on after the edits, so that it is the save that meets the refusal.
    test::TestRefusals::refuse(*fixture.tdb, table);
    saveSequence();

    // One warning: the member row is not written on its own after its details failed.
    QCOMPARE(fixture.answers->shown().size(), 1);
    // The module's own sentence comes first and the database's reason after it; the next check
    // looks for that reason.
    QVERIFY2(shown().front().startsWith(warning + QStringLiteral("\n\r")),
             qPrintable(shown().front()));
    QVERIFY(shown().front().contains(QStringLiteral("refused by the test")));
    // Zero everywhere, also in tables whose insert went through before the refusal, which shows
    // that all of it is one transaction.
    for (const char* written : {"PERSONNEL", "INNOCULATION_INFORMATION", "ALLERGIES", "NAME"})
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(written))),
                 QStringList{QStringLiteral("0")});
    // Each cache must still report its change, or the next save would leave that part out without
    // a word.
    QVERIFY(dm->tqPersonnel.updatesPending());
    QVERIFY(dm->Innoculations.tqEdit.updatesPending());
    QVERIFY(dm->tqAllergies.updatesPending());
    QVERIFY(dm->tqName.updatesPending());

    // With no table named, the refusal is lifted and the same save is tried again with nothing
    // entered anew.
    test::TestRefusals::refuse(*fixture.tdb, QString());
    saveSequence();
    QCOMPARE(fixture.answers->shown().size(), 1);
    // Exactly one row each: the retry writes what was kept, once. Still one message in all means
    // that it raised no new warning.
    for (const char* written : {"PERSONNEL", "INNOCULATION_INFORMATION", "ALLERGIES", "NAME"})
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(written))),
                 QStringList{QStringLiteral("1")});
    // The join also checks the link: the member has to carry the NAME_ID of the row written with
    // it.
    QCOMPARE(rows(QStringLiteral("SELECT N.LAST_NAME FROM PERSONNEL P JOIN NAME N ON "
                                 "N.NAME_ID = P.NAME_ID")),
             QStringList{"Okafor"});
    QVERIFY(!dm->UpdatesPending());
}

void PersonnelDataTest::cancelPutsBackADeletedInoculation()
{
    addMember();
    // Two inoculations of member 7, so that deleting one leaves the other and its old place can be
    // checked after the cancel.
    for (const char* values :
         {"1, '7', 'Tetanus', '2024-05-01'", "2, '7', 'Hepatitis B', '2023-01-15'"})
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO INNOCULATION_INFORMATION (INNOCULATIONID, "
                           "PERSONNELNO, INOCULATIONS, DATEOFINNOCULATION) VALUES (%1)")
                .arg(QLatin1String(values)));
    openMember(7);
    Query& inoculations = dm->Innoculations.tqEdit;
    dm->Innoculations.tqList.open();
    inoculations.open();
    // The set does not show them in the order they were stored: ID 2 comes first, so the removal
    // below takes Hepatitis B.
    QCOMPARE(test::TestRows::ofDataSet(inoculations, 3),
             (QStringList{"2|7|Hepatitis B", "1|7|Tetanus"}));
    inoculations.first();
    inoculations.remove();
    // The member's own row is changed too and left unposted, so the cancel has to cover the master
    // as well as the details.
    dm->tqPersonnel.edit();
    field(dm->tqPersonnel, "CALLNO").setAsString(QStringLiteral("C9"));
    QVERIFY(dm->UpdatesPending());

    dm->CancelAllUpdates();
    QVERIFY(!dm->UpdatesPending());
    // The deleted row must be back in its former place, not added at the end.
    QCOMPARE(test::TestRows::ofDataSet(inoculations, 3),
             (QStringList{"2|7|Hepatitis B", "1|7|Tetanus"}));
    QVERIFY(field(dm->tqPersonnel, "CALLNO").isNull());
    // Saving after the cancel must change nothing; a deletion that was still cached would leave
    // one row here.
    saveSequence();
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM INNOCULATION_INFORMATION")),
             QStringList{QStringLiteral("2")});
}

void PersonnelDataTest::chosenRowKindsEditTheListsRow()
{
    addMember();
    // Row 103 belongs to member 8. It must stay out of this member's list, which therefore has 2
    // rows, and must come through the save unchanged.
    for (const char* values : {"101, '7', 'one'", "102, '7', 'two'", "103, '8', 'other'"})
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO ASSIGNMENTS (ASSIGNMENTID, PERSONNELNO, STEP) "
                           "VALUES (%1)")
                .arg(QLatin1String(values)));
    openMember(7);
    dm->Assignments.tqList.open();
    dm->Assignments.tqEdit.open();
    QCOMPARE(dm->Assignments.tqList.recordCount(), 2);
    // Moving in the list is what brings row 102 into the edit set; the test does not open it there
    // itself.
    QVERIFY(dm->Assignments.tqList.locate(QStringLiteral("ASSIGNMENTID"), 102));
    QCOMPARE(test::TestRows::ofDataSet(dm->Assignments.tqEdit, 1), QStringList{"102"});

    dm->Assignments.tqEdit.edit();
    field(dm->Assignments.tqEdit, "STEP").setAsString(QStringLiteral("three"));
    // The append starts while the change to row 102 is still unposted, and the save must carry
    // both.
    dm->Assignments.tqEdit.append();
    field(dm->Assignments.tqEdit, "STEP").setAsString(QStringLiteral("four"));
    saveSequence();
    QCOMPARE(shown(), QStringList());
    // The new row sorts first because its generated ID is below 101; the stored rows were given
    // high numbers that stay clear of it. TRIM takes off blanks, so that padding in the columns
    // does not count.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(PERSONNELNO), TRIM(STEP) FROM ASSIGNMENTS "
                                 "ORDER BY ASSIGNMENTID")),
             (QStringList{"7|four", "7|one", "7|three", "8|other"}));
}

void PersonnelDataTest::newNameRowsHoldZeroIdentityNumbers()
{
    // A name row started by parts.
    Query& byParts = dm->tqNameByParts;
    // No stored name has these parts, so the set opens empty and can take a new row.
    byParts.paramByName(QStringLiteral("FIRSTNAME")).setValue(QStringLiteral("Ada"));
    byParts.paramByName(QStringLiteral("LASTNAME")).setValue(QStringLiteral("Byrne"));
    byParts.paramByName(QStringLiteral("MIDDLENAME")).setValue(QStringLiteral("C"));
    byParts.open();
    QVERIFY(byParts.isEmpty());
    byParts.append();
    field(byParts, "LAST_NAME").setAsString(QStringLiteral("Byrne"));
    // The key is taken on append; it is kept here to find the row again after the save.
    const int partsId = field(byParts, "NAME_ID").asInteger();
    QVERIFY(partsId > 0);

    // A new member's name typed into an empty name set.
    const int member = startNewMember();
    // A new member has no name row yet, so the set is empty and the name is appended, not edited.
    dm->tqName.open();
    QVERIFY(dm->tqName.isEmpty());
    dm->tqName.append();
    field(dm->tqName, "LAST_NAME").setAsString(QStringLiteral("Okafor"));
    field(dm->tqName, "FIRST_NAME").setAsString(QStringLiteral("Ngozi"));
    saveSequence();

    QCOMPARE(shown(), QStringList());
    // The identity numbers were never entered and must be stored as 0, not NULL.
    QCOMPARE(rows(QStringLiteral("SELECT LAST_NAME, SOCIAL_SECURITY_NUMBER, "
                                 "DRIVERS_LICENSE_NUMBER FROM NAME WHERE NAME_ID = %1")
                      .arg(partsId)),
             QStringList{"Byrne|0|0"});
    // The member is linked to Okafor. The Byrne row is saved by the same calls but stays unlinked,
    // so the two ways of starting a name do not get mixed up.
    QCOMPARE(rows(QStringLiteral("SELECT N.LAST_NAME, N.FIRST_NAME, N.SOCIAL_SECURITY_NUMBER, "
                                 "N.DRIVERS_LICENSE_NUMBER FROM PERSONNEL P JOIN NAME N ON "
                                 "N.NAME_ID = P.NAME_ID WHERE P.ID = %1")
                      .arg(member)),
             QStringList{"Okafor|Ngozi|0|0"});
    // The name set now shows the member's stored row.
    QCOMPARE(dm->tqName.recordCount(), 1);
    QVERIFY(!dm->tqName.updatesPending());
    // After the save the name set and the member agree on the key, so a further edit starts from
    // the stored row.
    QCOMPARE(field(dm->tqName, "NAME_ID").value(), field(dm->tqPersonnel, "NAME_ID").value());
}

// Row 20 holds what the member's name will be after the edit: "John" becomes "Jon", with the same
// last name, middle name and identity numbers. The save must then link to 20 and not add a second
// row with equal values.
void PersonnelDataTest::editedNameLeavesTheSharedRow_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("linksToExisting");
    QTest::newRow("new values") << QString() << false;
    // A row with the edited values already there is the one the member gets.
    QTest::newRow("values of another row")
        << "INSERT INTO NAME (NAME_ID, PREFIX_ID, SUFFIX_ID, BUSINESS_FLAG, LAST_NAME, "
           "FIRST_NAME, MIDDLE_NAME, SOCIAL_SECURITY_NUMBER, DRIVERS_LICENSE_NUMBER) VALUES "
           "(20, 0, 0, 0, 'Smith', 'Jon', 'Quincy', '123456789', 'D1')"
        << true;
}

void PersonnelDataTest::editedNameLeavesTheSharedRow()
{
    QFETCH(QString, existing);
    QFETCH(bool, linksToExisting);
    addMember();
    if (!existing.isEmpty())
        fixture.tdb->exec(existing);
    // An incident person who shares the member's name row.
    test::addExposure(*fixture.tdb, QStringLiteral("12345"), QStringLiteral("0000001"),
                      QStringLiteral("0"), 1);
    // This person points at name row 10 as the member does, so a change made in place would rename
    // him in the incident too.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID) "
                       "VALUES (1, 1, 'O', 10)"));
    openMember(7);
    dm->tqName.open();
    QCOMPARE(field(dm->tqName, "NAME_ID").asInteger(), 10);
    dm->tqName.edit();
    field(dm->tqName, "FIRST_NAME").setAsString(QStringLiteral("Jon"));
    // The edit is not posted yet, so either sign of an open change will do; PostDetails in the
    // save posts it.
    QVERIFY(dm->UpdatesPending() || dm->tqName.isEditing());
    saveSequence();

    QCOMPARE(shown(), QStringList());
    // Read through the view that joins the name to the incident's person, and then from row 10
    // itself: both must still say John.
    QCOMPARE(rows(QStringLiteral("SELECT FIRST_NAME FROM VIEWINCIDENTPEOPLE WHERE ID = 1")),
             QStringList{"John"});
    QCOMPARE(rows(QStringLiteral("SELECT FIRST_NAME FROM NAME WHERE NAME_ID = 10")),
             QStringList{"John"});
    const QStringList member = rows(QStringLiteral(
        "SELECT P.NAME_ID, N.LAST_NAME, N.FIRST_NAME, N.MIDDLE_NAME, N.SOCIAL_SECURITY_NUMBER "
        "FROM PERSONNEL P JOIN NAME N ON N.NAME_ID = P.NAME_ID WHERE P.ID = 7"));
    QCOMPARE(member.size(), 1);
    const QStringList parts = member.front().split(QLatin1Char('|'));
    // The key of a newly made row is not known beforehand, so it is enough that it is not 10; with
    // row 20 present it has to be 20.
    QVERIFY(parts.at(0) != QLatin1String("10"));
    if (linksToExisting)
        QCOMPARE(parts.at(0), QStringLiteral("20"));
    // The values that were not edited must be carried over to the row the member gets.
    QCOMPARE(parts.mid(1), (QStringList{"Smith", "Jon", "Quincy", "123456789"}));
    QCOMPARE(field(dm->tqName, "FIRST_NAME").asString(), QStringLiteral("Jon"));
    // The data set must have moved on to the member's new row as well; otherwise the next edit
    // would start from the shared one.
    QCOMPARE(field(dm->tqName, "NAME_ID").asString(), parts.at(0));
    QVERIFY(!dm->UpdatesPending());
}

void PersonnelDataTest::editedNameKeepsTheMembersAddressAndPhone()
{
    addMember();
    // The keys come from the generators and not from fixed numbers, so a key generated later in
    // the save cannot collide with these rows.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ADDRESS (ADDRESS_ID, NAME_ID, ADDRESS_ONE) VALUES (GEN_ID(ADDRESS_GEN, 1), "
        "10, 'ELM ST')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, NAME_ID, PHONE_NUMBER) "
                       "VALUES (GEN_ID(PHONE_NUMBER_GEN, 1), 10, '5550100')"));
    openMember(7);
    dm->tqName.open();
    dm->tqName.edit();
    field(dm->tqName, "FIRST_NAME").setAsString(QStringLiteral("Jon"));
    saveSequence();

    QCOMPARE(shown(), QStringList());
    // The member's row of the new values carries what was entered for him; the old row
    // keeps its own.
    QCOMPARE(rows(QStringLiteral(
                 "SELECT N.FIRST_NAME, A.ADDRESS_ONE, T.PHONE_NUMBER FROM PERSONNEL P JOIN NAME N "
                 "ON N.NAME_ID = P.NAME_ID JOIN ADDRESS A ON A.NAME_ID = P.NAME_ID JOIN "
                 "PHONE_NUMBER T ON T.NAME_ID = P.NAME_ID WHERE P.ID = 7")),
             QStringList{"Jon|ELM ST|5550100"});
    // Still one address under row 10: the save copies it to the new name row and does not move it.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM ADDRESS WHERE NAME_ID = 10")),
             QStringList{"1"});
}

void PersonnelDataTest::memberWithoutNameRowReadsNoName()
{
    // NAME_ID 99 has no row in NAME, and the database accepts that, so the module has to cope with
    // it when the name set opens.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES "
                       "(8, '12345', 'A-08', 99)"));
    openMember(8);
    dm->tqName.open();
    QVERIFY(dm->tqName.isEmpty());
    // Saving with an empty name set must neither make up a name row nor clear the link, so 99
    // stays.
    saveSequence();
    QCOMPARE(rows(QStringLiteral("SELECT NAME_ID FROM PERSONNEL WHERE ID = 8")), QStringList{"99"});
}

// Just 0 and an empty flag mean a degree; any other number, such as 2, is a course. The flag goes
// into the statement as it is, which lets NULL stand there unquoted.
void PersonnelDataTest::educationTellsDegreeFromCourse_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("shown");
    QTest::newRow("degree") << "0"
                            << "Degree";
    QTest::newRow("course") << "1"
                            << "Course";
    QTest::newRow("any other number") << "2"
                                      << "Course";
    QTest::newRow("empty") << "NULL"
                           << "Degree";
}

void PersonnelDataTest::educationTellsDegreeFromCourse()
{
    QFETCH(QString, flag);
    QFETCH(QString, shown);
    addMember();
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO EDUCATION (EDUCATIONID, PERSONNELNO, DEGREESCOURSEFLAG) "
                       "VALUES (1, '7', %1)")
            .arg(flag));
    openMember(7);
    dm->Education.tqList.open();
    // DCDesc is not stored by the insert above; its text is derived from the flag.
    QCOMPARE(field(dm->Education.tqList, "DCDesc").asString(), shown);
}

void PersonnelDataTest::supervisorShowsTheFormattedName()
{
    addMember();
    // Member 9 has supervisor 7 and no name of his own, so the name found through him below can
    // only be the supervisor's.
    fixture.tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, COMPANY_ID, "
                                     "SUPERVISOR_ID) VALUES (9, '12345', 'A-09', 'E2', 7)"));
    dm->tqSupervisors.open();
    QVERIFY(dm->tqSupervisors.locate(QStringLiteral("ID"), 7));
    // Last name, comma, first name, and the middle name cut to its initial: "Smith", "John",
    // "Quincy" give "Smith, John Q.".
    QCOMPARE(field(dm->tqSupervisors, "FULL NAME").asString(), QStringLiteral("Smith, John Q."));
    openMember(9);
    QCOMPARE(field(dm->tqPersonnel, "SUPERVISOR_NAME").asString(),
             QStringLiteral("Smith, John Q."));
    dm->tqCompanyPersonnel.paramByName(QStringLiteral("COMPANY")).setValue(QStringLiteral("E2"));
    dm->tqCompanyPersonnel.open();
    // Member 7 was stored without a company, so the list for E2 holds member 9 alone.
    QCOMPARE(test::TestRows::ofDataSet(dm->tqCompanyPersonnel, 2), QStringList{"9|A-09"});
}

// Opening each set also shows that its statement runs on this database's tables. On failure the
// message names the query, as the loop alone would not tell which one it was.
void PersonnelDataTest::departmentCodeListsStartEmpty()
{
    for (Query* codes :
         {&dm->tqRank, &dm->tqCertificateCodes, &dm->tqSkillCodes, &dm->tqEquipmentCodes,
          &dm->tqConditionCodes, &dm->tqAllergyCodes, &dm->tqPosition, &dm->tqLicenseType}) {
        codes->open();
        QVERIFY2(codes->isEmpty(), qPrintable(codes->name()));
    }
}

void PersonnelDataTest::launcherInstanceMakesWhatIsMissing()
{
    // The module made in init does not register itself in the global pointer, so both pointers
    // start out null here.
    QVERIFY(!dmNewFireAdmin);
    QVERIFY(!dmFireMainPersonnel);
    {
        // With both pointers null, the instance makes both modules and publishes them; leaving the
        // block must remove them and set the pointers back to null.
        TFireAdminInstance instance;
        QVERIFY(dmNewFireAdmin);
        QCOMPARE(&instance.personnel(), dmFireMainPersonnel);
    }
    QVERIFY(!dmNewFireAdmin);
    QVERIFY(!dmFireMainPersonnel);

    // The session's modules are used, not replaced, and stay.
    dmFireMainPersonnel = dm.get();
    {
        TFireAdminInstance instance;
        QCOMPARE(&instance.personnel(), dm.get());
    }
    // The instance must leave alone what it did not make: this module belongs to dm, and cleanup
    // deletes it.
    QCOMPARE(dmFireMainPersonnel, dm.get());
    // Taken back before cleanup destroys the module, so that the pointer is not left on a deleted
    // object for later tests.
    dmFireMainPersonnel = nullptr;
}

FIRE_TEST_MAIN(PersonnelDataTest)
#include "tst_personneldata.moc"
