// The helpers every module window saves through. A module save writes its steps in one
// transaction with the drop of the exposure's verification: a refusal in any step leaves
// every table, the verification and every change pending, shows that step's text, and the
// next save writes each change once. A list action's audit row carries the master's number
// and department, so the incident's own trail shows it. A picker store writes a new parent
// row first, replaces the list in the picker's order, and leaves an existing parent's edit
// alone. The module is a fixture pair of tables: a record per exposure and its code rows.
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/IncidentAuditTrail.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/ModuleRecord.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerStore.h"
#include "platform/data/Query.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QTest>

using namespace fire;

namespace {

// The record of the module made for recordDeleteWritesTheListsBeforeTheRow.
const RecordKind strictRecord("test module row", {QStringLiteral("ID")},
                              RecordKind::rowWithCascades("TEST_STRICT", "ID", "ID"));

// Shown when the first step, the module row, is refused. The tests expect it at the start of the
// warning, followed by "\n\r" and the database's own message.
const QString moduleText = QStringLiteral("A database error has occurred.\n\rCannot commit "
                                          "incident updates.");
const QString detailText = QStringLiteral("A database error has occurred.\n\rCannot commit "
                                          "detail updates.");

// The module's datasets as a module data module holds them: cached updates, new code rows
// keyed from the module row.
struct FixtureModule {
    // Wires both datasets before opening them: the update objects and cached updates let posted
    // rows wait for a save, and the ID parameter must be set before open() runs the query. The
    // update objects and one handler hold addresses inside this struct, so it must stay where it
    // was built.
    explicit FixtureModule(int incidentId)
        : record(QStringLiteral("FIRE"),
                 QStringLiteral("SELECT * FROM TEST_MODULE WHERE ID = :ID")),
          codes(QStringLiteral("FIRE"),
                QStringLiteral("SELECT * FROM TEST_MODULE_CODE WHERE ID = :ID ORDER BY SEQ"))
    {
        recordSql.describe(
            {QStringLiteral("TEST_MODULE"), {QStringLiteral("ID")}, {QStringLiteral("NOTE")}});
        // The key is ID with SEQ, since one exposure has several code rows and ID alone would
        // match them all.
        codesSql.describe({QStringLiteral("TEST_MODULE_CODE"),
                           {QStringLiteral("ID"), QStringLiteral("SEQ")},
                           {QStringLiteral("CODE")}});
        for (auto [query, sql] : {std::pair{&record, &recordSql}, std::pair{&codes, &codesSql}}) {
            query->setUpdateObject(sql);
            // With cached updates a post() changes only the dataset. The table stays untouched
            // until a save writes the pending rows, which is what the refusal tests rely on.
            query->setCachedUpdates(true);
            query->paramByName(QStringLiteral("ID")).setValue(incidentId);
        }
        record.setObjectName(QStringLiteral("tqModule"));
        codes.setObjectName(QStringLiteral("tqModuleCodes"));
        // Numbers each new row by counting up first, so a fresh fixture gives 101, then 102. The
        // lambda holds `this` for the counter, but its own copy of the exposure's ID.
        codes.onNewRecord = [this, incidentId](DataSet& ds) {
            ds.fieldByName(QStringLiteral("ID")).setValue(incidentId);
            ds.fieldByName(QStringLiteral("SEQ")).setValue(++sequence);
        };
        record.onNewRecord = [incidentId](DataSet& ds) {
            ds.fieldByName(QStringLiteral("ID")).setValue(incidentId);
        };
        record.open();
        codes.open();
    }
    // The module row comes first because the code rows reference it by foreign key; the other way
    // round, a new module's codes would be refused. Each step carries the text shown when that
    // step fails.
    QList<ModuleSave::Step> steps() { return {{{&record}, moduleText}, {{&codes}, detailText}}; }
    // append() runs onNewRecord, which fills ID and SEQ, so only the code itself is set here. The
    // post leaves the row pending.
    void addCode(const QString& code)
    {
        codes.append();
        codes.fieldByName(QStringLiteral("CODE")).setAsString(code);
        codes.post();
    }

    Query record;
    UpdateSql recordSql;
    Query codes;
    UpdateSql codesSql;
    // Never reset, so a replaced row's number does not come back. The tests tell by SEQ whether a
    // stored row is an old one or was made by a later pick.
    int sequence = 100;
};

} // namespace

class ModuleHelpersTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. The plain CREATE TABLE statements need a
    // database that does not have these tables yet, so each run starts the rig anew.
    void init()
    {
        rig.start();
        rig.tdb->exec(QStringLiteral(
            "CREATE TABLE TEST_MODULE (ID INTEGER NOT NULL PRIMARY KEY REFERENCES "
            "FIRE_INCIDENT_BASE_INFORMATION (ID) ON DELETE CASCADE, NOTE VARCHAR(20))"));
        // The reference to TEST_MODULE fixes the order of inserts: parent first. The cascade takes
        // the codes along when the module row is deleted, unlike the strict pair made in the last
        // test.
        rig.tdb->exec(
            QStringLiteral("CREATE TABLE TEST_MODULE_CODE (ID INTEGER NOT NULL REFERENCES "
                           "TEST_MODULE (ID) ON DELETE CASCADE, SEQ INTEGER NOT NULL, "
                           "CODE VARCHAR(3), PRIMARY KEY (ID, SEQ))"));
        // These are the tables a test can later pick with refuse(): one for each step of a save,
        // and the verification that is dropped along with them.
        test::TestRefusals::add(*rig.tdb,
                                {QStringLiteral("TEST_MODULE"), QStringLiteral("TEST_MODULE_CODE"),
                                 QStringLiteral("INCIDENTVERIFIED")});
        // The exposure starts out verified, so verified() gives 1 until a save drops the row.
        // Without this insert, a count of 0 would prove nothing.
        incident = test::IncidentFixture().store(QStringLiteral("type=111"));
        rig.tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) "
                                     "VALUES (%1, CURRENT_TIMESTAMP)")
                          .arg(incident.id));
    }
    void cleanup() { rig.stop(); }

    void saveWritesEveryStepAndDropsTheVerification();
    void nothingPendingKeepsTheVerification();
    void refusalKeepsEverythingPending_data();
    void refusalKeepsEverythingPending();
    void auditRowShowsInTheIncidentsTrail();
    void pickerStoreWritesNewParentFirst();
    void pickerStoreLeavesStoredParentsEdit();
    void refusedPickerStoreWritesNothing();
    void pickerStoreCanKeepANewParentsListPending();
    void recordDeleteWritesTheListsBeforeTheRow();

private:
    // Makes writes to the named table fail. An empty name lifts the refusal, so a test can repeat
    // the same save and see it succeed.
    void refuse(const QString& table) { test::TestRefusals::refuse(*rig.tdb, table); }
    // Gives one text per row with the columns joined by "|". Sorting by the first two columns puts
    // code rows in SEQ order, so the expected lists can be compared directly.
    QStringList rows(const QString& table)
    {
        return test::rowsAsText(rig.tdb->db(),
                                QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
    }
    int verified()
    {
        return rig.tdb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED WHERE ID = %1")
                         .arg(incident.id))
            .toInt();
    }
    // A new module row, left in insert, and two codes.
    void makeNewModule(FixtureModule& module)
    {
        // Deliberately not posted, as when a user saves while still typing. The save or the picker
        // store has to post the row itself.
        module.record.append();
        module.record.fieldByName(QStringLiteral("NOTE")).setAsString(QStringLiteral("first"));
        module.addCode(QStringLiteral("11"));
        module.addCode(QStringLiteral("32"));
    }
    // Puts the exposure's ID in front, as both tables have it as first column: for ID 7, "101|11"
    // becomes "7|101|11".
    QString row(const QString& values) { return QStringLiteral("%1|").arg(incident.id) + values; }

    test::WindowTestFixture rig;
    test::StoredIncident incident;
};

void ModuleHelpersTest::saveWritesEveryStepAndDropsTheVerification()
{
    FixtureModule module(incident.id);
    makeNewModule(module);

    // The module row is still in insert here, so finding it stored below also shows that Save
    // posts an open edit before writing.
    QVERIFY(ModuleSave::Save(incident.id, module.steps()));

    QCOMPARE(rows(QStringLiteral("TEST_MODULE")), QStringList{row(QStringLiteral("first"))});
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")),
             (QStringList{row(QStringLiteral("101|11")), row(QStringLiteral("102|32"))}));
    QVERIFY(!module.record.updatesPending());
    QVERIFY(!module.codes.updatesPending());
    QCOMPARE(verified(), 0);
    QVERIFY(rig.answers->shown().isEmpty());
}

void ModuleHelpersTest::nothingPendingKeepsTheVerification()
{
    FixtureModule module(incident.id);
    // Works as a tripwire: if Save tried to drop the verification with nothing pending, the
    // refusal would make it fail and show a message.
    refuse(QStringLiteral("INCIDENTVERIFIED"));

    QVERIFY(ModuleSave::Save(incident.id, module.steps()));

    QCOMPARE(verified(), 1);
    QVERIFY(rig.answers->shown().isEmpty());
}

void ModuleHelpersTest::refusalKeepsEverythingPending_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::newRow("module row") << QStringLiteral("TEST_MODULE") << moduleText;
    QTest::newRow("detail rows") << QStringLiteral("TEST_MODULE_CODE") << detailText;
    // The verification goes after the last step, under that step's text.
    QTest::newRow("verification") << QStringLiteral("INCIDENTVERIFIED") << detailText;
}

void ModuleHelpersTest::refusalKeepsEverythingPending()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    FixtureModule module(incident.id);
    makeNewModule(module);
    refuse(table);

    QVERIFY(!ModuleSave::Save(incident.id, module.steps()));

    // In the "detail rows" and "verification" cases the module row was written before the refusal
    // came, so an empty table shows that the earlier steps were rolled back too.
    QVERIFY(rows(QStringLiteral("TEST_MODULE")).isEmpty());
    QVERIFY(rows(QStringLiteral("TEST_MODULE_CODE")).isEmpty());
    QCOMPARE(verified(), 1);
    // The changes must still count as pending after the rollback. If they were marked as written,
    // the next save would skip them and the user's input would be lost.
    QVERIFY(module.record.updatesPending());
    QVERIFY(module.codes.updatesPending());
    // One refusal gives one warning, not one for each step that was undone.
    QCOMPARE(rig.answers->shown().size(), 1);
    QCOMPARE(rig.answers->shown().first().kind, MessageKind::Warning);
    QVERIFY(rig.answers->shown().first().text.startsWith(text + QStringLiteral("\n\r")));
    QVERIFY(rig.answers->shown().first().text.contains(QStringLiteral("refused by the test")));

    // The same datasets are saved again without any new input. Exactly two code rows afterwards
    // show that the failed attempt neither lost nor doubled a change.
    refuse(QString());
    QVERIFY(ModuleSave::Save(incident.id, module.steps()));
    QCOMPARE(rows(QStringLiteral("TEST_MODULE")), QStringList{row(QStringLiteral("first"))});
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")).size(), 2);
    QCOMPARE(verified(), 0);
    QVERIFY(!module.record.updatesPending() && !module.codes.updatesPending());
}

void ModuleHelpersTest::auditRowShowsInTheIncidentsTrail()
{
    // The data module is pointed at the stored exposure before the master is opened, because the
    // audit row takes its department and incident number from there.
    TdmNewFireAdmin dm;
    dm.CurrentFDID = incident.fdid;
    dm.CurrentIncidentNo = incident.incidentNo;
    dm.CurrentExposure = incident.exposure;
    dm.tqFireIncidentMaster.open();
    QVERIFY(IncidentAuditTrail::IsEmpty(dm, incident.fdid, incident.incidentNo));

    ModuleAuditTrail::Record(dm, QStringLiteral("Added Personnel"));

    // Exactly one row is expected, carrying the action's text as FORMNAME and 0 as USERID, since
    // no user was set here.
    QCOMPARE(test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT FDID, INCIDENTNO, FORMNAME, "
                                                            "USERID FROM INCIDENT_AUDIT_TRAIL")),
             QStringList{incident.fdid + QLatin1Char('|') + incident.incidentNo +
                         QStringLiteral("|Added Personnel|0")});
    QVERIFY(!IncidentAuditTrail::IsEmpty(dm, incident.fdid, incident.incidentNo));
    // Writing the row and asking for it must not leave the trail's dataset open behind the caller.
    QVERIFY(!dm.tqIncidentAuditTrail.isOpen());
}

void ModuleHelpersTest::pickerStoreWritesNewParentFirst()
{
    FixtureModule module(incident.id);
    makeNewModule(module);
    // Names the parent, its list, the list's column that receives the picks, and the text shown on
    // a refusal.
    const PickerStore::List list{&module.record, &module.codes, QStringLiteral("CODE"), detailText};

    // The picks are out of numeric order on purpose. The pending codes 101 and 102 are dropped and
    // the counter runs on, so 86, 12 and 40 become 103, 104 and 105.
    QVERIFY(PickerStore::Store(incident.id, list,
                               {QStringLiteral("86"), QStringLiteral("12"), QStringLiteral("40")}));

    QCOMPARE(rows(QStringLiteral("TEST_MODULE")), QStringList{row(QStringLiteral("first"))});
    // The picker's order, not the codes' order; the unwritten codes made before are gone.
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")),
             (QStringList{row(QStringLiteral("103|86")), row(QStringLiteral("104|12")),
                          row(QStringLiteral("105|40"))}));
    // The dataset itself must show the picks without being reopened, and with nothing left for a
    // later save to write again.
    QCOMPARE(module.codes.recordCount(), 3);
    QVERIFY(!module.codes.updatesPending() && !module.record.updatesPending());
    QCOMPARE(verified(), 0);

    // A second pick replaces the stored rows.
    QVERIFY(PickerStore::Store(incident.id, list, {QStringLiteral("11")}));
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")), QStringList{row(QStringLiteral("106|11"))});
}

void ModuleHelpersTest::pickerStoreLeavesStoredParentsEdit()
{
    rig.tdb->exec(QStringLiteral("INSERT INTO TEST_MODULE (ID, NOTE) VALUES (%1, 'stored')")
                      .arg(incident.id));
    FixtureModule module(incident.id);
    // Leaves a stored parent in the middle of an edit. Storing the picks needs no parent write, as
    // the row they reference already exists.
    module.record.edit();
    module.record.fieldByName(QStringLiteral("NOTE")).setAsString(QStringLiteral("typed"));

    QVERIFY(PickerStore::Store(incident.id,
                               {&module.record, &module.codes, QStringLiteral("CODE"), detailText},
                               {QStringLiteral("11")}));

    // The list is written while the parent keeps its stored text. The typed text stays in the open
    // edit, to be saved or cancelled with the module's window.
    QCOMPARE(rows(QStringLiteral("TEST_MODULE")), QStringList{row(QStringLiteral("stored"))});
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")), QStringList{row(QStringLiteral("101|11"))});
    QVERIFY(module.record.isEditing());
    QCOMPARE(module.record.fieldByName(QStringLiteral("NOTE")).asString(), QStringLiteral("typed"));
}

void ModuleHelpersTest::refusedPickerStoreWritesNothing()
{
    FixtureModule module(incident.id);
    makeNewModule(module);
    refuse(QStringLiteral("TEST_MODULE_CODE"));

    QVERIFY(!PickerStore::Store(incident.id,
                                {&module.record, &module.codes, QStringLiteral("CODE"), detailText},
                                {QStringLiteral("86")}));

    // The new parent is written before the list, so its absence shows that both share one
    // transaction and the refused list took the parent back with it.
    QVERIFY(rows(QStringLiteral("TEST_MODULE")).isEmpty());
    QCOMPARE(verified(), 1);
    QCOMPARE(rig.answers->shown().size(), 1);
    QVERIFY(rig.answers->shown().first().text.startsWith(detailText));
    // Still pending: the module's save writes the picks once the refusal is gone.
    refuse(QString());
    QVERIFY(ModuleSave::Save(incident.id, module.steps()));
    // SEQ 103 is the number given during the refused store: the pending pick itself is written,
    // not a new row made in its place, and the earlier 101 and 102 stay gone.
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")), QStringList{row(QStringLiteral("103|86"))});
}

void ModuleHelpersTest::pickerStoreCanKeepANewParentsListPending()
{
    FixtureModule module(incident.id);
    makeNewModule(module);
    // In this mode a parent that is not yet stored is left for its own save, and the picks wait
    // with it.
    PickerStore::List list{&module.record, &module.codes, QStringLiteral("CODE"), detailText,
                           PickerStore::NewParent::KeptPending};

    // Succeeds although nothing reaches the database, so a true result in this mode does not mean
    // that the list is stored.
    QVERIFY(PickerStore::Store(incident.id, list, {QStringLiteral("86")}));

    QVERIFY(rows(QStringLiteral("TEST_MODULE")).isEmpty());
    QVERIFY(rows(QStringLiteral("TEST_MODULE_CODE")).isEmpty());
    QCOMPARE(verified(), 1);
    // The two earlier codes have already been replaced by the single pick in the dataset, even
    // though the tables are still empty.
    QCOMPARE(module.codes.recordCount(), 1);
    // The parent's own save writes both.
    QVERIFY(ModuleSave::Save(incident.id, module.steps()));
    QCOMPARE(rows(QStringLiteral("TEST_MODULE")), QStringList{row(QStringLiteral("first"))});
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")), QStringList{row(QStringLiteral("103|86"))});

    // A stored parent's list is written at once, also in this mode.
    QVERIFY(PickerStore::Store(incident.id, list, {QStringLiteral("11")}));
    QCOMPARE(rows(QStringLiteral("TEST_MODULE_CODE")), QStringList{row(QStringLiteral("104|11"))});
}

void ModuleHelpersTest::recordDeleteWritesTheListsBeforeTheRow()
{
    // Without a cascade: the stored codes must go before the row they hang on.
    rig.tdb->exec(QStringLiteral("CREATE TABLE TEST_STRICT (ID INTEGER NOT NULL PRIMARY KEY, "
                                 "NOTE VARCHAR(20))"));
    // The reference has no ON DELETE CASCADE, so deleting the parent while its code row exists
    // fails on the foreign key. A save in the wrong order cannot pass unnoticed.
    rig.tdb->exec(QStringLiteral("CREATE TABLE TEST_STRICT_CODE (ID INTEGER NOT NULL REFERENCES "
                                 "TEST_STRICT (ID), SEQ INTEGER NOT NULL, CODE VARCHAR(3), "
                                 "PRIMARY KEY (ID, SEQ))"));
    rig.tdb->exec(QStringLiteral("INSERT INTO TEST_STRICT VALUES (%1, 'stored')").arg(incident.id));
    rig.tdb->exec(
        QStringLiteral("INSERT INTO TEST_STRICT_CODE VALUES (%1, 1, '11')").arg(incident.id));
    Query record(QStringLiteral("FIRE"), QStringLiteral("SELECT * FROM TEST_STRICT"));
    Query codes(QStringLiteral("FIRE"), QStringLiteral("SELECT * FROM TEST_STRICT_CODE"));
    UpdateSql recordSql, codesSql;
    recordSql.describe(
        {QStringLiteral("TEST_STRICT"), {QStringLiteral("ID")}, {QStringLiteral("NOTE")}});
    codesSql.describe({QStringLiteral("TEST_STRICT_CODE"),
                       {QStringLiteral("ID"), QStringLiteral("SEQ")},
                       {QStringLiteral("CODE")}});
    record.setUpdateObject(&recordSql);
    codes.setUpdateObject(&codesSql);
    record.setCachedUpdates(true);
    codes.setCachedUpdates(true);
    // Takes the record, the lists hanging on it, a function giving the exposure's ID, the text
    // shown once the record is deleted, and the kind that describes the record.
    ModuleRecord module(
        record, {&codes}, [this]() { return incident.id; }, QStringLiteral("deleted"),
        &strictRecord);
    // A row is already stored, and Open() answers false for it.
    QVERIFY(!module.Open());

    // The callback stands for the user's confirmation and answers yes. The delete is only pending
    // at this point, which is why Cancel can still undo it below.
    QVERIFY(module.Delete([] { return true; }));
    QVERIFY(module.Deleted());
    // Returns false for a deleted record and shows the text given to the constructor, which
    // accounts for the one message counted next.
    QVERIFY(!module.RefuseWhenDeleted());
    QCOMPARE(rig.answers->shown().size(), 1);
    QCOMPARE(rig.answers->shown().first().text, QStringLiteral("deleted"));
    // Cancel brings both back; a second Delete is saved, the codes first.
    module.Cancel();
    QCOMPARE(record.recordCount(), 1);
    QCOMPARE(codes.recordCount(), 1);
    QVERIFY(module.Delete([] { return true; }));
    QVERIFY(module.Save());
    // Still the one message from before: the save itself showed nothing.
    QCOMPARE(rig.answers->shown().size(), 1);
    QVERIFY(rows(QStringLiteral("TEST_STRICT")).isEmpty());
    QVERIFY(rows(QStringLiteral("TEST_STRICT_CODE")).isEmpty());
    // Saving a delete drops the exposure's verification just as saving a changed row does.
    QCOMPARE(verified(), 0);
}

FIRE_TEST_MAIN(ModuleHelpersTest)
#include "tst_modulehelpers.moc"
