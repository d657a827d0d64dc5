// Two workstations on one database file (two attachments, A and B): a save of A's that
// would overwrite what B changed, re-keyed or deleted meanwhile fails with a message, keeps
// every change of A's pending and leaves B's row as B left it.
#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/ScriptRunner.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <QTest>

using namespace fire;

namespace {

// WRITES counts the rows the table's updates and deletes touched.
const char* schema = R"(
CREATE TABLE CREW (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), SHIFT CHAR(1),
                   HIRED DATE, RATE NUMERIC(9,2), NOTE BLOB SUB_TYPE TEXT);
CREATE TABLE WRITES (N INTEGER NOT NULL);
SET TERM ^ ;
CREATE TRIGGER CREW_WRITES FOR CREW AFTER UPDATE OR DELETE AS
BEGIN
  UPDATE WRITES SET N = N + 1;
END^
SET TERM ; ^
INSERT INTO WRITES VALUES (0);
INSERT INTO CREW VALUES (1, 'Ann Smith', 'A', '2019-05-01', 31.50, 'first aid');
INSERT INTO CREW VALUES (2, 'Bob Jones', 'B', NULL, NULL, NULL);
COMMIT;
)";

// The part before the colon is the object name of the dataset that saves. CrewQuery and the
// ClientDataSet below are both named tqCrew, so one text serves the cached, the live and the
// client-side save.
const QString lostText =
    QStringLiteral("tqCrew: The record was changed or deleted by another user.");

// Rows come ordered by ID, so a re-keyed row moves to the end: Ann as 7 or 101 comes after Bob's
// 2. HIRED and RATE are left out, so a change to either of them does not show here.
QStringList crewIn(Database& db)
{
    return test::rowsAsText(db,
                            QStringLiteral("SELECT ID, NAME, SHIFT, NOTE FROM CREW ORDER BY ID"));
}

// The trigger adds one for each updated or deleted row; inserts are not counted. Each new database
// starts at 0, so after one known write the number itself can be compared, and otherwise the
// difference.
int writesIn(test::TestDatabase& tdb)
{
    return tdb.scalar(QStringLiteral("SELECT N FROM WRITES")).toInt();
}

// A's view of the crew, every column written by statements made from the column list.
struct CrewQuery {
    Query query{QStringLiteral("FIRE"), QStringLiteral("SELECT * FROM CREW ORDER BY ID")};
    UpdateSql update;

    explicit CrewQuery(bool cached)
    {
        query.setObjectName(QStringLiteral("tqCrew"));
        // ID is named twice, as the key and as a written column, because the "rekey" change writes
        // a new ID while the old one has to find the row.
        update.describe(
            {QStringLiteral("CREW"),
             {QStringLiteral("ID")},
             {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("SHIFT"),
              QStringLiteral("HIRED"), QStringLiteral("RATE"), QStringLiteral("NOTE")}});
        query.setUpdateObject(&update);
        query.setCachedUpdates(cached);
        query.open();
    }
};

// One change of A's to the row with the id: "modify" renames it, "delete" removes it,
// "rekey" gives it the id + 100. Only posts (or, live, writes).
void change(DataSet& ds, int id, const QString& action)
{
    QVERIFY(ds.locate(QStringLiteral("ID"), id));
    if (action == QLatin1String("delete")) {
        ds.remove();
        return;
    }
    ds.edit();
    // Ann's new key is 101, clear of the 7 that B may give her. The rename appends " (A)" so that
    // the stored text shows whose write went through.
    if (action == QLatin1String("rekey"))
        ds.fieldByName(QStringLiteral("ID")).setValue(id + 100);
    else
        ds.fieldByName(QStringLiteral("NAME"))
            .setValue(ds.fieldByName(QStringLiteral("NAME")).asString() + QStringLiteral(" (A)"));
    ds.post();
}

} // namespace

class LostUpdatesTest : public QObject {
    Q_OBJECT

private slots:
    // Run around every data row as well as every plain test function, so no row sees the crew or
    // the write counter another row left.
    void init();
    void cleanup();

    void cachedSaveOverAnotherUsersChange_data();
    void cachedSaveOverAnotherUsersChange();
    void liveWriteOverAnotherUsersChangeFails_data();
    void liveWriteOverAnotherUsersChangeFails();
    void clientDataSetHandsTheLostUpdateToItsReconcileHandler();

private:
    void interfere(const QString& sql);

    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<Database> other; // workstation B
};

void LostUpdatesTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    ScriptRunner(tdb->db()).runText(QString::fromUtf8(schema), QStringLiteral("schema"));
    other = tdb->attachAgain(QStringLiteral("OTHER"));
}

void LostUpdatesTest::cleanup()
{
    // B detaches before the database it is attached to goes away.
    other.reset();
    tdb.reset();
}

void LostUpdatesTest::interfere(const QString& sql)
{
    if (sql.isEmpty())
        return;
    other->run([&](fb::TransactionHandle& t) { other->attachment().execute(t, sql); });
}

void LostUpdatesTest::cachedSaveOverAnotherUsersChange_data()
{
    QTest::addColumn<QString>("interference"); // B's statement, committed before A saves
    QTest::addColumn<int>("row");              // the row A changes after a SHIFT of the other
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<QStringList>("stored"); // CREW after A's save: ID|NAME|SHIFT|NOTE

    // ann and bob are the rows as the schema inserts them. bobByA carries the SHIFT of C that A
    // sets before the change under test, so it appears only where the save is expected to go
    // through.
    const QString ann = QStringLiteral("1|Ann Smith|A|first aid");
    const QString bob = QStringLiteral("2|Bob Jones|B|null");
    const QString bobByA = QStringLiteral("2|Bob Jones|C|null");
    // B changes SHIFT while A changes NAME: the conflict is one of the whole row, not of a column
    // both wrote.
    const QString changeAnn = QStringLiteral("UPDATE CREW SET SHIFT = 'X' WHERE ID = 1");
    const QString deleteAnn = QStringLiteral("DELETE FROM CREW WHERE ID = 1");
    const QString rekeyAnn = QStringLiteral("UPDATE CREW SET ID = 7 WHERE ID = 1");
    const QString annByB = QStringLiteral("1|Ann Smith|X|first aid");
    const QString annRekeyedByB = QStringLiteral("7|Ann Smith|A|first aid");

    // Where the save is lost, the other row is expected as it was: Bob with SHIFT B, not the C of
    // A's first change, shows that the failed save kept nothing.
    QTest::newRow("modify, B changed the row")
        << changeAnn << 1 << "modify" << true << QStringList{annByB, bob};
    QTest::newRow("modify, B deleted the row")
        << deleteAnn << 1 << "modify" << true << QStringList{bob};
    // The row still exists as 7, but A looks for the ID it read. The rename must not follow the
    // row to its new key.
    QTest::newRow("modify, B changed the key")
        << rekeyAnn << 1 << "modify" << true << QStringList{bob, annRekeyedByB};
    QTest::newRow("delete, B changed the row")
        << changeAnn << 1 << "delete" << true << QStringList{annByB, bob};
    QTest::newRow("delete, B changed the key")
        << rekeyAnn << 1 << "delete" << true << QStringList{bob, annRekeyedByB};
    QTest::newRow("key change, B changed the row")
        << changeAnn << 1 << "rekey" << true << QStringList{annByB, bob};
    QTest::newRow("key change, B deleted the row")
        << deleteAnn << 1 << "rekey" << true << QStringList{bob};
    // Row 2 is A's target here, so the preliminary change goes to Ann. RATE goes from null to 20,
    // which must count as a change; crewIn does not read RATE, so the expected text of Bob looks
    // untouched.
    QTest::newRow("modify of a row with nulls, B gave it a value")
        << QStringLiteral("UPDATE CREW SET RATE = 20 WHERE ID = 2") << 2 << "modify" << true
        << QStringList{ann, bob};

    QTest::newRow("modify, no interference")
        << QString() << 1 << "modify" << false
        << QStringList{QStringLiteral("1|Ann Smith (A)|A|first aid"), bobByA};
    QTest::newRow("delete, no interference")
        << QString() << 1 << "delete" << false << QStringList{bobByA};
    QTest::newRow("key change, no interference")
        << QString() << 1 << "rekey" << false
        << QStringList{bobByA, QStringLiteral("101|Ann Smith|A|first aid")};
    // HIRED, RATE and NOTE are null both when read and when saved. In SQL a null is not equal to a
    // null, so a plain comparison with = would miss this row and report a loss that did not
    // happen.
    QTest::newRow("modify of a row with nulls, no interference")
        << QString() << 2 << "modify" << false
        << QStringList{QStringLiteral("1|Ann Smith|C|first aid"),
                       QStringLiteral("2|Bob Jones (A)|B|null")};
    // B's update touches the row but leaves the values A read, so it is no conflict: the values
    // count, not the fact of a write.
    QTest::newRow("modify, B wrote back the values A read")
        << QStringLiteral("UPDATE CREW SET SHIFT = 'A' WHERE ID = 1") << 1 << "modify" << false
        << QStringList{QStringLiteral("1|Ann Smith (A)|A|first aid"), bobByA};
    // A change to the blob alone is a change of the row as well.
    const QString changeAnnsNote = QStringLiteral("UPDATE CREW SET NOTE = 'burns' WHERE ID = 1");
    const QString annsNoteByB = QStringLiteral("1|Ann Smith|A|burns");
    QTest::newRow("modify, B changed only the blob")
        << changeAnnsNote << 1 << "modify" << true << QStringList{annsNoteByB, bob};
    QTest::newRow("delete, B changed only the blob")
        << changeAnnsNote << 1 << "delete" << true << QStringList{annsNoteByB, bob};
    QTest::newRow("modify of a row with a null blob, B gave it one")
        << QStringLiteral("UPDATE CREW SET NOTE = 'smoke' WHERE ID = 2") << 2 << "modify" << true
        << QStringList{ann, QStringLiteral("2|Bob Jones|B|smoke")};
    QTest::newRow("modify, B wrote back the blob A read")
        << QStringLiteral("UPDATE CREW SET NOTE = 'first aid' WHERE ID = 1") << 1 << "modify"
        << false << QStringList{QStringLiteral("1|Ann Smith (A)|A|first aid"), bobByA};
}

void LostUpdatesTest::cachedSaveOverAnotherUsersChange()
{
    QFETCH(QString, interference);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(bool, lost);
    QFETCH(QStringList, stored);

    CrewQuery a(true);
    Query& q = a.query;
    // First a change of the other row, so a failed save has something to roll back.
    QVERIFY(q.locate(QStringLiteral("ID"), 3 - row));
    // The locate above picks 3 - row: row 2 when A's main change is to 1, and row 1 when it is to
    // 2. C is neither of the seeded shifts, so this is a real change to either.
    q.edit();
    q.fieldByName(QStringLiteral("SHIFT")).setValue(QStringLiteral("C"));
    q.post();
    change(q, row, action);
    const QStringList cached = test::TestRows::ofDataSet(q, 2);

    // B has to commit after A's rows were read and edited and before A's transaction starts.
    interfere(interference);
    // Taken after B's statement, so that only A's writes are in the difference.
    const int writesBefore = writesIn(*tdb);
    QString error;
    try {
        Transaction t(tdb->db());
        // A refused change throws here, so neither commit nor commitUpdates runs, and t ends
        // uncommitted on the way to the handler. commitUpdates comes last because it clears the
        // pending changes, which must survive until the commit has succeeded.
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
    } catch (const DatabaseError& e) {
        error = e.message();
    }

    QCOMPARE(error, lost ? lostText : QString());
    // Read through B's attachment, which sees what was committed and not what A might hold in an
    // open transaction.
    QCOMPARE(crewIn(*other), stored);
    QVERIFY(!tdb->db().inTransaction());
    // Saved: each change wrote exactly one row. Lost: nothing at all.
    QCOMPARE(writesIn(*tdb) - writesBefore, lost ? 0 : 2);
    QCOMPARE(q.pendingCount(), lost ? 2 : 0);
    QCOMPARE(test::TestRows::ofDataSet(q, 2), cached); // A's edits as A left them
}

void LostUpdatesTest::liveWriteOverAnotherUsersChangeFails_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("interference");
    QTest::addColumn<QString>("storedByB");
    const QString rename = QStringLiteral("UPDATE CREW SET NAME = 'Ann Brown' WHERE ID = 1");
    const QString renamed = QStringLiteral("1|Ann Brown|A|first aid");
    const QString renote = QStringLiteral("UPDATE CREW SET NOTE = 'burns' WHERE ID = 1");
    const QString renoted = QStringLiteral("1|Ann Smith|A|burns");
    QTest::newRow("modify") << "modify" << rename << renamed;
    QTest::newRow("key change") << "rekey" << rename << renamed;
    QTest::newRow("delete") << "delete" << rename << renamed;
    QTest::newRow("modify, B changed only the blob") << "modify" << renote << renoted;
    QTest::newRow("delete, B changed only the blob") << "delete" << renote << renoted;
}

void LostUpdatesTest::liveWriteOverAnotherUsersChangeFails()
{
    QFETCH(QString, action);
    QFETCH(QString, interference);
    QFETCH(QString, storedByB);
    CrewQuery a(false);
    Query& q = a.query;
    interfere(interference);
    try {
        change(q, 1, action);
        QFAIL("a write over another user's change succeeded");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), lostText);
    }
    QCOMPARE(crewIn(*other).first(), storedByB);
    QCOMPARE(writesIn(*tdb), 1); // B's own update
    // A post stays in edit with what was typed; a delete leaves the row.
    QCOMPARE(q.state(),
             action == QLatin1String("delete") ? DataSetState::Browse : DataSetState::Edit);
    QCOMPARE(q.recordCount(), 2);
    // With "rekey" the record in edit still holds the typed 101 although the stored key is 1.
    // After a refused delete the cursor is still on Ann.
    QCOMPARE(q.fieldByName(QStringLiteral("ID")).asInteger(),
             action == QLatin1String("rekey") ? 101 : 1);
}

void LostUpdatesTest::clientDataSetHandsTheLostUpdateToItsReconcileHandler()
{
    CrewQuery source(true);
    ClientDataSet cds;
    cds.setObjectName(QStringLiteral("tqCrew"));
    cds.loadFrom(source.query);
    cds.setUpdateObject(&source.update);
    cds.setDatabaseName(QStringLiteral("FIRE"));
    // The change that will be refused comes first, so that Bob's write shows that Skip let the
    // apply go on.
    change(cds, 1, QStringLiteral("modify"));
    change(cds, 2, QStringLiteral("modify"));
    interfere(QStringLiteral("UPDATE CREW SET SHIFT = 'X' WHERE ID = 1"));

    QStringList errors;
    cds.onReconcileError = [&](ClientDataSet&, UpdateKind, const QString& error) {
        errors << error;
        return ReconcileAction::Skip;
    };
    QCOMPARE(cds.applyChanges(), 1);
    QCOMPARE(errors, QStringList{lostText});
    QCOMPARE(cds.changeCount(), 1); // the lost one stays; the other was written
    QCOMPARE(crewIn(*other), QStringList({"1|Ann Smith|X|first aid", "2|Bob Jones (A)|B|null"}));
}

FIRE_TEST_GUILESS_MAIN(LostUpdatesTest)
#include "tst_lostupdates.moc"
