// The people working on an investigation: the personnel list texts, members and other
// people with their own kinds, arrival and departure kept for members, the delete of
// another person with every link in one transaction (the links used to be written at once
// even when the person's delete was cancelled), site-log person numbers that are always
// PERSONNEL.ID values, other-agency rows with keys of their own (new rows used to have
// none), and the personnel picker starting from the incident's own department.
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

// Checks how dmInvPersonnel handles the people working on an investigation, the site log, other
// agencies' staff and remarks. Members point to a PERSONNEL row, while other people carry a name
// of their own; both are rows of INVPERSONNEL with an INVPERSNO. The helpers return different
// keys: member() gives a PERSONNEL.ID, assigned() and otherPerson() an INVPERSNO, and the two must
// not be mixed. Tests choose a person by setting InvPersNo before an open or a new remark. Several
// close calls also store what is pending, so some tests have no separate save.
class InvPersonnelTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void personListNamesMembersThenOthers();
    void membersAndOthersStartWithTheirKinds();
    void memberTimesAreStored();
    void otherPersonIsDeletedWithAllLinksOrNotAtAll_data();
    void otherPersonIsDeletedWithAllLinksOrNotAtAll();
    void cancelledDeleteBringsEverythingBack();
    void siteLogHoldsPersonnelIds();
    void otherAgencyRowsHaveTheirOwnKeys();
    void remarksAreNumberedPerPerson();
    void pickerStartsFromTheIncident();

private:
    // A member of department 11001; its PERSONNEL.ID.
    int member(int id, const QString& callNo, const QString& last, const QString& first)
    {
        // The name is written first, so the PERSONNEL row can point to it. Its key is the member's
        // ID plus 5000, for example 5071 for member 71.
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES "
                                 "(%1, '%2', '%3')")
                      .arg(id + 5000)
                      .arg(last, first));
        // The first arg() fills both places marked %1, so ID and PERSONNELNO hold the same number,
        // while CALLNO is a different value that shows up in the list texts.
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, CALLNO, NAME_ID) "
                                 "VALUES (%1, '11001', '%1', '%2', %3)")
                      .arg(id)
                      .arg(callNo)
                      .arg(id + 5000));
        return id;
    }
    // A stored member row of the investigation; its INVPERSNO.
    int assigned(int personnelId)
    {
        dmInvPersonnel->NewPersonnel();
        dmInvPersonnel->AssignPersonnel(personnelId);
        // Read before ClosePersonnel(), while the new row is still the module's current one.
        const int number = dmInvPersonnel->InvPersNo;
        dmInvPersonnel->ClosePersonnel();
        return number;
    }
    // A stored other person, named when last is given, with addresses and phones.
    int otherPerson(const QString& last, int addresses = 0, int phones = 0)
    {
        dmInvPersonnel->NewOther();
        // Without a last name the field is set to null and not to an empty text; the lists then
        // show the person as an unknown name.
        setChanged(dmInvPersonnel->tqOther, "LAST_NAME", last.isEmpty() ? QVariant() : last);
        // The person is stored before any address or phone, which need its INVPERSNO for their
        // links.
        dmInvPersonnel->SaveOther();
        for (int i = 0; i < addresses; ++i) {
            dmInvPersonnel->NewOtherAddress();
            setChanged(dmInvPersonnel->tqOtherAddresses, "ADDRESS_TYPE_ID", 1);
            // Numbers 10, 11 and so on, so the addresses of one person differ from each other.
            setChanged(dmInvPersonnel->tqOtherAddresses, "PRIMARY_STREET_NUMBER", 10 + i);
            setChanged(dmInvPersonnel->tqOtherAddresses, "STREET_NAME", QStringLiteral("OAK"));
            setChanged(dmInvPersonnel->tqOtherAddresses, "ZIP_CODE", QStringLiteral("02134"));
            dmInvPersonnel->SaveOtherAddress();
        }
        for (int i = 0; i < phones; ++i) {
            dmInvPersonnel->NewOtherPhone();
            setChanged(dmInvPersonnel->tqOtherPhones, "PHONE_TYPE_ID", 1);
            setChanged(dmInvPersonnel->tqOtherPhones, "AREA_CODE", QStringLiteral("617"));
            // The loop index becomes the last digit, 5550100, 5550101 and so on, which keeps seven
            // digits for up to ten phones.
            setChanged(dmInvPersonnel->tqOtherPhones, "PHONE_NUMBER",
                       QStringLiteral("555010%1").arg(i));
            dmInvPersonnel->SaveOtherPhone();
        }
        // The person is left open, so a test can delete it or read its name at once; before
        // storing another one, the tests call CloseOther().
        return dmInvPersonnel->InvPersNo;
    }
};

void InvPersonnelTest::init()
{
    startSession();
    addTypes();
    QVERIFY(dmInvPersonnel);
    // Set before any test stores a person, so that new rows belong to the fixture's investigation.
    dmInvPersonnel->InvestigationId = investigation;
}

void InvPersonnelTest::cleanup()
{
    endSession();
    QVERIFY(!dmInvPersonnel);
}

void InvPersonnelTest::personListNamesMembersThenOthers()
{
    // With nobody assigned the list is not empty: it has one text without "=" and key.
    QCOMPARE(dmInvPersonnel->BuildPersonList().List, QStringList{"No assigned investigator"});

    // Stored before the member, yet expected after him in the list, so the order cannot come from
    // INVPERSNO alone.
    const int unnamed1 = otherPerson({});
    dmInvPersonnel->CloseOther();
    const int smith = assigned(
        member(71, QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John")));
    const int named = otherPerson(QStringLiteral("Roe"));
    dmInvPersonnel->CloseOther();
    const int unnamed2 = otherPerson({});
    dmInvPersonnel->CloseOther();
    // After "=" come the INVPERSNO and the kind of row, 1 for a member and 2 for another person.
    // Roe has a name and does not use up a number, so the second unnamed person is 2 and not 3.
    QCOMPARE(dmInvPersonnel->BuildPersonList().List,
             (QStringList{QStringLiteral("E12 Smith, John=%1,1").arg(smith),
                          QStringLiteral("Unknown Name 1=%1,2").arg(unnamed1),
                          QStringLiteral("Roe=%1,2").arg(named),
                          QStringLiteral("Unknown Name 2=%1,2").arg(unnamed2)}));
}

void InvPersonnelTest::membersAndOthersStartWithTheirKinds()
{
    const int smith = assigned(
        member(71, QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John")));
    // assigned() has closed the row, so its number is set again to choose what OpenPersonnel()
    // reads.
    dmInvPersonnel->InvPersNo = smith;
    dmInvPersonnel->OpenPersonnel();
    QCOMPARE(dmInvPersonnel->PersonnelName(), QStringLiteral("Smith, John"));
    QCOMPARE(dmInvPersonnel->PersonnelCallNo(), QStringLiteral("E12"));
    dmInvPersonnel->ClosePersonnel();

    const int other = otherPerson(QStringLiteral("Doe"));
    // No first name was given, and the text then has no comma after the last name.
    QCOMPARE(dmInvPersonnel->OtherName(), QStringLiteral("Doe"));
    dmInvPersonnel->CloseOther();
    // A member has a PERSONNELID, type 1 and no name of its own; another person has no
    // PERSONNELID, type 4 and a linked name. The LEFT JOIN keeps the member's row although it has
    // no NAME_ID.
    QCOMPARE(rows(QStringLiteral("SELECT I.INVPERSNO, I.PERSONNELID, I.PERSONTYPE, N.LAST_NAME "
                                 "FROM INVPERSONNEL I LEFT JOIN NAME N ON N.NAME_ID = I.NAME_ID "
                                 "ORDER BY I.INVPERSNO")),
             (QStringList{QStringLiteral("%1|71|1|null").arg(smith),
                          QStringLiteral("%1|null|4|Doe").arg(other)}));
}

void InvPersonnelTest::memberTimesAreStored()
{
    const int smith = assigned(
        member(71, QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John")));
    dmInvPersonnel->InvPersNo = smith;
    dmInvPersonnel->OpenPersonnel();
    setChanged(dmInvPersonnel->tqPersonnel, "PERSONTYPE", QStringLiteral("2"));
    // 10:05 to 11:35 is 90 minutes. The test sets the duration itself, so this is about storing it
    // and not about calculating it.
    setChanged(dmInvPersonnel->tqPersonnel, "ARRIVETIME",
               QDateTime(QDate(2024, 3, 1), QTime(10, 5)));
    setChanged(dmInvPersonnel->tqPersonnel, "DEPARTTIME",
               QDateTime(QDate(2024, 3, 1), QTime(11, 35)));
    setChanged(dmInvPersonnel->tqPersonnel, "DURATION", 90);
    // There is no save call before this, so the close has to write the changed fields.
    dmInvPersonnel->ClosePersonnel();
    // The hour is taken from the arrival and the minute from the departure, so one short row
    // proves that both times were stored: 10 and 35.
    QCOMPARE(rows(QStringLiteral("SELECT PERSONTYPE, EXTRACT(HOUR FROM ARRIVETIME), EXTRACT(MINUTE "
                                 "FROM DEPARTTIME), DURATION FROM INVPERSONNEL")),
             QStringList{"2|10|35|90"});
}

void InvPersonnelTest::otherPersonIsDeletedWithAllLinksOrNotAtAll_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("otherChange"); // by another workstation after the read
    QTest::addColumn<QString>("refusal");
    // An empty refusal means that the delete is expected to succeed.
    QTest::newRow("written") << false << QString() << QString();
    QTest::newRow("the person's delete fails") << true << QString() << "The person is locked.";
    // The delete used to take a person another workstation had just changed.
    QTest::newRow("the person was changed meanwhile")
        << false
        << "UPDATE INVPERSONNEL SET OTHERPERSON = 'WITNESS' WHERE NAME_ID IN (SELECT NAME_ID FROM "
           "NAME WHERE LAST_NAME = 'Doe')"
        << "The record was changed or deleted by another user.";
}

void InvPersonnelTest::otherPersonIsDeletedWithAllLinksOrNotAtAll()
{
    QFETCH(bool, locked);
    QFETCH(QString, otherChange);
    QFETCH(QString, refusal);
    // The expected outcome follows from the refusal alone, whichever way the failure is caused.
    const bool failing = !refusal.isEmpty();
    // Roe has one address and one phone, Doe two addresses and one phone: three address links and
    // two phone links before the delete.
    const int kept = otherPerson(QStringLiteral("Roe"), 1, 1);
    dmInvPersonnel->CloseOther();
    otherPerson(QStringLiteral("Doe"), 2, 1);
    QCOMPARE(count(QStringLiteral("INVPERSADDRESS")), 3);
    if (locked) {
        // The exception is created before the trigger, whose body names it. From then on, each
        // delete from INVPERSONNEL is refused by the database.
        tdb->exec(QStringLiteral("CREATE EXCEPTION INVPERS_LOCKED 'The person is locked.'"));
        tdb->exec(QStringLiteral(
            "CREATE TRIGGER INVPERS_NODELETE FOR INVPERSONNEL BEFORE DELETE AS BEGIN EXCEPTION "
            "INVPERS_LOCKED; END"));
    }
    if (!otherChange.isEmpty()) {
        // A second connection changes Doe's row after this module has read it, so the module's
        // copy is out of date when it saves.
        const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
        test::execOn(*other, otherChange);
    }
    // This only marks the delete; the database is touched in SaveOther(), which is why the
    // exception is expected there.
    dmInvPersonnel->DeleteOther();
    QString raised;
    try {
        dmInvPersonnel->SaveOther();
    } catch (const DatabaseError& e) {
        raised = e.message();
    }
    // A failing case must give its own message, since a different error would also leave the rows
    // in place; a succeeding case must raise nothing.
    QVERIFY2(failing ? raised.contains(refusal) : raised.isEmpty(), qPrintable(raised));
    // All or nothing: after a failure 2 people, 3 addresses and 2 phones as before, after a
    // success 1 of each, which are Roe's.
    QCOMPARE(count(QStringLiteral("INVPERSONNEL")), failing ? 2 : 1);
    QCOMPARE(count(QStringLiteral("INVPERSADDRESS")), failing ? 3 : 1);
    QCOMPARE(count(QStringLiteral("INVPERSPHONE")), failing ? 2 : 1);
    // Roe's link is there in each case, so the delete did not reach past Doe.
    QCOMPARE(
        rows(QStringLiteral("SELECT INVPERSNO FROM INVPERSADDRESS WHERE INVPERSNO = %1").arg(kept)),
        QStringList{QString::number(kept)});
}

void InvPersonnelTest::cancelledDeleteBringsEverythingBack()
{
    otherPerson(QStringLiteral("Doe"), 2, 1);
    dmInvPersonnel->DeleteOther();
    // The addresses vanish from view as soon as the delete is marked, before anything is saved.
    QVERIFY(dmInvPersonnel->tqOtherAddresses.isEmpty());
    dmInvPersonnel->CancelOther();
    // The cancel must bring back the links as well as the person, here two addresses and one
    // phone.
    QCOMPARE(dmInvPersonnel->tqOtherAddresses.recordCount(), 2);
    QCOMPARE(dmInvPersonnel->tqOtherPhones.recordCount(), 1);
    QCOMPARE(dmInvPersonnel->OtherName(), QStringLiteral("Doe"));
    // The tables are counted after the close, to show that closing does not carry out the
    // cancelled delete after all.
    dmInvPersonnel->CloseOther();
    QCOMPARE(count(QStringLiteral("INVPERSONNEL")), 1);
    QCOMPARE(count(QStringLiteral("INVPERSADDRESS")), 2);
    QCOMPARE(count(QStringLiteral("INVPERSPHONE")), 1);
}

void InvPersonnelTest::siteLogHoldsPersonnelIds()
{
    const int smith =
        member(71, QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John"));
    const int jones =
        member(72, QStringLiteral("E14"), QStringLiteral("Jones"), QStringLiteral("Ann"));
    // Only Jones is put on the investigation; Smith exists just as a member of the department.
    assigned(jones);
    // A member picked with "..." who is not on the investigation.
    dmInvPersonnel->LogId = 0;
    dmInvPersonnel->OpenLogEntry();
    QVERIFY(dmInvPersonnel->tqLogEntry.isEmpty());
    dmInvPersonnel->NewLogEntry();
    QCOMPARE(text(dmInvPersonnel->tqLogEntry, "ACTIVITY"), QStringLiteral("1"));
    // In the log, the column INVPERSNO holds a PERSONNEL.ID, here 71. Smith has no INVPERSNO on
    // this investigation that could be used instead.
    setChanged(dmInvPersonnel->tqLogEntry, "INVPERSNO", smith);
    // Entered first but dated a day later than the next entry, so the list order below shows
    // sorting by time.
    setChanged(dmInvPersonnel->tqLogEntry, "LOGSTAMP", QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    dmInvPersonnel->SaveLogEntry();
    dmInvPersonnel->CloseLogEntry();
    // A member typed by name.
    QCOMPARE(dmInvPersonnel->BuildLogPersonList().List,
             QStringList{QStringLiteral("Jones, Ann=%1").arg(jones)});
    dmInvPersonnel->NewLogEntry();
    // The typed name is turned into the member's PERSONNEL.ID, 72, the same kind of number as the
    // picked member above.
    setChanged(dmInvPersonnel->tqLogEntry, "INVPERSNO",
               dmInvPersonnel->LoggedPersonnelId(QStringLiteral("Jones, Ann")));
    setChanged(dmInvPersonnel->tqLogEntry, "SECURITYOFFICER", smith);
    setChanged(dmInvPersonnel->tqLogEntry, "LOGSTAMP", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    // Closed without a save; the entry must still turn up in the list below.
    dmInvPersonnel->CloseLogEntry();
    // A name that matches nobody gives 0 and not an exception.
    QCOMPARE(dmInvPersonnel->LoggedPersonnelId(QStringLiteral("Nobody")), 0);

    dmInvPersonnel->OpenLogList();
    QStringList shown;
    // The two name methods take no argument and answer for the row the cursor is on, so they are
    // called inside the walk.
    for (dmInvPersonnel->tqLogList.first(); !dmInvPersonnel->tqLogList.eof();
         dmInvPersonnel->tqLogList.next())
        shown << dmInvPersonnel->LogPersonName() + QLatin1Char('/') +
                     dmInvPersonnel->LogSecurityOfficerName() + QLatin1Char('/') +
                     text(dmInvPersonnel->tqLogList, "OFFICERNAME");
    // Listed by the time of the activity.
    QCOMPARE(shown, (QStringList{"Jones, Ann/Smith, John/Jones, Ann", "Smith, John//Smith, John"}));
}

void InvPersonnelTest::otherAgencyRowsHaveTheirOwnKeys()
{
    // Two new rows one after the other, as a single row could not show that the keys differ.
    for (const char* name : {"Agent A", "Agent B"}) {
        dmInvPersonnel->NewAgencyPerson();
        setChanged(dmInvPersonnel->tqAgencyPersonnel, "OTHERNAME", QString::fromLatin1(name));
        setChanged(dmInvPersonnel->tqAgencyPersonnel, "OTHERAGENCY",
                   QStringLiteral("County Police"));
        dmInvPersonnel->SaveAgencyPersonnel();
    }
    // COUNT(DISTINCT ...) drops to 1 if both rows share a key, and rows without a key are left
    // out, so 2 needs two separate keys.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(DISTINCT OTHERPERSONNELID) FROM "
                                 "INVPERS_OTHERAGENCY WHERE OTHERPERSONNELID IS NOT NULL")),
             QStringList{"2"});
    // Opened again, so the edit works on rows as read from the table.
    dmInvPersonnel->CloseAgencyPersonnel();
    dmInvPersonnel->OpenAgencyPersonnel();
    // The edit applies to the current row, so the cursor is put on Agent A first.
    QVERIFY(dmInvPersonnel->tqAgencyPersonnel.locate(QStringLiteral("OTHERNAME"),
                                                     QStringLiteral("Agent A")));
    dmInvPersonnel->EditAgencyPerson();
    setChanged(dmInvPersonnel->tqAgencyPersonnel, "OTHERAGENCY", QStringLiteral("State Police"));
    dmInvPersonnel->SaveAgencyPersonnel();
    // Only Agent A has the new agency; Agent B still has the one entered at the start.
    QCOMPARE(rows(QStringLiteral("SELECT OTHERNAME, OTHERAGENCY FROM INVPERS_OTHERAGENCY ORDER "
                                 "BY OTHERNAME")),
             (QStringList{"Agent A|State Police", "Agent B|County Police"}));
    // Located again after the save instead of relying on where the cursor was left.
    QVERIFY(dmInvPersonnel->tqAgencyPersonnel.locate(QStringLiteral("OTHERNAME"),
                                                     QStringLiteral("Agent A")));
    dmInvPersonnel->DeleteAgencyPerson();
    // Read right after the delete call: no further save is needed for the row to be gone.
    QCOMPARE(rows(QStringLiteral("SELECT OTHERNAME FROM INVPERS_OTHERAGENCY")),
             QStringList{"Agent B"});
}

void InvPersonnelTest::remarksAreNumberedPerPerson()
{
    const int smith = assigned(
        member(71, QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John")));
    const int jones =
        assigned(member(72, QStringLiteral("E14"), QStringLiteral("Jones"), QStringLiteral("Ann")));
    QList<int> remarks;
    // Three remarks for Smith and one for Jones; the current InvPersNo decides whose remark is
    // created.
    for (int person : {smith, smith, smith, jones}) {
        dmInvPersonnel->InvPersNo = person;
        dmInvPersonnel->NewRemark();
        QCOMPARE(text(dmInvPersonnel->tqRemark, "REMARKTYPE"), QStringLiteral("0"));
        setChanged(dmInvPersonnel->tqRemark, "REMARK", QStringLiteral("note"));
        // Collected in order of entry, so indexes 0 to 2 are Smith's and 3 is Jones's.
        remarks << dmInvPersonnel->PersRemarkId;
        dmInvPersonnel->CloseRemark();
    }
    // Jones was the last person in the loop, so Smith has to be chosen again before his list is
    // built.
    dmInvPersonnel->InvPersNo = smith;
    // Jones's remark is not listed, so the numbers run from 1 to 3 within Smith's own.
    QCOMPARE(dmInvPersonnel->BuildRemarkList().List,
             (QStringList{QStringLiteral("Remark 1=%1").arg(remarks[0]),
                          QStringLiteral("Remark 2=%1").arg(remarks[1]),
                          QStringLiteral("Remark 3=%1").arg(remarks[2])}));
    // Building the list also moves the current remark: it was Jones's, the last one entered, and
    // is now the last one in Smith's list.
    QCOMPARE(dmInvPersonnel->PersRemarkId, remarks[2]);
    // Each remark has its link and its text, four in all, before the member is deleted.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM INVPERSREMARKS R JOIN SYSTEMREMARKS S ON "
                                 "S.REMARKID = R.REMARKID WHERE S.REMARK = 'note'")),
             QStringList{"4"});
    // A member's delete takes the remark texts, which carry no key back to the member.
    dmInvPersonnel->OpenPersonnel();
    // Marked here and written by SavePersonnel() on the next line, so the counts are taken after
    // both.
    dmInvPersonnel->DeletePersonnel();
    dmInvPersonnel->SavePersonnel();
    // Smith's three are gone, 4 - 3 = 1, and Jones's link and text remain.
    QCOMPARE(count(QStringLiteral("INVPERSREMARKS")), 1);
    QCOMPARE(count(QStringLiteral("SYSTEMREMARKS")), 1);
}

void InvPersonnelTest::pickerStartsFromTheIncident()
{
    // Asked for with no person open or chosen, so the department and the date cannot come from a
    // personnel row.
    const TdmInvPersonnel::PickerStart start = dmInvPersonnel->PersonnelPickerStart();
    QCOMPARE(start.fdid, QStringLiteral("11001"));
    QCOMPARE(start.date, QDate(2024, 3, 1));
}

// The test class is declared in this source file, so the moc output included after this line has
// to supply its meta-object code.
FIRE_TEST_MAIN(InvPersonnelTest)
#include "tst_invpersonnel.moc"
