// A member's record through the personnel record module: the member key goes into the
// detail tables as text or as an integer, every save is one transaction that keeps every
// change for the next try when it fails, and a member's name is a shared row that a save
// never changes in place.
#include "core/util/DataHelpers.h"
#include "personnel/records/DuplicateNumberRule.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TPersonTest.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/records/PersonnelRecordFixture.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QTest>

using namespace fire;

// Drives the personnel record module against a test database and checks the outcome mostly with
// plain SQL, so that what a test sees is what reached the tables and not what a dataset still
// buffers. A test either fills in a new member through startMember() or has the fixture insert
// rows behind the module's back and then calls LocatePerson. Questions to the user are answered
// from a queue that must be filled before the call that asks. The rig, the fixture and the module
// are rebuilt around each test and each data row, so no test may rely on rows left by another.
class PersonnelRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls this before each test function and each data row. The rig starts first because the
    // fixture and the refusals work on its database, and the module is built last.
    void init()
    {
        rig.start();
        fixture = std::make_unique<test::PersonnelRecordFixture>(*rig.tdb);
        // This only names the tables that can be made to refuse. A test switches a refusal on with
        // refuse(), as failedSaveKeepsEveryChangeForTheNextTry does.
        test::TestRefusals::add(*rig.tdb,
                                {QStringLiteral("CERTIFICATIONS"), QStringLiteral("NAME")});
        // duplicateNumberWarns compares the whole list of message texts, so it has to start
        // without any.
        rig.answers->clear();
        dm = std::make_unique<TdmFirePersonnel>();
        // Code that reaches the module through this global must find the instance under test.
        dmFirePersonnel = dm.get();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), so the module and the fixture are gone before
        // the database they use is stopped.
        dm.reset();
        fixture.reset();
        rig.stop();
    }

    void newMemberIsWrittenWithAFoundName();
    void detailRowsHoldTheMemberKeyAsTheirTableTypesIt();
    void detailOfAnUnstoredMemberWritesTheMemberFirst();
    // Qt pairs a test with its data rows by the _data suffix, so both names have to change
    // together.
    void courseTypeNamesTheFlag_data();
    void courseTypeNamesTheFlag();
    void editedNameLeavesTheSharedRow();
    void failedSaveKeepsEveryChangeForTheNextTry();
    void memberWithoutNameRowGetsAFreshOne();
    void skillsAreReplacedByTheChosenCodes();
    void codeFromDescriptionIsExact_data();
    void codeFromDescriptionIsExact();
    void deleteRemovesTheRecordButNotTheName();
    void duplicateNumberWarns_data();
    void duplicateNumberWarns();
    void newPersonStopsWhenItsKeyCannotBeDrawn();

private:
    // A new member "0099" of 11001, Joan Ruiz, not yet saved.
    int startMember()
    {
        // NewPerson comes first because it supplies the record the fields below are written to.
        // The key returned at the end is known before any save, which lets a test compare it with
        // the stored ID.
        dm->NewPerson();
        field(dm->tqPersonnel, "FDID").setAsString(QStringLiteral("11001"));
        field(dm->tqPersonnel, "PERSONNELNO").setAsString(QStringLiteral("0099"));
        field(dm->tqName, "LAST_NAME").setAsString(QStringLiteral("RUIZ"));
        field(dm->tqName, "FIRST_NAME").setAsString(QStringLiteral("JOAN"));
        return dm->PersonId();
    }
    QStringList rows(const QString& sql) const { return fixture->rows(sql); }
    QStringList texts() const { return test::PersonnelRecordFixture::texts(*rig.answers); }

    // C++ destroys members from last to first, so this order also lets the module go before the
    // fixture, and the fixture before the rig.
    test::WindowTestFixture rig;
    std::unique_ptr<test::PersonnelRecordFixture> fixture;
    std::unique_ptr<TdmFirePersonnel> dm;
};

void PersonnelRecordsTest::newMemberIsWrittenWithAFoundName()
{
    const int id = startMember();
    dm->SaveAll();
    const int nameId = rig.tdb->scalar(QStringLiteral("SELECT NAME_ID FROM PERSONNEL")).toInt();
    QCOMPARE(rows(QStringLiteral("SELECT ID, FDID, PERSONNELNO FROM PERSONNEL")),
             QStringList{QStringLiteral("%1|11001|0099").arg(id)});
    // There is no WHERE clause, so the one expected line also proves that no second name row was
    // written. The two zeros were not set by startMember(); they are the module's own defaults.
    QCOMPARE(rows(QStringLiteral("SELECT NAME_ID, LAST_NAME, FIRST_NAME, "
                                 "SOCIAL_SECURITY_NUMBER, DRIVERS_LICENSE_NUMBER FROM NAME")),
             QStringList{QStringLiteral("%1|RUIZ|JOAN|0|0").arg(nameId)});
    // The name box shows the stored row once the save is done.
    QCOMPARE(field(dm->tqName, "NAME_ID").asInteger(), nameId);
    QVERIFY(!dm->tqPersonnel.updatesPending());
}

void PersonnelRecordsTest::detailRowsHoldTheMemberKeyAsTheirTableTypesIt()
{
    const int id = startMember();
    dm->SaveAll();
    for (Query* detail : {&dm->tqCertifications, &dm->tqAllergies, &dm->tqAccidents}) {
        // No key is set on the appended row; SaveDetail has to fill it in from the current member.
        detail->append();
        dm->SaveDetail(*detail);
    }
    const QString key = QString::number(id);
    // PERSONNELNO in a detail table holds the member's ID, not his PERSONNELNO "0099" from
    // PERSONNEL. ALLERGIES keeps the same key under the name PERSONNELID.
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELNO FROM CERTIFICATIONS")), QStringList{key});
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELID FROM ALLERGIES")), QStringList{key});
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELNO FROM ACCIDENTS")), QStringList{key});
    // An integer column compares as a number, a text column as text.
    QCOMPARE(
        rig.tdb
            ->scalar(
                QStringLiteral("SELECT COUNT(*) FROM ACCIDENTS WHERE PERSONNELNO = %1").arg(id))
            .toInt(),
        1);
    QCOMPARE(rig.tdb
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM CERTIFICATIONS WHERE "
                                         "PERSONNELNO = '%1'")
                              .arg(id))
                 .toInt(),
             1);
}

void PersonnelRecordsTest::detailOfAnUnstoredMemberWritesTheMemberFirst()
{
    // The member is deliberately left unsaved, so the PERSONNEL row counted below can only come
    // from SaveDetail.
    startMember();
    dm->tqCertifications.append();
    dm->SaveDetail(dm->tqCertifications);
    QCOMPARE(fixture->count("PERSONNEL"), 1);
    QCOMPARE(fixture->count("CERTIFICATIONS"), 1);

    // Without a name nothing is written, so no detail row is left without its member.
    dm->NewPerson();
    dm->tqAllergies.append();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm->SaveDetail(dm->tqAllergies));
    // The one row is the member saved in the first half; the nameless one has added nothing.
    QCOMPARE(fixture->count("PERSONNEL"), 1);
    QCOMPARE(fixture->count("ALLERGIES"), 0);
}

void PersonnelRecordsTest::courseTypeNamesTheFlag_data()
{
    // The flag is pasted into the INSERT as SQL text, so the row with NULL stores a real null and
    // not a word.
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("type");
    QTest::newRow("0") << "0"
                       << "DEGREE";
    QTest::newRow("empty") << "NULL"
                           << "DEGREE";
    QTest::newRow("1") << "1"
                       << "COURSE";
    // A value other than 0, null or 1 gives a blank type and does not fall back to either word.
    QTest::newRow("2") << "2"
                       << "";
}

void PersonnelRecordsTest::courseTypeNamesTheFlag()
{
    QFETCH(QString, flag);
    QFETCH(QString, type);
    fixture->addName(10, "SMITH", "JOHN");
    fixture->addMember(7, "11001", "0007", 10);
    rig.tdb->exec(QStringLiteral("INSERT INTO EDUCATION (EDUCATIONID, PERSONNELNO, "
                                 "DEGREESCOURSEFLAG) VALUES (1, '7', %1)")
                      .arg(flag));
    QVERIFY(dm->LocatePerson(7));
    QCOMPARE(text(dm->tqEducation, "COURSETYPE"), type);
}

void PersonnelRecordsTest::editedNameLeavesTheSharedRow()
{
    // Two members and an incident's person on one name row.
    fixture->addName(10, "SMITH", "JOHN");
    fixture->addMember(7, "11001", "0007", 10);
    fixture->addMember(8, "11001", "0008", 10);
    // Every column is captured, so a change to any of them would show in the comparisons below.
    const QStringList shared = rows(QStringLiteral("SELECT * FROM NAME WHERE NAME_ID = 10"));
    QVERIFY(dm->LocatePerson(7));
    dm->OpenAll();
    setChanged(dm->tqName, "FIRST_NAME", QStringLiteral("JACK"));
    dm->SaveAll();

    QCOMPARE(rows(QStringLiteral("SELECT * FROM NAME WHERE NAME_ID = 10")), shared);
    // The join follows each member's own NAME_ID. Member 7 comes first with JACK, and his SMITH
    // shows that the unedited fields were carried over to his new row; member 8 still reads JOHN.
    QCOMPARE(rows(QStringLiteral("SELECT N.FIRST_NAME, N.LAST_NAME FROM PERSONNEL P JOIN NAME N "
                                 "ON N.NAME_ID = P.NAME_ID ORDER BY P.ID")),
             (QStringList{QStringLiteral("JACK|SMITH"), QStringLiteral("JOHN|SMITH")}));

    // Member 8 is now the last member pointing at name row 10, and the row must still outlive him.
    QVERIFY(dm->LocatePerson(8));
    rig.answers->queue(QMessageBox::Yes);
    QVERIFY(dm->DeletePerson());
    QCOMPARE(rows(QStringLiteral("SELECT * FROM NAME WHERE NAME_ID = 10")), shared);
}

void PersonnelRecordsTest::failedSaveKeepsEveryChangeForTheNextTry()
{
    fixture->addName(10, "SMITH", "JOHN");
    fixture->addMember(7, "11001", "0007", 10);
    fixture->addDetail("EMERGENCY_INFORMATION", "EMERGENCYID", 1, 7);
    QVERIFY(dm->LocatePerson(7));
    dm->OpenAll();
    // An edit, a delete and an insert wait in three different tables, so a save that wrote only
    // some of them would be noticed.
    setChanged(dm->tqPersonnel, "CALLNO", QStringLiteral("E12"));
    DeleteCurrent(dm->tqEmergency);
    dm->tqCertifications.append();
    dm->tqCertifications.post();
    test::TestRefusals::refuse(*rig.tdb, QStringLiteral("CERTIFICATIONS"));

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm->SaveAll());
    // CALLNO was never filled in, and rows() shows an SQL null as "null". The edit to E12 must
    // have left no trace.
    QCOMPARE(rows(QStringLiteral("SELECT CALLNO FROM PERSONNEL")), QStringList{"null"});
    QCOMPARE(fixture->count("EMERGENCY_INFORMATION"), 1);
    // Had the failed save already marked these datasets as written, the next SaveAll would skip
    // them and the changes would be lost.
    QVERIFY(dm->tqPersonnel.updatesPending());
    QVERIFY(dm->tqEmergency.updatesPending());

    // With the refusal lifted, the same save is repeated without entering anything again. The
    // single certificate at the end shows that the kept insert is written once, not twice.
    test::TestRefusals::refuse(*rig.tdb, QString());
    dm->SaveAll();
    QCOMPARE(rows(QStringLiteral("SELECT CALLNO FROM PERSONNEL")), QStringList{"E12"});
    QCOMPARE(fixture->count("EMERGENCY_INFORMATION"), 0);
    QCOMPARE(fixture->count("CERTIFICATIONS"), 1);
}

void PersonnelRecordsTest::memberWithoutNameRowGetsAFreshOne()
{
    // No NAME row 555 exists, so LocatePerson has to supply a name record itself and point the
    // member's NAME_ID at it.
    fixture->addMember(7, "11001", "0007", 555);
    QVERIFY(dm->LocatePerson(7));
    QCOMPARE(dm->tqName.recordCount(), 1);
    QCOMPARE(text(dm->tqName, "SOCIAL_SECURITY_NUMBER"), QStringLiteral("0"));
    QCOMPARE(field(dm->tqPersonnel, "NAME_ID").asInteger(),
             field(dm->tqName, "NAME_ID").asInteger());
    // Member 8 was never added; an unknown key is reported by the return value, not by an
    // exception.
    QVERIFY(!dm->LocatePerson(8));
}

void PersonnelRecordsTest::skillsAreReplacedByTheChosenCodes()
{
    fixture->addName(10, "SMITH", "JOHN");
    fixture->addMember(7, "11001", "0007", 10);
    fixture->addDetail("SKILLS", "SKILLSID", 1, 7);
    fixture->addDetail("SKILLS", "SKILLSID", 2, 7);
    QVERIFY(dm->LocatePerson(7));
    // Two old rows give way to three new ones. A leftover old row would make the list below longer
    // than three, and no SaveAll is called, so ReplaceSkills must write by itself.
    dm->ReplaceSkills({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")});
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELNO, CODE FROM SKILLS ORDER BY CODE")),
             (QStringList{QStringLiteral("7|A1"), QStringLiteral("7|B2"), QStringLiteral("7|C3")}));
    // The window's save has nothing left to write for them.
    QVERIFY(!dm->tqSkills.updatesPending());
}

void PersonnelRecordsTest::codeFromDescriptionIsExact_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("code");
    QTest::newRow("twice: the first") << "LADDER"
                                      << "L1";
    // The comparison is case-sensitive, and a description that is not found gives an empty code.
    QTest::newRow("other case") << "ladder"
                                << "";
    QTest::newRow("unknown") << "PUMP"
                             << "";
}

void PersonnelRecordsTest::codeFromDescriptionIsExact()
{
    QFETCH(QString, description);
    QFETCH(QString, code);
    // RDB$DATABASE is Firebird's one-row system table, used here to build rows from literals.
    // UNION ALL keeps both LADDER rows, and the ordering makes L1 reliably the first.
    Query codes(fireDatabase, QStringLiteral("SELECT * FROM (SELECT 'L1' AS CODE, 'LADDER' AS "
                                             "DESCRIPTION FROM RDB$DATABASE UNION ALL SELECT "
                                             "'L2', 'LADDER' FROM RDB$DATABASE) ORDER BY 1"));
    QCOMPARE(TdmFirePersonnel::CodeFromDescription(description, codes), code);
}

void PersonnelRecordsTest::deleteRemovesTheRecordButNotTheName()
{
    fixture->addName(10, "SMITH", "JOHN");
    fixture->addMember(7, "11001", "0007", 10);
    fixture->addMember(8, "11001", "0008", 10);
    // Each detail table with the name of its own key column, which addDetail needs to insert a
    // row.
    const struct {
        const char* table;
        const char* key;
    } details[] = {{"ASSIGNMENTS", "ASSIGNMENTID"},
                   {"DISCIPLINARY_ACTION_TAKEN", "DISCACTIONID"},
                   {"SKILLS", "SKILLSID"},
                   {"EDUCATION", "EDUCATIONID"}};
    // Row 1 belongs to member 7 and row 2 to member 8, so a delete that ignored the member key
    // would show up as a missing "8".
    for (const auto& each : details) {
        fixture->addDetail(each.table, each.key, 1, 7);
        fixture->addDetail(each.table, each.key, 2, 8);
    }
    // These rows are inserted by hand with the member key as a number, and only for member 7, so
    // both tables must end up empty.
    rig.tdb->exec(QStringLiteral("INSERT INTO ALLERGIES (ALLERGYID, PERSONNELID) VALUES (1, 7)"));
    rig.tdb->exec(QStringLiteral("INSERT INTO ACCIDENTS (ACCIDENT_ID, PERSONNELNO) VALUES (1, 7)"));
    QVERIFY(dm->LocatePerson(7));

    // Answering No must make DeletePerson return false and leave both members in place.
    rig.answers->queue(QMessageBox::No);
    QVERIFY(!dm->DeletePerson());
    QCOMPARE(fixture->count("PERSONNEL"), 2);

    rig.answers->queue(QMessageBox::Yes);
    QVERIFY(dm->DeletePerson());
    // The refused attempt has asked a question too, so only the latest text is looked at.
    QCOMPARE(
        texts().last(),
        QStringLiteral("Are you sure that you wish to delete all information for this person?"));
    QCOMPARE(rows(QStringLiteral("SELECT ID FROM PERSONNEL")), QStringList{"8"});
    for (const auto& each : details)
        QCOMPARE(rows(QStringLiteral("SELECT PERSONNELNO FROM %1").arg(QLatin1String(each.table))),
                 QStringList{"8"});
    QCOMPARE(fixture->count("ALLERGIES") + fixture->count("ACCIDENTS"), 0);
    QCOMPARE(fixture->count("NAME"), 1);
    // The dataset is closed after the delete, so it no longer offers the deleted member's fields.
    QVERIFY(!dm->tqPersonnel.isOpen());
}

void PersonnelRecordsTest::duplicateNumberWarns_data()
{
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("warned");
    QTest::newRow("same department") << "11001"
                                     << "0007" << 9 << true;
    // The current key 7 is the holder of the number, so saving him again under his own number must
    // not warn.
    QTest::newRow("the member himself") << "11001"
                                        << "0007" << 7 << false;
    // A number has to be unique only within its department: 0007 is taken in 11001 but free in
    // 22002.
    QTest::newRow("other department") << "22002"
                                      << "0007" << 9 << false;
    QTest::newRow("new number") << "11001"
                                << "0123" << 9 << false;
}

void PersonnelRecordsTest::duplicateNumberWarns()
{
    QFETCH(QString, fdid);
    QFETCH(QString, number);
    QFETCH(int, current);
    QFETCH(bool, warned);
    fixture->addMember(7, "11001", "0007", 0);
    QCOMPARE(DuplicateNumberRule::Check(fdid, number, current, nullptr), warned);
    QCOMPARE(texts(),
             warned ? QStringList{QStringLiteral("Duplicate Personnel Id.  Please Choose Another")}
                    : QStringList{});
    TPersonTest test;
    test.FDID = fdid;
    test.PersonnelNo = number;
    // Unlike the rule above, this lookup knows no current member. In the row "the member himself"
    // Check gives false while Exists() gives true.
    QCOMPARE(test.Exists(), fdid == QLatin1String("11001") && number == QLatin1String("0007"));
    // The key is that of the member found, or 0 when there is none.
    QCOMPARE(test.PersonnelId, test.Exists() ? 7 : 0);
}

void PersonnelRecordsTest::newPersonStopsWhenItsKeyCannotBeDrawn()
{
    fixture->addName(10, "SMITH", "JOHN");
    fixture->addMember(7, "11001", "0007", 10);
    QVERIFY(dm->LocatePerson(7));
    dm->OpenAll();
    rig.tdb->exec(QStringLiteral("CREATE EXCEPTION NO_KEY_FOR_TEST 'no key'"));
    // The procedure that hands out member keys is replaced by one that always raises, so NewPerson
    // fails while drawing its key.
    rig.tdb->exec(QStringLiteral("ALTER PROCEDURE GET_PERSONNELNO (STEP INTEGER) RETURNS (ID "
                                 "INTEGER) AS BEGIN EXCEPTION NO_KEY_FOR_TEST; END"));
    // NewPerson must fail before it touches the name or the record on display; otherwise member 7
    // would be left on screen with a blank or foreign name.
    QVERIFY_THROWS_EXCEPTION(std::exception, dm->NewPerson());
    // The member shown before keeps his own name.
    QCOMPARE(field(dm->tqPersonnel, "NAME_ID").asInteger(), 10);
    QCOMPARE(text(dm->tqName, "LAST_NAME"), QStringLiteral("SMITH"));
}

FIRE_TEST_GUILESS_MAIN(PersonnelRecordsTest)
#include "tst_personnelrecords.moc"
