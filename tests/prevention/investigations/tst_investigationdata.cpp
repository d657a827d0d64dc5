// The investigation module on its own: numbers drawn for every row (a failed draw used to
// start a row numbered 0), the numbered referral and remark lists, remarks written to both
// tables, sub-rows of a new investigation that used to be stored without it, the delete
// that used to leave every sub-row behind, the two notes and the copy of the arson fields.
#include "core/remarks/TdmSystem.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

// Calls the investigation module directly, without a frame, and compares its datasets and the
// tables with what each call should leave. A test sets IncidentId, then either takes a stored
// investigation from the fixture or begins one with startNew. Rows are started or opened, changed
// through setChanged, and saved or closed before the SQL check. The keys the module holds, such as
// InvestigationId and InvRemarkId, decide which row the next call works on.
class InvestigationDataTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newInvestigationIsStoredUnderItsIncident();
    void failedKeyDrawStopsTheInsert_data();
    void failedKeyDrawStopsTheInsert();
    void listsNumberTheirRowsInKeyOrder();
    void remarkWritesLinkAndTextWithOneKey();
    void subRowOfNewInvestigationStoresItsKeyRow_data();
    void subRowOfNewInvestigationStoresItsKeyRow();
    void deleteTakesEveryRowOfTheInvestigation();
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void notesOpenCancelSaveAndDelete();
    void arsonFieldsAreCopiedOnlyOnYes_data();
    void arsonFieldsAreCopiedOnlyOnYes();

private:
    // A new investigation of the incident, open in insert.
    void startNew()
    {
        dm->IncidentId = incident;
        dm->OpenInvestigation();
        // From here InvestigationId holds a drawn key, but the table has no such row until the
        // investigation or one of its sub-rows is saved.
        dm->NewInvestigation();
    }
};

void InvestigationDataTest::init()
{
    startSession({}, false);
}

void InvestigationDataTest::cleanup()
{
    dm.reset();
    // dmSystem has to go together with dm, so that the next test does not start with a module left
    // over from this one.
    QVERIFY(!dmSystem);
    endSession();
}

void InvestigationDataTest::newInvestigationIsStoredUnderItsIncident()
{
    // GEN_ID with a step of 0 reads the generator without advancing it, and RDB$DATABASE is
    // Firebird's one-row system table. The read itself therefore uses up no number.
    const int drawnBefore =
        tdb->scalar(QStringLiteral("SELECT GEN_ID(INVESTIGATION_GEN, 0) FROM RDB$DATABASE"))
            .toInt();
    startNew();
    setChanged(dm->tqInvestigation, "CASESTATUS", QStringLiteral("1"));
    dm->SaveInvestigation();
    // Exactly one number may be drawn between New and Save: if the generator stood at 7, the key
    // must be 8. A second draw on saving would give 9.
    QCOMPARE(dm->InvestigationId, drawnBefore + 1);
    QCOMPARE(rows(QStringLiteral("SELECT ID, INVESTIGATIONID, CASESTATUS FROM INVESTIGATION")),
             QStringList{QStringLiteral("%1|%2|1").arg(incident).arg(drawnBefore + 1)});
}

// All three kinds of row depend on the same procedure for their key, so dropping that one makes
// each of them fail.
void InvestigationDataTest::failedKeyDrawStopsTheInsert_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("investigation") << "investigation";
    QTest::newRow("referral") << "referral";
    QTest::newRow("remark") << "remark";
}

void InvestigationDataTest::failedKeyDrawStopsTheInsert()
{
    QFETCH(QString, row);
    dm->IncidentId = incident;
    // The investigation is stored beforehand, so the referral and the remark have an owner and the
    // key draw is the only thing that can stop them.
    dm->InvestigationId = fixture->investigation(incident);
    dm->OpenInvestigation();
    tdb->exec(QStringLiteral("DROP PROCEDURE GET_INVESTIGATIONID"));
    Query* query = row == "investigation" ? &dm->tqInvestigation
                   : row == "referral"    ? &dm->tqReferral
                                          : &dm->tqRemark;
    // Only a DatabaseError counts as the expected failure; another exception would leave the test.
    // The flag lets the dataset be checked after the catch.
    bool raised = false;
    try {
        if (row == "investigation")
            dm->NewInvestigation();
        else if (row == "referral")
            dm->NewReferral();
        else
            dm->NewInvRemark();
    } catch (const DatabaseError&) {
        raised = true;
    }
    QVERIFY(raised);
    // The failure must come before the dataset is left in insert: a query still in Insert, or with
    // updates pending, could store a row without a proper key later.
    QCOMPARE(query->state(), DataSetState::Browse);
    QVERIFY(!query->updatesPending());
}

void InvestigationDataTest::listsNumberTheirRowsInKeyOrder()
{
    dm->IncidentId = incident;
    dm->InvestigationId = fixture->investigation(incident);
    QStringList expected;
    for (const char* agency : {"County Police", "State Fire Marshal"}) {
        dm->NewReferral();
        setChanged(dm->tqReferral, "AGENCYNAME", QString::fromLatin1(agency));
        dm->SaveReferral();
        // The size is read before the line is appended, so the first entry is "County Police 1="
        // and its key, and the second "State Fire Marshal 2=" and its key.
        expected << QStringLiteral("%1 %2=%3")
                        .arg(QLatin1String(agency))
                        .arg(expected.size() + 1)
                        .arg(dm->AgencyId);
        dm->CloseReferral();
    }
    QCOMPARE(dm->BuildReferralList().List, expected);
    // Rebuilt, the numbers are the same.
    QCOMPARE(dm->BuildReferralList().List, expected);

    QList<int> remarks;
    for (int i = 0; i < 2; ++i) {
        dm->NewInvRemark();
        remarks << dm->InvRemarkId;
        // Closing stores the remark although no text was entered; the list below counts on both
        // rows.
        dm->CloseRemark();
    }
    QCOMPARE(dm->BuildRemarkList().List,
             (QStringList{QStringLiteral("Remark 1=%1").arg(remarks[0]),
                          QStringLiteral("Remark 2=%1").arg(remarks[1])}));
    // Building the list must leave the current key on the last remark, which is why the first one
    // is chosen by hand below.
    QCOMPARE(dm->InvRemarkId, remarks[1]);
    // OpenRemark goes by InvRemarkId, so the key has to be set before the call.
    dm->InvRemarkId = remarks[0];
    dm->OpenRemark();
    dm->DeleteInvRemark();
    dm->CloseRemark();
    // The number in the list is a position and is not stored: with the first remark gone, the
    // second moves up to "Remark 1" but keeps its own key after the equals sign. Evidence item
    // numbers, by contrast, stay with their item.
    QCOMPARE(dm->BuildRemarkList().List,
             QStringList{QStringLiteral("Remark 1=%1").arg(remarks[1])});
}

void InvestigationDataTest::remarkWritesLinkAndTextWithOneKey()
{
    dm->IncidentId = incident;
    dm->InvestigationId = fixture->investigation(incident);
    dm->NewInvRemark();
    setChanged(dm->tqRemark, "REMARK", QStringLiteral("Door forced"));
    dm->CloseRemark(); // saves itself
    // The inner join gives a row only if both tables were written and agree on REMARKID, so a link
    // without text, or a text without link, would fail here.
    QCOMPARE(rows(QStringLiteral("SELECT R.INVREMARKID, S.REMARK FROM INVREMARKS R JOIN "
                                 "SYSTEMREMARKS S ON S.REMARKID = R.REMARKID")),
             QStringList{QStringLiteral("%1|Door forced").arg(dm->InvRemarkId)});
    dm->OpenRemark();
    setChanged(dm->tqRemark, "REMARK", QStringLiteral("Rear door forced"));
    dm->CloseRemark();
    // A single row shows that the change updated the existing text and did not add a second one
    // beside the old.
    QCOMPARE(rows(QStringLiteral("SELECT REMARK FROM SYSTEMREMARKS")),
             QStringList{QStringLiteral("Rear door forced")});
}

// The value is the table name; it picks the branch below and also goes into the check's SQL.
void InvestigationDataTest::subRowOfNewInvestigationStoresItsKeyRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("referral") << "INVAGENCYREFERRAL";
    QTest::newRow("remark") << "INVREMARKS";
    QTest::newRow("note") << "INVESTREMARKS";
}

void InvestigationDataTest::subRowOfNewInvestigationStoresItsKeyRow()
{
    QFETCH(QString, row);
    startNew();
    // A change left pending on the investigation, to show that storing the sub-row stores only the
    // key row and not this edit.
    setChanged(dm->tqInvestigation, "CASESTATUS", QStringLiteral("1"));
    if (row == "INVAGENCYREFERRAL") {
        dm->NewReferral();
        dm->SaveReferral();
    } else if (row == "INVREMARKS") {
        dm->NewInvRemark();
        dm->SaveInvRemark();
    } else {
        dm->OpenNote(QStringLiteral("NOTES"));
        setChanged(dm->tqNote, "REMARK", QStringLiteral("Seen by a neighbour"));
        dm->SaveNote();
    }
    const QString investigationId = QString::number(dm->InvestigationId);
    QCOMPARE(rows(QStringLiteral("SELECT INVESTIGATIONID FROM %1").arg(row)),
             QStringList{investigationId});
    // The investigation's own edit is still pending, on the stored row.
    QCOMPARE(text(dm->tqInvestigation, "CASESTATUS"), QStringLiteral("1"));
    // The investigation counts as stored once its key row is written, even though its own fields
    // were never saved.
    QVERIFY(!dm->InvestigationIsNew());
    // Cancel may now drop only the pending status. The row itself must stay, or the sub-row just
    // stored would be left without its investigation.
    dm->CancelInvestigation();
    QCOMPARE(rows(QStringLiteral("SELECT INVESTIGATIONID, CASESTATUS FROM INVESTIGATION")),
             QStringList{investigationId + QStringLiteral("|null")});
    // Saved now, the edit goes onto the stored row.
    dm->EditInvestigation();
    setChanged(dm->tqInvestigation, "CASESTATUS", QStringLiteral("2"));
    dm->SaveInvestigation();
    // One row with status 2 means that the save updated the stored row; a second insert under the
    // same key would fail or show as another row.
    QCOMPARE(rows(QStringLiteral("SELECT INVESTIGATIONID, CASESTATUS FROM INVESTIGATION")),
             QStringList{investigationId + QStringLiteral("|2")});
}

void InvestigationDataTest::deleteTakesEveryRowOfTheInvestigation()
{
    dm->IncidentId = incident;
    // Both investigations belong to one incident and get the same kinds of rows, so a delete that
    // goes by the incident, or takes too much, is noticed as well as one that leaves rows behind.
    const int kept = fixture->investigation(incident);
    const int gone = fixture->investigation(incident);
    for (const int investigationId : {kept, gone}) {
        dm->InvestigationId = investigationId;
        dm->NewReferral();
        dm->CloseReferral();
        dm->NewInvRemark();
        // The text carries the investigation's number, so the check on SYSTEMREMARKS can tell
        // whose text was left.
        setChanged(dm->tqRemark, "REMARK", QStringLiteral("text %1").arg(investigationId));
        dm->CloseRemark();
        dm->OpenNote(QStringLiteral("CAUSE"));
        setChanged(dm->tqNote, "REMARK", QStringLiteral("cause"));
        dm->SaveNote();
        dm->CloseNote();
        // One arg call replaces both %1 marks, so the investigation's number serves as the second
        // key too and the two sets of rows do not collide.
        for (const char* insert :
             {"INSERT INTO INVWARRANTS (INVESTIGATIONID, WARRANTID) VALUES (%1, %1)",
              "INSERT INTO INVEVIDENCE (INVESTIGATIONID, EVIDENCEID) VALUES (%1, %1)",
              "INSERT INTO INVESTIGATIONPEOPLE (INVESTIGATIONID, PERSONID) VALUES (%1, %1)"})
            tdb->exec(QString::fromLatin1(insert).arg(investigationId));
    }
    dm->InvestigationId = gone;
    dm->OpenInvestigation();
    {
        // Reads the incident's investigations as a list would hold them. This has to come after
        // the rows above are written, since DeleteInvestigation compares with it and would take
        // later rows for someone else's change.
        RecordAsRead listed;
        TdmInvestigation::DescribeInvestigations(listed);
        listed.read({{QStringLiteral("ID"), dm->IncidentId}});
        dm->DeleteInvestigation(listed);
    }
    const QString keptId = QString::number(kept);
    // DISTINCT reduces each table to the investigations that still have rows there. The result
    // must be the kept one alone: the other's number means a leftover, an empty result means too
    // much was deleted.
    for (const char* table : {"INVESTIGATION", "INVAGENCYREFERRAL", "INVREMARKS", "INVESTREMARKS",
                              "INVWARRANTS", "INVEVIDENCE", "INVESTIGATIONPEOPLE"})
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT INVESTIGATIONID FROM %1")
                          .arg(QLatin1String(table))),
                 QStringList{keptId});
    QCOMPARE(rows(QStringLiteral("SELECT REMARK FROM SYSTEMREMARKS")),
             QStringList{QStringLiteral("text %1").arg(kept)});
}

// Two workstations: A lists the incident's investigations; B changes the investigation
// (its status, its cause) or a row it cascades to, or adds one, and commits; A's delete is
// refused with the shared text and B's rows stay. The row used to go by its key.
void InvestigationDataTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the investigation
    QTest::addColumn<bool>("refused");
    // The control case: with no change in between, the delete must go through.
    QTest::newRow("nothing meanwhile") << QString() << false;
    QTest::newRow("the status")
        << "UPDATE INVESTIGATION SET CASESTATUS = 'C' WHERE INVESTIGATIONID = %1" << true;
    QTest::newRow("the cause")
        << "UPDATE INVESTIGATION SET PRIMARYCAUSE = 'by B' WHERE INVESTIGATIONID = %1" << true;
    // Writes back the value that is already there. The delete must still be refused, so comparing
    // the values read is not enough to detect the change.
    QTest::newRow("a warrant")
        << "UPDATE INVWARRANTS SET WARRANTID = WARRANTID WHERE INVESTIGATIONID = %1" << true;
    // This row did not exist when the list was read, so checking only the rows known then would
    // miss it.
    QTest::newRow("evidence added")
        << "INSERT INTO INVEVIDENCE (INVESTIGATIONID, EVIDENCEID) VALUES (%1, 777)" << true;
}

void InvestigationDataTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    dm->IncidentId = incident;
    const int investigationId = fixture->investigation(incident);
    // Gives the investigation a dependent row, which the warrant case needs for its update to
    // touch anything.
    tdb->exec(QStringLiteral("INSERT INTO INVWARRANTS (INVESTIGATIONID, WARRANTID) VALUES (%1, %1)")
                  .arg(investigationId));
    // The read has to come before the other workstation's statement; the other way round, the
    // change would already be part of what was read.
    RecordAsRead listed;
    TdmInvestigation::DescribeInvestigations(listed);
    listed.read({{QStringLiteral("ID"), incident}});
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves.arg(investigationId));
    // One snapshot of three tables, with a letter for the table in front. The warrant and evidence
    // parts are filled up with NULL because a UNION needs the same number of columns in each part.
    const QString everything = QStringLiteral(
        "SELECT 'I', INVESTIGATIONID, CASESTATUS, PRIMARYCAUSE FROM INVESTIGATION UNION ALL "
        "SELECT 'W', INVESTIGATIONID, WARRANTID, NULL FROM INVWARRANTS UNION ALL SELECT 'E', "
        "INVESTIGATIONID, EVIDENCEID, NULL FROM INVEVIDENCE ORDER BY 1, 2, 3");
    // Taken after B's change and before A's delete, so it is exactly what a refused delete has to
    // leave.
    const QStringList bLeft = test::rowsAsText(*other, everything);
    dm->InvestigationId = investigationId;
    // Stays empty if nothing is thrown, so one comparison covers both the text of a refusal and
    // its absence.
    QString failure;
    try {
        dm->DeleteInvestigation(listed);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (refused) {
        QCOMPARE(failure, UpdateSql::recordChangedText());
        QCOMPARE(test::rowsAsText(*other, everything), bLeft);
    } else {
        QCOMPARE(failure, QString());
        QCOMPARE(test::rowsAsText(*other, everything), QStringList());
    }
}

void InvestigationDataTest::notesOpenCancelSaveAndDelete()
{
    dm->IncidentId = incident;
    dm->InvestigationId = fixture->investigation(incident);
    // With no cause note stored, opening one starts an insert with its type filled in; cancelling
    // that must leave no row behind.
    dm->OpenNote(QStringLiteral("CAUSE"));
    QCOMPARE(dm->tqNote.state(), DataSetState::Insert);
    QCOMPARE(text(dm->tqNote, "REMARKTYPE"), QStringLiteral("CAUSE"));
    dm->CancelNote();
    dm->CloseNote();
    QCOMPARE(fixture->count(QStringLiteral("INVESTREMARKS")).toInt(), 0);

    dm->OpenNote(QStringLiteral("CAUSE"));
    setChanged(dm->tqNote, "REMARK", QStringLiteral("Candle left burning"));
    dm->SaveNote();
    dm->CloseNote();
    // The stored cause must not be found under the other type: the note is looked up by
    // investigation and type together, so this one opens as new.
    dm->OpenNote(QStringLiteral("NOTES"));
    QCOMPARE(dm->tqNote.state(), DataSetState::Insert);
    dm->CloseNote();
    // The same call that began an insert above now finds the stored row and opens it for editing.
    dm->OpenNote(QStringLiteral("CAUSE"));
    QCOMPARE(dm->tqNote.state(), DataSetState::Edit);
    QCOMPARE(text(dm->tqNote, "REMARK"), QStringLiteral("Candle left burning"));
    dm->DeleteNote();
    dm->CloseNote();
    QCOMPARE(fixture->count(QStringLiteral("INVESTREMARKS")).toInt(), 0);

    // A new note saved, changed and saved again, then deleted, without leaving it: its own
    // number, drawn by the database at the first save, does not make it another's.
    dm->OpenNote(QStringLiteral("CAUSE"));
    setChanged(dm->tqNote, "REMARK", QStringLiteral("Candle"));
    dm->SaveNote();
    setChanged(dm->tqNote, "REMARK", QStringLiteral("Candle left burning"));
    dm->SaveNote();
    // One row with the later text shows that the second save updated the row of the first and did
    // not insert another.
    QCOMPARE(
        test::rowsAsText(tdb->db(), QStringLiteral("SELECT REMARKTYPE, REMARK FROM INVESTREMARKS")),
        QStringList{QStringLiteral("CAUSE|Candle left burning")});
    dm->DeleteNote();
    dm->CloseNote();
    QCOMPARE(fixture->count(QStringLiteral("INVESTREMARKS")).toInt(), 0);
}

// The values stand in the order of the SELECT below, with CASESTATUS first. On No, that is the 9
// the investigation began with, followed by the fields never filled.
void InvestigationDataTest::arsonFieldsAreCopiedOnlyOnYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes") << int(QMessageBox::Yes) << "2|1|3|4|5|1|6|7";
    QTest::newRow("no") << int(QMessageBox::No) << "9|null|null|null|null|null|null|null";
}

void InvestigationDataTest::arsonFieldsAreCopiedOnlyOnYes()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    fixture->arson(incident);
    dm->IncidentId = incident;
    // Starts with a status that differs from the arson record's 2, so that an overwrite can be
    // seen.
    dm->InvestigationId = fixture->investigation(incident, QStringLiteral("9"));
    dm->OpenInvestigation();
    answerer->queue(QMessageBox::StandardButton(answer));
    dm->RestoreArsonData();
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().first().text,
             QStringLiteral("This will overwrite \"CaseStatus, IgnitionSource, Container, \r\n"
                            "DelayDevice, EntryMethod, ExtentofInvolvement, Fuel, and \r\n"
                            "PropertyOwnership fields.  Is this OK?"));
    // No SaveInvestigation call comes before this check: on Yes, RestoreArsonData has to store the
    // copied fields itself.
    QCOMPARE(rows(QStringLiteral("SELECT CASESTATUS, IGNITIONSOURCE, CONTAINER, DELAYDEVICE, "
                                 "ENTRYMETHOD, EXTENTOFINVOLVEMENT, FUEL, PROPERTYOWNERSHIP FROM "
                                 "INVESTIGATION")),
             QStringList{stored});
    // Either answer leaves the investigation in edit, with the dataset showing the same status as
    // the table, 2 after Yes and 9 after No.
    QCOMPARE(dm->tqInvestigation.state(), DataSetState::Edit);
    QCOMPARE(text(dm->tqInvestigation, "CASESTATUS"), stored.section(QLatin1Char('|'), 0, 0));
}

FIRE_TEST_MAIN(InvestigationDataTest)
#include "tst_investigationdata.moc"
