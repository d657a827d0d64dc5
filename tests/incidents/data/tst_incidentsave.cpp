// Saving and deleting an exposure through the incident data module. A save writes master,
// base row and every detail in one transaction: a refusal anywhere leaves every table as it
// was and every change pending, and the next save writes each change once. A delete removes
// every row keyed by the exposure, leaves shared rows, the audit trail and the other
// exposures alone, and deletes nothing when refused half-way. Refusals come from test
// triggers switched on by a session variable.
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QDateTime>
#include <QTest>

using namespace fire;

namespace {

// These keys are shared by the stored exposure, the check queries and the delete tests. The SQL in
// changes() repeats number and baseId as literals ('0000001' and 1), so a new value here has to be
// made there too.
const QString fdid = QStringLiteral("12345");
const QString number = QStringLiteral("0000001");
const int baseId = 1;

// The tables a save writes, with the rows of the exposure as text.
const QStringList savedTables{
    QStringLiteral("FIRE_INCIDENT_MASTER"), QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"),
    QStringLiteral("INCIDENTAPPR"),         QStringLiteral("ALARM_STATISTICS"),
    QStringLiteral("SPECIALSTUDIES"),       QStringLiteral("INCIDENTADDRESS"),
    QStringLiteral("INCIDENTAID"),          QStringLiteral("CALL_SUMMARY"),
    QStringLiteral("ACTION_TAKEN")};

// Every table of the database with an ID column that hangs, directly or through its parent,
// on the base row: found from the schema, so a new module table is checked too.
QStringList tablesKeyedByBaseId(Database& db)
{
    // Each link is one foreign key as "child|parent". TRIM matters because the catalogue pads its
    // names with blanks, and a padded name would not match the seed or another entry in
    // contains().
    QStringList keyed{QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION")};
    const QStringList links = test::rowsAsText(
        db, QStringLiteral("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) "
                           "FROM RDB$RELATION_CONSTRAINTS C "
                           "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                           "C.RDB$CONSTRAINT_NAME "
                           "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                           "R.RDB$CONST_NAME_UQ "
                           "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    // Repeats until a full pass adds nothing, because the links come in no particular order: a
    // grandchild listed before its parent is only picked up on the next pass. The list only grows
    // and is bounded by the tables in the schema, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString& link : links) {
            const QStringList pair = link.split(QLatin1Char('|'));
            // The second test keeps a table from being added twice when it has several foreign
            // keys, and stops a self-reference or a cycle from running forever.
            if (keyed.contains(pair.at(1)) && !keyed.contains(pair.at(0))) {
                keyed << pair.at(0);
                grew = true;
            }
        }
    }
    // Tables without an ID column are dropped only now, after the walk, so that they can still
    // lead to children that have one. keyedRows() filters on ID and its query would fail on a
    // table lacking it.
    QStringList withId;
    for (const QString& table : keyed)
        if (!test::rowsAsText(db,
                              QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE "
                                             "RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = 'ID'")
                                  .arg(table))
                 .isEmpty())
            withId << table;
    return withId;
}

// One row of the table-driven tests: how to reach a data set, how to change it, and how to read
// the result back. The table name is a plain C string because QTest::newRow and QVERIFY2 take one.
struct Change {
    const char* table;
    // Finds the data set in the module passed in, not in a captured one: the list in changes()
    // lives for the whole run, while init() creates a new module for each test.
    std::function<Query&(TdmNewFireAdmin&)> dataSet;
    std::function<void(Query&)> make;
    // The changed value as the database holds it afterwards.
    QString check;
    QString expected;
};

// Returns a change that leaves the row in edit state, so the tests also cover a save that has to
// post the row itself.
std::function<void(Query&)> editTo(const char* column, const QVariant& value)
{
    // Captures by copy because the returned function outlives this call, and the value is often a
    // temporary. Only the pointer of the column name is copied, so callers must pass a string
    // literal.
    return [=](Query& q) {
        q.edit();
        field(q, column).setValue(value);
    };
}

// Returns a change that adds a row holding just this one column from the test and posts it. Unlike
// editTo(), the row is then waiting as posted but unsaved, the other state a save has to handle.
std::function<void(Query&)> appendWith(const char* column, const QVariant& value)
{
    return [=](Query& q) {
        q.append();
        field(q, column).setValue(value);
        q.post();
    };
}

// One change in each group's table; edits stay unposted, the save posts them.
const std::vector<Change>& changes()
{
    // Nine changes: six edits and three appends (SPECIALSTUDIES, INCIDENTAID, ACTION_TAKEN). The
    // refusal test counts on three added rows, so another append here changes that number. Each
    // lambda spells out Query& as its return type; without it the data set would be returned by
    // value. The dispatch time 10:03 is checked by its minute, hence "3".
    static const std::vector<Change> all{
        {"FIRE_INCIDENT_MASTER",
         [](TdmNewFireAdmin& dm) -> Query& { return dm.tqFireIncidentMaster; },
         editTo("COMPANY_ID", QStringLiteral("E2")),
         "SELECT COMPANY_ID FROM FIRE_INCIDENT_MASTER WHERE INCIDENTNO = '0000001'", "E2"},
        {"FIRE_INCIDENT_BASE_INFORMATION",
         [](TdmNewFireAdmin& dm) -> Query& { return dm.tqIncident; },
         editTo("SHIFT", QStringLiteral("C")),
         "SELECT SHIFT FROM FIRE_INCIDENT_BASE_INFORMATION WHERE ID = 1", "C"},
        {"INCIDENTAPPR", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqApproval; },
         editTo("AUTHORITYTYPE", QStringLiteral("2")),
         "SELECT AUTHORITYTYPE FROM INCIDENTAPPR WHERE ID = 1", "2"},
        {"ALARM_STATISTICS", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqAlarms; },
         editTo("DISPATCHDATE", QDateTime(QDate(2024, 3, 1), QTime(10, 3))),
         "SELECT EXTRACT(MINUTE FROM DISPATCHDATE) FROM ALARM_STATISTICS WHERE ID = 1", "3"},
        {"SPECIALSTUDIES", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqSpecialStudies; },
         appendWith("SPECIALSTUDYCODE", 5),
         "SELECT SPECIALSTUDYCODE FROM SPECIALSTUDIES WHERE ID = 1", "5"},
        {"INCIDENTADDRESS", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqIncidentAddress; },
         editTo("DIRECTIONS", QStringLiteral("By the river")),
         "SELECT DIRECTIONS FROM INCIDENTADDRESS WHERE ID = 1", "By the river"},
        {"INCIDENTAID", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqIncidentAid; },
         appendWith("FDIDAID", QStringLiteral("90001")),
         "SELECT FDIDAID FROM INCIDENTAID WHERE ID = 1", "90001"},
        {"CALL_SUMMARY", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqCallSummary; },
         editTo("NOOFALARMS", 2), "SELECT NOOFALARMS FROM CALL_SUMMARY WHERE ID = 1", "2"},
        {"ACTION_TAKEN", [](TdmNewFireAdmin& dm) -> Query& { return dm.tqActionsTaken; },
         appendWith("ACTIONTAKEN", QStringLiteral("11")),
         "SELECT ACTIONTAKEN FROM ACTION_TAKEN WHERE ID = 1", "11"},
    };
    return all;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() and cleanup() around
// each one and around each data row. A slot ending in _data is not a test but supplies the rows
// for the slot of the same name.
class IncidentSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The rig comes first because everything after it uses its database. The department has to
        // offer E2 as well as E1, since one of the changes moves the incident to company E2.
        rig.start();
        test::addDepartment(*rig.tdb, fdid, QStringLiteral("Quellin Fire"),
                            {QStringLiteral("E1"), QStringLiteral("E2")});
        addRefusals();
        dm = std::make_unique<TdmNewFireAdmin>();
    }
    void cleanup()
    {
        // The module goes before the rig it works on. Qt Test calls cleanup() after a failed test
        // too, so the next init() starts from the same state.
        dm.reset();
        rig.stop();
    }

    void saveWritesEveryGroup();
    void nothingPendingWritesNothing();
    void refusalKeepsEverythingPending_data();
    void refusalKeepsEverythingPending();
    void newIncidentIsStoredBeforeItsRows();
    void storedIncidentKeepsItsEditsPending();
    void cancelledMasterEditDropsDependentChanges();
    void commitQuestion_data();
    void commitQuestion();
    void deleteRemovesTheExposureOnly();
    void refusedDeleteLeavesEveryRow();
    void deleteOfAnUnwrittenExposure_data();
    void deleteOfAnUnwrittenExposure();

private:
    // A trigger on every table that refuses any write while the session variable REFUSE
    // names that table.
    void addRefusals()
    {
        // INCIDENTNARRATIVE is not among the tables a save is checked for; it is added so that a
        // delete can be refused part of the way through.
        test::TestRefusals::add(*rig.tdb,
                                savedTables + QStringList{QStringLiteral("INCIDENTNARRATIVE")});
    }
    // Names one table at a time: a second call replaces the first. Passing a null string lifts the
    // refusal, which the tests use to show that the same operation then succeeds.
    void refuse(const QString& table) { test::TestRefusals::refuse(*rig.tdb, table); }
    // Opens the module on one exposure, stored or not. The data sets are closed before the key
    // changes, and the master is opened before the details that depend on it. For a key with no
    // rows the master opens empty, ready for a new incident.
    void openExposure(const QString& incidentNo, const QString& exposure = QStringLiteral("0"))
    {
        dm->CloseIncidentDataSets();
        dm->CurrentFDID = fdid;
        dm->CurrentIncidentNo = incidentNo;
        dm->CurrentExposure = exposure;
        dm->tqFireIncidentMaster.open();
        dm->OpenIncidentDataSets();
    }
    void openStoredExposure()
    {
        test::addExposure(*rig.tdb, fdid, number, QStringLiteral("0"), baseId);
        openExposure(number);
    }
    // Leaves all nine data sets with a pending change. The exposure must be open and stored, as
    // the edits need an existing row in each detail table they touch.
    void makeEveryChange()
    {
        for (const Change& change : changes())
            change.make(change.dataSet(*dm));
    }
    // Snapshot of the saved tables, read through the database and not through the module, so
    // pending changes do not show. Each row is prefixed with its table name, which makes a failed
    // comparison tell where the difference lies.
    QStringList savedRows()
    {
        QStringList rows;
        for (const QString& table : savedTables) {
            // The master has no base ID to filter on and is found by its incident number instead.
            const QString where = table == QLatin1String("FIRE_INCIDENT_MASTER")
                                      ? QStringLiteral("INCIDENTNO = '%1'").arg(number)
                                      : QStringLiteral("ID = %1").arg(baseId);
            for (const QString& row : test::rowsAsText(
                     rig.tdb->db(), QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where)))
                rows << table + QLatin1Char(':') + row;
        }
        return rows;
    }
    // Snapshot of every row carrying this base ID, in all tables found from the schema. The master
    // is not part of it, so the delete tests check that table separately. An empty list means
    // nothing is left under the ID.
    QStringList keyedRows(int id)
    {
        QStringList rows;
        for (const QString& table : tablesKeyedByBaseId(rig.tdb->db()))
            for (const QString& row : test::rowsAsText(
                     rig.tdb->db(),
                     QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(table).arg(id)))
                rows << table + QLatin1Char(':') + row;
        return rows;
    }
    void linkE911(int e911Id, const QString& incidentNo, const QString& exposure)
    {
        // The link is tied to the exposure by department, number and exposure, while its ID is its
        // own number. Rows for a base ID therefore say nothing about it, and the delete tests
        // query the table directly.
        rig.tdb->exec(QStringLiteral("INSERT INTO E911TOINCIDENT (ID, FDID, INCIDENTNO, EXPOSURE) "
                                     "VALUES (%1, '%2', '%3', '%4')")
                          .arg(e911Id)
                          .arg(fdid, incidentNo, exposure));
    }
    int count(const QString& sql) { return rig.tdb->scalar(sql).toInt(); }

    test::WindowTestFixture rig;
    // Declared after rig so that it is destroyed first even if cleanup() did not run.
    std::unique_ptr<TdmNewFireAdmin> dm;
};

void IncidentSaveTest::saveWritesEveryGroup()
{
    openStoredExposure();
    makeEveryChange();
    QVERIFY(dm->UpdatesPending());

    QVERIFY(dm->SaveIncident());

    QVERIFY(!dm->UpdatesPending());
    QVERIFY(rig.answers->shown().isEmpty());
    for (const Change& change : changes()) {
        // Comparing with a one-element list checks the row count as well as the value: an appended
        // row written twice would give two entries and fail.
        QCOMPARE(test::rowsAsText(rig.tdb->db(), change.check), QStringList{change.expected});
        QVERIFY2(!change.dataSet(*dm).updatesPending(), change.table);
    }
    QCOMPARE(dm->CurrentIncidentNo, number);
}

void IncidentSaveTest::nothingPendingWritesNothing()
{
    openStoredExposure();
    // Every table refuses: a save that touched any of them would fail.
    refuse(QStringLiteral("FIRE_INCIDENT_MASTER"));
    // Reading the number takes a transaction itself, so two reads with nothing between them differ
    // by one. If the first gives 41, the second must give 42; a save that opened a transaction
    // would make it 43.
    const qint64 before = rig.tdb
                              ->scalar(QStringLiteral("SELECT CURRENT_TRANSACTION FROM "
                                                      "RDB$DATABASE"))
                              .toLongLong();

    QVERIFY(dm->SaveIncident());

    // The next transaction is the one right after the first check: the save started none.
    const qint64 after = rig.tdb
                             ->scalar(QStringLiteral("SELECT CURRENT_TRANSACTION FROM "
                                                     "RDB$DATABASE"))
                             .toLongLong();
    QCOMPARE(after, before + 1);
    QVERIFY(rig.answers->shown().isEmpty());
}

// One data row per table, so the refusal strikes at each stage of the save in turn. A refused
// master is reported with a different text from a refusal in any other table.
void IncidentSaveTest::refusalKeepsEverythingPending_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    const QString master = QStringLiteral("Error in committing database update.");
    const QString other = QStringLiteral("Error in committing to database.");
    for (const Change& change : changes()) {
        const QString table = QString::fromLatin1(change.table);
        QTest::newRow(change.table)
            << table << (table == QLatin1String("FIRE_INCIDENT_MASTER") ? master : other);
    }
}

void IncidentSaveTest::refusalKeepsEverythingPending()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    openStoredExposure();
    // Taken before the changes are made, as the state the refused save must leave behind.
    const QStringList before = savedRows();
    makeEveryChange();
    refuse(table);

    QVERIFY(!dm->SaveIncident());

    QCOMPARE(savedRows(), before);
    // Checks all nine data sets, not just the refused one: tables written before the refusal are
    // rolled back, so their changes must count as pending again.
    for (const Change& change : changes())
        QVERIFY2(change.dataSet(*dm).updatesPending(), change.table);
    QCOMPARE(rig.answers->shown().size(), 1);
    QCOMPARE(rig.answers->shown().first().kind, MessageKind::Warning);
    // A prefix check: the expected string is the fixed text, the two characters "\n\r" and
    // whatever the message holds from there on. Only the start can differ, and the database's own
    // wording is left open except for the phrase checked next.
    QCOMPARE(rig.answers->shown().first().text,
             text + QStringLiteral("\n\r") +
                 rig.answers->shown().first().text.mid(text.size() + 2));
    QVERIFY(rig.answers->shown().first().text.contains(QStringLiteral("refused by the test")));

    // The same pending changes are saved again without being re-entered, which proves that the
    // refused attempt lost none of them.
    refuse(QString());
    QVERIFY(dm->SaveIncident());
    QVERIFY(!dm->UpdatesPending());
    for (const Change& change : changes())
        QCOMPARE(test::rowsAsText(rig.tdb->db(), change.check).count(change.expected), 1);
    // Nothing written twice: three rows added, nothing else.
    QCOMPARE(savedRows().size(), before.size() + 3);
}

void IncidentSaveTest::newIncidentIsStoredBeforeItsRows()
{
    openExposure(number);
    const int id = test::startNewExposure(*dm, fdid, number);

    // Refused: nothing stored, and the caller learns so.
    refuse(QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"));
    QVERIFY(!dm->EnsureIncidentStored());
    // The refusal was on the base row, yet the master must be missing as well: both are stored
    // together or not at all.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 0);

    refuse(QString());
    QVERIFY(dm->EnsureIncidentStored());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION "
                                  "WHERE ID = %1")
                       .arg(id)),
             1);
    // Stored already: nothing more to write.
    refuse(QStringLiteral("FIRE_INCIDENT_MASTER"));
    QVERIFY(dm->EnsureIncidentStored());
}

void IncidentSaveTest::storedIncidentKeepsItsEditsPending()
{
    openStoredExposure();
    const QStringList before = savedRows();
    // Every change made, half of them posted: the rows stay in edit or in the cache.
    makeEveryChange();
    QVERIFY(dm->tqIncident.isEditing());

    // The exposure already has its stored rows, so this call must succeed without posting or
    // writing the user's unfinished changes.
    QVERIFY(dm->EnsureIncidentStored());

    QCOMPARE(savedRows(), before);
    QVERIFY(dm->tqIncident.isEditing());
    QCOMPARE(field(dm->tqIncident, "SHIFT").asString(), QStringLiteral("C"));
    QVERIFY(dm->UpdatesPending());
    QVERIFY(rig.answers->shown().isEmpty());
}

void IncidentSaveTest::cancelledMasterEditDropsDependentChanges()
{
    openStoredExposure();
    makeEveryChange();

    // Only the master is cancelled here; the module itself has to drop the changes in the eight
    // other data sets. SHIFT then shows the stored B again, not the edited C.
    dm->tqFireIncidentMaster.cancel();

    QVERIFY(!dm->UpdatesPending());
    QCOMPARE(field(dm->tqIncident, "SHIFT").asString(), QStringLiteral("B"));
}

void IncidentSaveTest::commitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves the whole incident") << int(QMessageBox::Yes) << true;
    QTest::newRow("no writes nothing") << int(QMessageBox::No) << false;
}

void IncidentSaveTest::commitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    openStoredExposure();
    makeEveryChange();
    // Queued before the call, because the question is answered from this queue while
    // AskToCommitPending() runs.
    rig.answers->queue(QMessageBox::StandardButton(answer));

    // True for both answers: No also settles the question, so the caller may go on.
    QVERIFY(dm->AskToCommitPending());

    QCOMPARE(rig.answers->shown().size(), 1);
    QCOMPARE(rig.answers->shown().first().text,
             QStringLiteral("Updates are pending.  Do you want to commit them?"));
    // After No, count() gives 0 in two ways: an edited row is still there with its old value, and
    // an appended row is not there at all.
    for (const Change& change : changes())
        QCOMPARE(test::rowsAsText(rig.tdb->db(), change.check).count(change.expected),
                 written ? 1 : 0);
    // Yes leaves the incident open and saved; No drops what was pending.
    QCOMPARE(dm->tqFireIncidentMaster.isOpen(), written);
    QVERIFY(!dm->UpdatesPending());
}

void IncidentSaveTest::deleteRemovesTheExposureOnly()
{
    test::IncidentFixture fixture;
    // Gives the exposure rows in every module, each entry naming a table and its key columns.
    // Entries with nothing after the equals sign still produce a row, as the count of 12 below
    // shows, and the narrative gets two rows, separated by a bar.
    const test::StoredIncident gone = fixture.store(QStringLiteral(
        "CIVILIAN_CASUALTY=CASUALTYNO:1;HUMANFACTORSINVINCASUALTY=HUMANFACTORID:1;"
        "FACTORSCONTRIBUTINGTOINJURY=FACTORID:1;CIVILIANCASUALTYREMARKS=REMARKID:1;"
        "LOCATIONATTIMEOFINCIDENT=LOCATIONID:1;"
        "FIRESPECIFICS=CAUSEOFIGNITION:1;FIRESTRUCTURE=STRUCTURETYPE:1;"
        "SERVICE_CASUALTY_INCIDENT=CASUALTYNO:9001;SERVICE_EQUIPMENT_FAILURE=;"
        "SERVICE_CASUALTY_REMARKS=;WILDLANDINCIDENT=;WILDLANDHUMANFACTORS=HUMANFACTORID:1;"
        "WILDLANDFACTORS=FACTORID:1;WILDLANDSUPPRESSION=SUPPRID:1;WILDLANDCROPS=CROPID:1;"
        "WILDLANDPROPERTY=PROPERTYID:1;EMS=PATIENTNUMBER:9001;"
        "EMSHUMANFACTORS=HUMANFACTORID:1;EMSOTHERFACTORS=OTHERFACTORID:1;"
        "EMSPROCEDURESUSED=PROCEDUREID:1;EMSSAFETYEQUIPMENT=EQUIPNO:1;"
        "EMSBODYSITEOFINJURY=BODYSITEID:1;"
        "HAZMATINCIDENT=HAZMATNO:1;HAZMATACTIONSTAKEN=ACTIONID:1;"
        "HAZMATFACTORS=FACTORID:1;HAZMATMITFACTORS=MITFACTORID:1;"
        "RESCUE=PATIENTNUMBER:9001;RESCUEACTIONS=ACTIONID:1;RESCUECOMPLAINTS=COMPLAINTID:1;"
        "RESCUEEQUIPMENT=EQUIPMENTID:1;RESCUEINJURYSITE=INJURYID:1;RESCUEOBSERVED=OBSERVEDID:1;"
        "APPARATUSRESPONSE=APPARATUSNO:9001;PERSONNELRESPONSE=APPARATUSNO:9001,PERSRESPNO:1;"
        "ARSON=;ARSONAGENCYREFERRAL=AGENCYID:1;ARSONMOTIVATION=MOTIVATIONID:1;"
        "ARSONINVOLVEMENT=INVOLVID:1;ARSONOTHERINFO=OTHERID:1;ARSONINITOBSERV=OBSERVID:1;"
        "ARSONLABUSED=LABID:1;ARSONJUVENILE=SUBJECTNO:1;ARSONJUVENILERISK=RISKID:1;"
        "ARSONREMARKS=REMARKID:1;INCIDENTAID=INCIDENTAIDID:1;SPECIALSTUDIES=SPECIALSTUDYSEQNO:1;"
        "CALL_SUMMARY=NOOFALARMS:1;INCIDENTAPPR=INCIDENTAPPROVALID:1;INCIDENTVERIFIED=;"
        "INCIDENTPEOPLE=SEQUENCE:1,PERSONTYPE:O,NAME_ID:70,ADDRESS_ID:70;"
        "INCIDENTNARRATIVE=INCIDENTREMARKSID:1|INCIDENTREMARKSID:2"));
    // A second exposure of the same incident, with its own link and person.
    const int otherId = gone.id + 1;
    test::addExposure(*rig.tdb, fdid, gone.incidentNo, QStringLiteral("1"), otherId);
    test::addCopiedRows(*rig.tdb, otherId, 1, 1, 1);
    linkE911(1, gone.incidentNo, QStringLiteral("0"));
    linkE911(2, gone.incidentNo, QStringLiteral("1"));
    rig.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (70, 'SMITH')"));
    rig.tdb->exec(QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, "
                                 "FDID, FORMNAME) VALUES (1, '%1', '%2', 'Opened')")
                      .arg(gone.incidentNo, fdid));
    // Guards the test itself: with few rows stored, finding none after the delete would prove
    // little.
    QVERIFY(keyedRows(gone.id).size() > 20);
    // The rows keyed by a casualty's or a patient's number, not the base ID.
    const auto numberedDetails = [this]() {
        return count(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM SERVICE_EQUIPMENT_FAILURE) + "
            "(SELECT COUNT(*) FROM SERVICE_CASUALTY_REMARKS) + "
            "(SELECT COUNT(*) FROM EMSHUMANFACTORS) + (SELECT COUNT(*) FROM EMSOTHERFACTORS) + "
            "(SELECT COUNT(*) FROM EMSPROCEDURESUSED) + (SELECT COUNT(*) FROM EMSSAFETYEQUIPMENT) "
            "+ "
            "(SELECT COUNT(*) FROM EMSBODYSITEOFINJURY) + (SELECT COUNT(*) FROM RESCUEACTIONS) + "
            "(SELECT COUNT(*) FROM RESCUECOMPLAINTS) + (SELECT COUNT(*) FROM RESCUEEQUIPMENT) + "
            "(SELECT COUNT(*) FROM RESCUEINJURYSITE) + (SELECT COUNT(*) FROM RESCUEOBSERVED) "
            "FROM RDB$DATABASE"));
    };
    // One row in each of the twelve tables. The count has no filter, so it also shows that the
    // second exposure has no rows there and that 0 is the right result after the delete.
    QCOMPARE(numberedDetails(), 12);
    // Taken before the delete and compared in full afterwards, so a changed row of the other
    // exposure is noticed as well as a missing one.
    const QStringList others = keyedRows(otherId);
    QVERIFY(!others.isEmpty());
    openExposure(gone.incidentNo);

    dm->DeleteIncident();

    QVERIFY(!dm->Deleting());
    QCOMPARE(keyedRows(gone.id), QStringList());
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER WHERE EXPOSURE = '0'")), 0);
    QCOMPARE(keyedRows(otherId), others);
    QCOMPARE(numberedDetails(), 0);
    QCOMPARE(test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT ID FROM E911TOINCIDENT")),
             QStringList{QStringLiteral("2")});
    // The deleted INCIDENTPEOPLE row pointed to name 70. The link goes with the exposure, but the
    // name is shared and must stay.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM NAME WHERE NAME_ID = 70")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENT_AUDIT_TRAIL")), 1);
    QVERIFY(dm->tqFireIncidentMaster.isEmpty());
    QVERIFY(!dm->UpdatesPending());
}

void IncidentSaveTest::refusedDeleteLeavesEveryRow()
{
    test::IncidentFixture fixture;
    const test::StoredIncident stored = fixture.store(
        QStringLiteral("FIRESPECIFICS=CAUSEOFIGNITION:1;APPARATUSRESPONSE=APPARATUSNO:9001;"
                       "INCIDENTNARRATIVE=INCIDENTREMARKSID:1;INCIDENTVERIFIED="));
    linkE911(1, stored.incidentNo, QStringLiteral("0"));
    const QStringList before = keyedRows(stored.id);
    openExposure(stored.incidentNo);
    // The remarks go late in the cascade, after the base row's first children.
    refuse(QStringLiteral("INCIDENTNARRATIVE"));

    // Unlike SaveIncident(), which shows a warning and returns false, a refused delete reaches the
    // caller as an exception. The checks after it make sure that the Deleting() state is reset on
    // this path too.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, dm->DeleteIncident());

    QVERIFY(!dm->Deleting());
    QCOMPARE(keyedRows(stored.id), before);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM E911TOINCIDENT")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 1);
    QVERIFY(!dm->tqFireIncidentMaster.isEmpty());
    // The module must still stand on the exposure with its details loaded, not on data sets
    // emptied by the failed attempt.
    QCOMPARE(field(dm->tqIncident, "ID").asInteger(), stored.id);
    QVERIFY(!dm->tqAlarms.isEmpty());

    refuse(QString());
    // A second try on the same open module has to work without reopening the exposure.
    dm->DeleteIncident();
    QCOMPARE(keyedRows(stored.id), QStringList());
}

void IncidentSaveTest::deleteOfAnUnwrittenExposure_data()
{
    QTest::addColumn<bool>("posted");
    QTest::newRow("posted") << true;
    QTest::newRow("still in insert") << false;
}

void IncidentSaveTest::deleteOfAnUnwrittenExposure()
{
    QFETCH(bool, posted);
    openExposure(number);
    // Two unsaved states: a complete new exposure already posted to the data sets, or a master row
    // just appended and still in insert. In both the database holds nothing, so deleting only has
    // to discard what is pending, without a message.
    if (posted)
        test::startNewExposure(*dm, fdid, number);
    else
        dm->tqFireIncidentMaster.append();
    // Any write would be refused.
    refuse(QStringLiteral("FIRE_INCIDENT_MASTER"));

    dm->DeleteIncident();

    QVERIFY(!dm->Deleting());
    QVERIFY(!dm->UpdatesPending());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 0);
    QVERIFY(rig.answers->shown().isEmpty());
}

// The class with Q_OBJECT is declared in this source and not in a header, so its generated moc
// code has to be included at the end, after the class is known.
FIRE_TEST_MAIN(IncidentSaveTest)
#include "tst_incidentsave.moc"
