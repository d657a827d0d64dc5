// The people involved in an investigation: list captions that count only unnamed people,
// "Unknown Name" leaving no name, address and phone links whose keys come only from the
// find-or-create lookups (a stand-in key used to stay when a lookup failed), a shared
// address that used to be retyped for every record sharing it, a phone that used to be
// saved only when all three fields changed, and legacy people that used to be those of
// one fixed investigation, shown in every case.
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

// Checks how dmInvPeople stores the people of an investigation with their addresses, phones and
// remarks. A test first stores a person, whose PersonId then ties the addresses, phones and
// remarks to it. Fields are set on the open dataset, a save, close or leave call writes them, and
// SQL reads the result. The queries often go through the link tables, so they prove both that the
// row exists and that the person's link leads to it. Rows shared with others get special
// attention: editing or deleting for one person must leave them intact.
class InvPeopleTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void peopleListCountsOnlyUnnamedPeople();
    void personNameFollowsUnknownName_data();
    void personNameFollowsUnknownName();
    void newAddressTakesTheLookedUpRow();
    void failedAddressLookupLeavesRowPending();
    void sharedAddressKeepsItsType();
    void phoneIsSavedWhenCompleteAndChanged_data();
    void phoneIsSavedWhenCompleteAndChanged();
    void remarksAreNumberedAndGoWithTheirPerson();
    void legacyPeopleAreThoseOfTheInvestigation();
};

void InvPeopleTest::init()
{
    startSession();
    addTypes();
    QVERIFY(dmInvPeople);
    // The module works on one investigation at a time, so this is set before a test adds people or
    // opens a list.
    dmInvPeople->InvestigationId = investigation;
}

void InvPeopleTest::cleanup()
{
    endSession();
    QVERIFY(!dmInvPeople);
}

void InvPeopleTest::peopleListCountsOnlyUnnamedPeople()
{
    // The named person is stored between two unnamed ones, so a count by position would call the
    // last one 3 instead of 2.
    const int first = storedPerson();
    const int named =
        storedPerson(QStringLiteral("Doe"), QStringLiteral("Jane"), QStringLiteral("Q"));
    const int second = storedPerson();
    const QStringList expected{QStringLiteral("Unknown Name 1=%1").arg(first),
                               QStringLiteral("Doe, Jane Q=%1").arg(named),
                               QStringLiteral("Unknown Name 2=%1").arg(second)};
    QCOMPARE(dmInvPeople->BuildPeopleList().List, expected);
    // Rebuilt, the count starts again.
    QCOMPARE(dmInvPeople->BuildPeopleList().List, expected);
    QCOMPARE(rows(QStringLiteral("SELECT PERSONTYPE, NONAME FROM INVESTIGATIONPEOPLE WHERE "
                                 "PERSONID = %1")
                      .arg(first)),
             QStringList{"I|1"});
}

void InvPeopleTest::personNameFollowsUnknownName_data()
{
    QTest::addColumn<int>("noName");
    QTest::addColumn<QString>("stored");
    // The expected "null" means that no name can be reached from the person, whatever was typed
    // before the box was ticked.
    QTest::newRow("ticked, names typed before") << 1 << "null";
    QTest::newRow("a typed name") << 0 << "Doe|Jane";
}

void InvPeopleTest::personNameFollowsUnknownName()
{
    QFETCH(int, noName);
    QFETCH(QString, stored);
    dmInvPeople->AddPerson();
    // The names are typed before NONAME is set, so in the ticked case the save has something to
    // drop.
    setChanged(dmInvPeople->tqPerson, "LAST_NAME", QStringLiteral("Doe"));
    setChanged(dmInvPeople->tqPerson, "FIRST_NAME", QStringLiteral("Jane"));
    setChanged(dmInvPeople->tqPerson, "NONAME", noName);
    dmInvPeople->SavePerson();
    // The LEFT JOIN keeps the person's row when no NAME belongs to it; a plain join would return
    // no row, and value(0) an empty string. A missing name comes back as "null|null", which is
    // shortened to the "null" in the data table.
    QCOMPARE(rows(QStringLiteral("SELECT N.LAST_NAME, N.FIRST_NAME FROM INVESTIGATIONPEOPLE P "
                                 "LEFT JOIN NAME N ON N.NAME_ID = P.NAME_ID WHERE P.PERSONID = %1")
                      .arg(dmInvPeople->PersonId))
                 .value(0)
                 .replace(QStringLiteral("null|null"), QStringLiteral("null")),
             stored);
}

void InvPeopleTest::newAddressTakesTheLookedUpRow()
{
    storedPerson(QStringLiteral("Doe"));
    dmInvPeople->AddAddress();
    setChanged(dmInvPeople->tqAddresses, "ADDRESS_TYPE_ID", 2);
    setChanged(dmInvPeople->tqAddresses, "PRIMARY_STREET_NUMBER", 120);
    setChanged(dmInvPeople->tqAddresses, "STREET_NAME", QStringLiteral("MAIN"));
    setChanged(dmInvPeople->tqAddresses, "STREET_SUFFIX", QStringLiteral("ST"));
    setChanged(dmInvPeople->tqAddresses, "APT_ROOM_NO", QStringLiteral("4"));
    // A ZIP code without a city or state, which is why the save below has to ask for both.
    setChanged(dmInvPeople->tqAddresses, "ZIP_CODE", QStringLiteral("27999"));
    QList<test::Asked> asked;
    // The answers are given in the order of the questions, NC to the first box and CARY to the
    // second, and must be ready before SaveAddresses() opens the boxes.
    test::answerBoxes(asked, {QStringLiteral("NC"), QStringLiteral("CARY")});
    dmInvPeople->SaveAddresses();
    QCOMPARE(asked.size(), 2);
    // The order of the captions matters: swapped questions would put the city into the state's
    // answer.
    QCOMPARE(asked.at(0).caption, QStringLiteral("State Code"));
    QCOMPARE(asked.at(1).caption, QStringLiteral("City"));
    // Joined from the link to ADDRESS, so the test passes only if the link holds the key of a real
    // row with these values.
    QCOMPARE(rows(QStringLiteral("SELECT A.ADDRESS_TYPE_ID, A.STREET_NAME, A.ZIP_CODE FROM "
                                 "INVPEOPLEADDRESS L JOIN ADDRESS A ON A.ADDRESS_ID = "
                                 "L.ADDRESS_ID WHERE L.PERSONID = %1")
                      .arg(dmInvPeople->PersonId)),
             QStringList{"2|MAIN|27999"});
    // Opened afresh, so the texts below come from the stored address and not from the fields just
    // typed.
    dmInvPeople->CloseAddresses();
    dmInvPeople->OpenAddresses();
    // The full address puts the street number after the name and suffix: MAIN, ST, 120, then the
    // apartment.
    QCOMPARE(text(dmInvPeople->tqAddresses, "FULLADDRESS"), QStringLiteral("MAIN ST 120 Apt 4"));
    // City and state are the two answers given above; only the ZIP code was typed into the row.
    QCOMPARE(text(dmInvPeople->tqAddresses, "CSZ"), QStringLiteral("CARY, NC 27999"));
    QCOMPARE(text(dmInvPeople->tqAddresses, "ADDRESS_TYPE"), QStringLiteral("Work"));
}

void InvPeopleTest::failedAddressLookupLeavesRowPending()
{
    storedPerson(QStringLiteral("Doe"));
    dmInvPeople->AddAddress();
    setChanged(dmInvPeople->tqAddresses, "ADDRESS_TYPE_ID", 1);
    // Longer than the street name column.
    setChanged(dmInvPeople->tqAddresses, "STREET_NAME", QString(40, QLatin1Char('M')));
    // Stays empty if the save does not throw, and then the check for "Street Name" fails as well.
    QString reason;
    try {
        dmInvPeople->SaveAddresses();
    } catch (const DatabaseError& e) {
        reason = QString::fromUtf8(e.what());
    }
    QVERIFY2(reason.contains(QStringLiteral("Street Name")), qPrintable(reason));
    // The row must still be waiting to be inserted, with no address key, so the user can correct
    // it instead of typing it again.
    QCOMPARE(dmInvPeople->tqAddresses.state(), DataSetState::Insert);
    QVERIFY(field(dmInvPeople->tqAddresses, "ADDRESS_ID").isNull());
    // Neither half may be left behind: no link without an address, and no address without a link.
    QCOMPARE(count(QStringLiteral("INVPEOPLEADDRESS")), 0);
    QCOMPARE(count(QStringLiteral("ADDRESS")), 0);
    // Mended, the same row saves.
    setChanged(dmInvPeople->tqAddresses, "STREET_NAME", QStringLiteral("MAIN"));
    // No second AddAddress(): the pending row itself is saved, and the single link counted below
    // shows that it was not doubled.
    dmInvPeople->SaveAddresses();
    QCOMPARE(count(QStringLiteral("INVPEOPLEADDRESS")), 1);
}

void InvPeopleTest::sharedAddressKeepsItsType()
{
    const int person = storedPerson(QStringLiteral("Doe"));
    // The address and the incident's row both need the NAME_ID of the stored person, so it is read
    // while the person is still open.
    const int nameId = integer(dmInvPeople->tqPerson, "NAME_ID");
    // Inserted directly with a fixed key, so that the checks below can name the original row,
    // 9001.
    tdb->exec(QStringLiteral("INSERT INTO ADDRESS (ADDRESS_ID, ADDRESS_TYPE_ID, NAME_ID, "
                             "STREET_NAME, INTERNATIONAL_FLAG, ZIP_PLUS_FOUR, INCIDENTNO, "
                             "EXPOSURE, PRIMARY_STREET_NUMBER) VALUES (9001, 1, %1, 'MAIN', 0, "
                             "0, 0, 0, 0)")
                  .arg(nameId));
    // This second reference is what makes the address shared: the incident's person and the
    // investigation's person both point to 9001.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID, "
                             "ADDRESS_ID) VALUES (%1, 1, 'O', %2, 9001)")
                  .arg(incident)
                  .arg(nameId));
    tdb->exec(QStringLiteral("INSERT INTO INVPEOPLEADDRESS (INVESTIGATIONID, PERSONID, "
                             "ADDRESS_ID) VALUES (%1, %2, 9001)")
                  .arg(investigation)
                  .arg(person));
    // Opened only after the inserts, so the link to 9001 is among the rows read.
    dmInvPeople->OpenAddresses();
    dmInvPeople->EditAddress();
    setChanged(dmInvPeople->tqAddresses, "ADDRESS_TYPE_ID", 2);
    dmInvPeople->SaveAddresses();
    // The original keeps type 1, as the incident's person still relies on it.
    QCOMPARE(rows(QStringLiteral("SELECT ADDRESS_TYPE_ID FROM ADDRESS WHERE ADDRESS_ID = 9001")),
             QStringList{"1"});
    // The link now leads to type 2 while 9001 still has type 1, so the edit must have gone to
    // another ADDRESS row, with the street carried over.
    QCOMPARE(rows(QStringLiteral("SELECT A.ADDRESS_TYPE_ID, A.STREET_NAME FROM INVPEOPLEADDRESS "
                                 "L JOIN ADDRESS A ON A.ADDRESS_ID = L.ADDRESS_ID")),
             QStringList{"2|MAIN"});
    // The incident's person has not been moved to the new address.
    QCOMPARE(rows(QStringLiteral("SELECT ADDRESS_ID FROM INCIDENTPEOPLE")), QStringList{"9001"});
}

void InvPeopleTest::phoneIsSavedWhenCompleteAndChanged_data()
{
    QTest::addColumn<QString>("areaCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("stored");
    // The area code is the stored one, so a single changed field is enough for a save.
    QTest::newRow("only the number changed") << "919"
                                             << "5559876" << true << "919|5559876";
    // The number is new, but an area code of two digits is not complete, so the stored phone stays
    // as it was.
    QTest::newRow("a 2-digit area code") << "91"
                                         << "5559876" << false << "919|5551234";
    // Complete, but equal to the stored phone, so there is nothing to write.
    QTest::newRow("nothing changed") << "919"
                                     << "5551234" << false << "919|5551234";
}

void InvPeopleTest::phoneIsSavedWhenCompleteAndChanged()
{
    QFETCH(QString, areaCode);
    QFETCH(QString, number);
    QFETCH(bool, saved);
    QFETCH(QString, stored);
    storedPerson(QStringLiteral("Doe"));
    storedPhone();
    // Closed and opened again, so the edit starts from the phone as stored.
    dmInvPeople->ClosePhones();
    dmInvPeople->OpenPhones();
    dmInvPeople->EditPhone();
    setChanged(dmInvPeople->tqPhones, "AREA_CODE", areaCode);
    setChanged(dmInvPeople->tqPhones, "PHONE_NUMBER", number);
    // When nothing changed, the table looks the same with or without a save; only this return
    // value tells the two apart.
    QCOMPARE(dmInvPeople->LeavePhoneField(), saved);
    QCOMPARE(rows(QStringLiteral("SELECT P.AREA_CODE, P.PHONE_NUMBER FROM INVPEOPLEPHONE L JOIN "
                                 "PHONE_NUMBER P ON P.PHONE_NUMBER_ID = L.PHONE_NUMBER_ID")),
             QStringList{stored});
}

void InvPeopleTest::remarksAreNumberedAndGoWithTheirPerson()
{
    // This person and the remark must survive the delete of the other person further down.
    const int kept = storedPerson(QStringLiteral("Roe"));
    dmInvPeople->AddPeopleRemark();
    setChanged(dmInvPeople->tqPeopleRemark, "REMARK", QStringLiteral("kept"));
    dmInvPeople->SavePerson();
    // The remark is closed before its person, and both before the next person is stored.
    dmInvPeople->ClosePeopleRemark();
    dmInvPeople->ClosePerson();

    storedPerson(QStringLiteral("Doe"));
    QList<int> remarks;
    for (const char* remark : {"saw smoke", "called it in"}) {
        dmInvPeople->AddPeopleRemark();
        setChanged(dmInvPeople->tqPeopleRemark, "REMARK", QString::fromLatin1(remark));
        // The key is noted while the remark is still open, to be compared with the list later.
        remarks << dmInvPeople->PeopleRemarkId;
        // The loop has no save call, so closing must store the text; the count of three below
        // depends on it.
        dmInvPeople->ClosePeopleRemark();
    }
    storedPhone();
    // Numbering runs within one person: Roe's remark is neither listed nor counted, so Doe's start
    // at 1.
    QCOMPARE(dmInvPeople->BuildPeopleRemarkList().List,
             (QStringList{QStringLiteral("Remark 1=%1").arg(remarks[0]),
                          QStringLiteral("Remark 2=%1").arg(remarks[1])}));
    // One text of Roe's and two of Doe's.
    QCOMPARE(count(QStringLiteral("SYSTEMREMARKS")), 3);

    dmInvPeople->RemovePerson();
    dmInvPeople->SavePerson();
    QCOMPARE(rows(QStringLiteral("SELECT PERSONID FROM INVESTIGATIONPEOPLE")),
             QStringList{QString::number(kept)});
    QCOMPARE(rows(QStringLiteral("SELECT S.REMARK FROM INVPEOPLEREMARKS R JOIN SYSTEMREMARKS S "
                                 "ON S.REMARKID = R.REMARKID")),
             QStringList{"kept"});
    // Counted on its own because the joined query above cannot see a text whose link is gone. Of
    // three texts, Doe's two must have been deleted.
    QCOMPARE(count(QStringLiteral("SYSTEMREMARKS")), 1);
    QCOMPARE(count(QStringLiteral("INVPEOPLEPHONE")), 0);
    // The shared phone row stays for whoever else points to it.
    QCOMPARE(count(QStringLiteral("PHONE_NUMBER")), 1);
    // The investigation's delete takes the texts of its people's remarks too.
    dmInvPeople->CloseQueries();
    dm->OpenInvestigation();
    {
        // The delete takes the investigation as a record that was read before. Its fields are
        // described first, then it is read by the incident's ID and handed over.
        RecordAsRead listed;
        TdmInvestigation::DescribeInvestigations(listed);
        listed.read({{QStringLiteral("ID"), dm->IncidentId}});
        dm->DeleteInvestigation(listed);
    }
    QCOMPARE(count(QStringLiteral("INVPEOPLEREMARKS")), 0);
    QCOMPARE(count(QStringLiteral("SYSTEMREMARKS")), 0);
}

void InvPeopleTest::legacyPeopleAreThoseOfTheInvestigation()
{
    // Both further investigations belong to the same incident, so choosing people by incident
    // instead of by investigation would fail here.
    const int other = fixture->investigation(incident);
    const int empty = fixture->investigation(incident);
    // Two people for the current investigation, one for another, and none for the third.
    for (const auto& [inv, id, name] :
         {std::tuple{investigation, 1, "A. Smith"}, std::tuple{investigation, 2, "B. Jones"},
          std::tuple{other, 3, "C. Brown"}})
        tdb->exec(QStringLiteral("INSERT INTO INVOTHERPEOPLE (INVESTIGATIONID, INVOTHERPEOPLEID, "
                                 "NAME, SSN) VALUES (%1, %2, '%3', '123-45-6789')")
                      .arg(inv)
                      .arg(id)
                      .arg(QLatin1String(name)));
    // Called before the walk below, which has no open call of its own.
    QVERIFY(dmInvPeople->ShowsOtherPeople());
    QStringList names;
    for (dmInvPeople->tqOtherPeople.first(); !dmInvPeople->tqOtherPeople.eof();
         dmInvPeople->tqOtherPeople.next())
        names << text(dmInvPeople->tqOtherPeople, "NAME");
    // C. Brown belongs to the other investigation and must not appear.
    QCOMPARE(names, (QStringList{"A. Smith", "B. Jones"}));

    // The answer has to follow the new investigation, although rows were found for the one before.
    dmInvPeople->InvestigationId = empty;
    QVERIFY(!dmInvPeople->ShowsOtherPeople());
}

FIRE_TEST_MAIN(InvPeopleTest)
#include "tst_invpeople.moc"
