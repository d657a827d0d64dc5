// The import of the incident's arson data into an investigation: every question as the
// user reads it, each step on its own, copies that keep their links (risk factors under
// the copied subject, the officer in charge with a number of its own, which used to have
// none), a second import that copies nothing again, and a failing step that used to be
// swallowed without a word.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

namespace {

// The texts are in the order they are asked, and the position doubles as the question number used
// below: 0 opens the import, 1 to 5 belong to its steps. They are compared character for
// character, including trailing blanks and the "\n\r" of the last one.
const QStringList importQuestions{
    QStringLiteral("Are you sure that you wish to Restore the Data from the original Arson "
                   "\r\nInvestigation?"),
    QStringLiteral("This will overwrite \"CaseStatus, IgnitionSource, Container, \r\nDelayDevice, "
                   "EntryMethod, ExtentofInvolvement, Fuel, and \r\nPropertyOwnership fields.  Is "
                   "this OK?"),
    QStringLiteral("Are you sure that you wish to restore \r\nthe Agency Information from the "
                   "original Incident. "),
    QStringLiteral("Are you sure that you wish to restore \r\nthe Juvenile Information from the "
                   "original Incident. "),
    QStringLiteral("Are you sure that you wish to restore \r\nthe People from the original "
                   "Incident. "),
    QStringLiteral("Are you sure that you wish to restore \n\rthe Investigator from the original "
                   "Incident. ")};

} // namespace

class InvImportTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void yesToEverythingCopiesTheIncident();
    void secondImportAddsNothing();
    void noToEveryStepCopiesNothing();
    void noApprovalAddsNoInvestigatorSilently();
    void failingStepIsReportedAndLaterStepsCopy_data();
    void failingStepIsReportedAndLaterStepsCopy();

private:
    // Yes to the first question, the step answer to every step's; an error box shown
    // after the question of number failing takes an Ok.
    void import(QMessageBox::StandardButton step = QMessageBox::Yes, int failing = -1)
    {
        // Drops the messages and leftover answers of an earlier import, so shown() covers just
        // this run even when a test imports twice.
        answerer->clear();
        answerer->queue(QMessageBox::Yes);
        // Starts at 1 because question 0 was answered above. With failing at 2 the queue is Yes,
        // Yes, Yes, Ok, Yes, Yes, Yes: the Ok has to sit right after the answer of the failing
        // step, or every later answer would go to the wrong box.
        for (int i = 1; i < importQuestions.size(); ++i) {
            answerer->queue(step);
            if (i == failing)
                answerer->queue(QMessageBox::Ok);
        }
        dm->ImportIncidentData();
    }
    // Counts in a fixed order: referrals, juveniles, risk factors, people, addresses, phones,
    // personnel. A full import of the data from init gives 1, 2, 3, 3, 1, 1, 1, and the expected
    // lists below are read by these positions.
    QStringList copied()
    {
        return {QString::number(count(QStringLiteral("INVAGENCYREFERRAL"))),
                QString::number(count(QStringLiteral("INVJUVENILE"))),
                QString::number(count(QStringLiteral("INVJUVENILERISK"))),
                QString::number(count(QStringLiteral("INVESTIGATIONPEOPLE"))),
                QString::number(count(QStringLiteral("INVPEOPLEADDRESS"))),
                QString::number(count(QStringLiteral("INVPEOPLEPHONE"))),
                QString::number(count(QStringLiteral("INVPERSONNEL")))};
    }
};

void InvImportTest::init()
{
    // A referral, two juveniles with risk factors, three incident people and an approval
    // whose officer in charge is member 71.
    startSession([this] {
        fixture->arson(incident);
        tdb->exec(QStringLiteral("INSERT INTO ARSONAGENCYREFERRAL (ID, AGENCYID, AGENCYNAME, ZIP) "
                                 "VALUES (%1, 812, 'County Police', '02134')")
                      .arg(incident));
        // The ages become 11 and 12, so each copied juvenile can be recognised by its age as well
        // as by its old subject number.
        for (int subject : {1, 2})
            tdb->exec(
                QStringLiteral("INSERT INTO ARSONJUVENILE (ID, SUBJECTNO, AGE, GENDER) VALUES "
                               "(%1, %2, %3, '1')")
                    .arg(incident)
                    .arg(subject)
                    .arg(10 + subject));
        // RISKID starts again at 1 for the second subject, so a factor is identified only together
        // with its subject. Subject 1 has codes 1 and 4, subject 2 has code 8.
        for (const auto& [subject, risk, code] :
             {std::tuple{1, 1, "1"}, std::tuple{1, 2, "4"}, std::tuple{2, 1, "8"}})
            tdb->exec(QStringLiteral("INSERT INTO ARSONJUVENILERISK (ID, SUBJECTNO, RISKID, CODE) "
                                     "VALUES (%1, %2, %3, '%4')")
                          .arg(incident)
                          .arg(subject)
                          .arg(risk)
                          .arg(QLatin1String(code)));
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (801, 'Owner')"));
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (802, 'Witness')"));
        tdb->exec(QStringLiteral("INSERT INTO ADDRESS (ADDRESS_ID, NAME_ID, STREET_NAME) VALUES "
                                 "(811, 801, 'ELM')"));
        tdb->exec(QStringLiteral("INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, NAME_ID, AREA_CODE, "
                                 "PHONE_NUMBER) VALUES (821, 801, '617', '5550100')"));
        // The three people cover the cases of the copy: one with name, address and phone, one with
        // a name only, and one with no name at all, which has to arrive marked NONAME.
        tdb->exec(QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID, "
                                 "ADDRESS_ID, PHONE_NUMBER_ID) VALUES (%1, 1, 'O', 801, 811, 821)")
                      .arg(incident));
        tdb->exec(QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID) "
                                 "VALUES (%1, 2, 'W', 802)")
                      .arg(incident));
        tdb->exec(
            QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE) VALUES (%1, "
                           "3, 'W')")
                .arg(incident));
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (871, "
                                 "'Chief', 'Pat')"));
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, CALLNO, NAME_ID) "
                                 "VALUES (71, '11001', '71', 'C1', 871)"));
        tdb->exec(
            QStringLiteral("INSERT INTO INCIDENTAPPR (ID, INCIDENTAPPROVALID, OFFICERINCHARGE, "
                           "DATEREPORTED) VALUES (%1, 1, 71, '2024-03-02')")
                .arg(incident));
    });
    // The import writes into the open investigation, so it is opened and put into edit mode before
    // every test.
    dm->OpenInvestigation();
    dm->EditInvestigation();
}

void InvImportTest::cleanup()
{
    endSession();
}

void InvImportTest::yesToEverythingCopiesTheIncident()
{
    import();
    QStringList asked;
    for (const MessageRequest& shown : answerer->shown())
        asked << shown.text;
    // Comparing the whole list checks wording, order and number at once, and also that no error
    // box came between the questions.
    QCOMPARE(asked, importQuestions);

    QCOMPARE(rows(QStringLiteral("SELECT CASESTATUS, FUEL FROM INVESTIGATION")),
             QStringList{"2|6"});
    QCOMPARE(copied(), (QStringList{"1", "2", "3", "3", "1", "1", "1"}));
    // Excluding 812, the key of the incident's referral, shows that the copy got a key of its own;
    // a copied key would give an empty list here.
    QCOMPARE(rows(QStringLiteral("SELECT AGENCYNAME, ZIP FROM INVAGENCYREFERRAL WHERE AGENCYID "
                                 "<> 812")),
             QStringList{"County Police|02134"});
    // Each factor under the subject number its juvenile has here.
    QCOMPARE(rows(QStringLiteral("SELECT J.ARSONSUBJECTNO, J.AGE, R.CODE FROM INVJUVENILERISK R "
                                 "JOIN INVJUVENILE J ON J.INVESTIGATIONID = R.INVESTIGATIONID "
                                 "AND J.SUBJECTNO = R.SUBJECTNO ORDER BY R.RISKID")),
             (QStringList{"1|11|1", "1|11|4", "2|12|8"}));
    // Reads the factors again through the data module, as the program does. The copied juvenile
    // has a new SUBJECTNO, so it is looked up by ARSONSUBJECTNO, which keeps the old one. Only the
    // descriptions of codes 1 and 4 may appear; code 8 belongs to the other juvenile.
    dmInvJuvenile->InvestigationId = investigation;
    dmInvJuvenile->SubjectNo =
        tdb->scalar(QStringLiteral("SELECT SUBJECTNO FROM INVJUVENILE WHERE ARSONSUBJECTNO = 1"))
            .toInt();
    dmInvJuvenile->OpenRisks();
    QStringList shown;
    for (dmInvJuvenile->tqRisks.first(); !dmInvJuvenile->tqRisks.eof();
         dmInvJuvenile->tqRisks.next())
        shown << text(dmInvJuvenile->tqRisks, "CODEDESC");
    QCOMPARE(shown, (QStringList{"Mild curiosity about fire", "ADD/ADHD"}));

    // The left joins keep people without an address or phone in the result, as null. Name, address
    // and phone keep the ids 801, 811 and 821: the copy links to the existing records instead of
    // duplicating them.
    QCOMPARE(
        rows(QStringLiteral("SELECT P.PERSONTYPE, P.NONAME, P.NAME_ID, A.ADDRESS_ID, "
                            "F.PHONE_NUMBER_ID FROM INVESTIGATIONPEOPLE P LEFT JOIN "
                            "INVPEOPLEADDRESS A ON A.PERSONID = P.PERSONID LEFT JOIN "
                            "INVPEOPLEPHONE F ON F.PERSONID = P.PERSONID ORDER BY P.PERSONID")),
        (QStringList{"O|0|801|811|821", "W|0|802|null|null", "W|1|null|null|null"}));
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELID, PERSONTYPE, DATEASSIGNED, INVPERSNO IS NOT "
                                 "NULL FROM INVPERSONNEL")),
             QStringList{"71|1|2024-03-02|true"});
    // Every new key is a number of the investigation's own.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM INVPERSONNEL WHERE INVPERSNO <= "
                                 "GEN_ID(INVESTIGATION_GEN, 0)")),
             QStringList{"1"});
}

// Equal counts alone would also result from deleting everything and copying it again. Comparing
// the keys of personnel, people and juveniles shows that the rows of the first import were left as
// they were.
void InvImportTest::secondImportAddsNothing()
{
    import();
    const QStringList first = copied();
    const QStringList keys =
        rows(QStringLiteral("SELECT INVPERSNO FROM INVPERSONNEL UNION ALL SELECT PERSONID FROM "
                            "INVESTIGATIONPEOPLE UNION ALL SELECT SUBJECTNO FROM INVJUVENILE"));
    import();
    QCOMPARE(copied(), first);
    QCOMPARE(rows(QStringLiteral("SELECT INVPERSNO FROM INVPERSONNEL UNION ALL SELECT PERSONID "
                                 "FROM INVESTIGATIONPEOPLE UNION ALL SELECT SUBJECTNO FROM "
                                 "INVJUVENILE")),
             keys);
}

// The first question is still answered Yes, so the import starts and a No skips just its own step:
// all six questions appear. The investigation has to stay in edit mode, and the referral and
// juvenile lists stay closed because nothing was copied into them.
void InvImportTest::noToEveryStepCopiesNothing()
{
    import(QMessageBox::No);
    QCOMPARE(answerer->shown().size(), importQuestions.size());
    QCOMPARE(copied(), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(rows(QStringLiteral("SELECT CASESTATUS FROM INVESTIGATION")), QStringList{"null"});
    QVERIFY(dm->InvestigationEditing());
    QVERIFY(!dm->tqReferralList.isOpen());
    QVERIFY(!dmInvJuvenile->tqJuvenileList.isOpen());
}

void InvImportTest::noApprovalAddsNoInvestigatorSilently()
{
    // Without an approval there is no officer in charge to copy. The step still asks its question
    // but shows nothing more, so the message count stays at six and only the last number in
    // copied() becomes 0.
    tdb->exec(QStringLiteral("DELETE FROM INCIDENTAPPR"));
    import();
    QCOMPARE(answerer->shown().size(), importQuestions.size());
    QCOMPARE(copied(), (QStringList{"1", "2", "3", "3", "1", "1", "0"}));
}

// question is the position in importQuestions of the step that fails, and it also places the Ok
// for the error box. Each expected list has zeros only where that step copies. The case fields are
// not counted by copied(), so the first row expects the full numbers.
void InvImportTest::failingStepIsReportedAndLaterStepsCopy_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("question");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("arson case fields")
        << "TRANS_ARSONTOINV"
        << "The Arson Data" << 1 << QStringList{"1", "2", "3", "3", "1", "1", "1"};
    QTest::newRow("agencies") << "TRANS_AGENCYTOINVAGENCY"
                              << "The Agency Information" << 2
                              << QStringList{"0", "2", "3", "3", "1", "1", "1"};
    // The juveniles copied before the factors failed go back with them.
    QTest::newRow("juvenile factors")
        << "TRANS_ARSONJUVRISKTOINVJUVRISK"
        << "The Juvenile Information" << 3 << QStringList{"1", "0", "0", "3", "1", "1", "1"};
    QTest::newRow("people") << "TRANS_INCIDENTPEOPLETOINVPEOPLE"
                            << "The People" << 4 << QStringList{"1", "2", "3", "0", "0", "0", "1"};
}

void InvImportTest::failingStepIsReportedAndLaterStepsCopy()
{
    QFETCH(QString, procedure);
    QFETCH(QString, part);
    QFETCH(int, question);
    QFETCH(QStringList, expected);
    // Dropping the procedure makes the database itself raise the error. The next row expects this
    // step to work again, so it relies on init providing the procedure anew.
    tdb->exec(QStringLiteral("DROP PROCEDURE %1").arg(procedure));
    import(QMessageBox::Yes, question);
    QCOMPARE(copied(), expected);
    QStringList errors;
    for (const MessageRequest& shown : answerer->shown())
        if (shown.kind == MessageKind::Error)
            errors << shown.text;
    // Exactly one error box may appear. The check also guards errors.first() below, since QCOMPARE
    // leaves the test when the list is empty.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(
                 part + QStringLiteral(" could not be restored from the original Incident.\n")),
             qPrintable(errors.first()));
    // After the fixed first line the message has to carry the database's own text, recognised by
    // the name of the dropped procedure. The case is ignored so that the spelling used by the
    // database does not matter.
    QVERIFY2(errors.first().contains(procedure, Qt::CaseInsensitive), qPrintable(errors.first()));
}

FIRE_TEST_MAIN(InvImportTest)
#include "tst_invimport.moc"
