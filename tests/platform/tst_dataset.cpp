// Datasets over the database: cached updates, live posts, master-detail, lookup and
// calculated fields, stored procedures and the in-memory client dataset.
#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/ScriptRunner.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <optional>
#include <QTest>

using namespace fire;

namespace {

// An incident-like master with two details: units and remarks.
const char* schema = R"(
CREATE TABLE MASTER (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30));
CREATE TABLE UNIT (MASTER_ID INTEGER NOT NULL, UNIT VARCHAR(10) NOT NULL, CREW INTEGER CHECK (CREW <> -1),
                   PRIMARY KEY (MASTER_ID, UNIT));
CREATE TABLE REMARK (MASTER_ID INTEGER NOT NULL, SEQ INTEGER NOT NULL, TXT VARCHAR(50), PRIMARY KEY (MASTER_ID, SEQ));
CREATE TABLE CODES (CODE VARCHAR(4) NOT NULL PRIMARY KEY, DESCRIPTION VARCHAR(40));
CREATE GENERATOR THING_GEN;
SET TERM ^ ;
CREATE PROCEDURE GET_THINGID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
  ID = GEN_ID(THING_GEN, :STEP);
END^
SET TERM ; ^
INSERT INTO MASTER VALUES (1, 'First');
INSERT INTO MASTER VALUES (2, 'Second');
INSERT INTO UNIT VALUES (1, 'E1', 4);
INSERT INTO UNIT VALUES (1, 'L2', 3);
INSERT INTO UNIT VALUES (2, 'M9', 2);
INSERT INTO REMARK VALUES (1, 1, 'arrived');
INSERT INTO REMARK VALUES (1, 2, 'cleared');
INSERT INTO CODES VALUES ('111', 'Building fire');
INSERT INTO CODES VALUES ('322', 'Vehicle accident with injuries');
COMMIT;
)";

// Pairs a query with the update object it refers to by plain pointer. Both sit on the heap, so
// returning the struct by value moves the owners but not the objects, and the pointer given to
// setUpdateObject still points to the right place.
struct Editable {
    std::unique_ptr<Query> query;
    std::unique_ptr<UpdateSql> update;
};

// With a null master the query stands alone, and the caller must set the ID parameter before open.
// With a master, ID comes from the master's current row. Cached updates are on from the start, so
// a test that wants live posts must switch them off before it opens the query.
Editable unitQuery(DataSource* master)
{
    Editable e;
    e.query = std::make_unique<Query>(
        QStringLiteral("FIRE"),
        QStringLiteral(
            "SELECT MASTER_ID, UNIT, CREW FROM UNIT WHERE MASTER_ID = :ID ORDER BY UNIT"));
    // The object name becomes the prefix of error messages; writeThatMatchesNoRowFails compares a
    // whole message that starts with "tqUnits: ".
    e.query->setObjectName(QStringLiteral("tqUnits"));
    e.update = std::make_unique<UpdateSql>();
    e.update->insertSql = QStringLiteral(
        "INSERT INTO UNIT (MASTER_ID, UNIT, CREW) VALUES (:MASTER_ID, :UNIT, :CREW)");
    // The OLD_ parameters carry the values as read, so a row whose key was edited can still be
    // found: E1 changed to E7 sets UNIT to E7 where UNIT is E1. MASTER_ID is not in the SET list,
    // so an edit of that field is not written.
    e.update->modifySql = QStringLiteral("UPDATE UNIT SET UNIT = :UNIT, CREW = :CREW WHERE "
                                         "MASTER_ID = :OLD_MASTER_ID AND UNIT = :OLD_UNIT");
    e.update->deleteSql =
        QStringLiteral("DELETE FROM UNIT WHERE MASTER_ID = :OLD_MASTER_ID AND UNIT = :OLD_UNIT");
    e.query->setUpdateObject(e.update.get());
    e.query->setCachedUpdates(true);
    if (master)
        e.query->setMasterSource(master);
    return e;
}

// Same pattern as unitQuery, but always a detail: the master source is set without a test for
// null. A modify writes only TXT, so SEQ serves purely to find the row.
Editable remarkQuery(DataSource* master)
{
    Editable e;
    e.query = std::make_unique<Query>(
        QStringLiteral("FIRE"),
        QStringLiteral(
            "SELECT MASTER_ID, SEQ, TXT FROM REMARK WHERE MASTER_ID = :ID ORDER BY SEQ"));
    e.update = std::make_unique<UpdateSql>();
    e.update->insertSql =
        QStringLiteral("INSERT INTO REMARK (MASTER_ID, SEQ, TXT) VALUES (:MASTER_ID, :SEQ, :TXT)");
    e.update->modifySql = QStringLiteral(
        "UPDATE REMARK SET TXT = :TXT WHERE MASTER_ID = :OLD_MASTER_ID AND SEQ = :OLD_SEQ");
    e.update->deleteSql =
        QStringLiteral("DELETE FROM REMARK WHERE MASTER_ID = :OLD_MASTER_ID AND SEQ = :OLD_SEQ");
    e.query->setUpdateObject(e.update.get());
    e.query->setCachedUpdates(true);
    e.query->setMasterSource(master);
    return e;
}

// Gives one string per row with the columns joined by a bar and a null written as the word null,
// for example "1|E5|null".
QStringList rows(test::TestDatabase& tdb, const QString& sql)
{
    return test::rowsAsText(tdb.db(), sql);
}

// Reads the table with a statement of its own, so it shows what the database holds and not what a
// dataset has buffered. Ordering by the full primary key makes the list comparable as a whole.
QStringList unitsInDb(test::TestDatabase& tdb)
{
    return rows(tdb,
                QStringLiteral("SELECT MASTER_ID, UNIT, CREW FROM UNIT ORDER BY MASTER_ID, UNIT"));
}

// A connection built in a fixed place, so that a later one lands where an earlier one lived.
class DatabaseInPlace {
public:
    // Builds the connection with placement new in the shared static storage, then sets the
    // parameters before opening it. Only one instance may live at a time, since a second would be
    // constructed over the first.
    DatabaseInPlace(const QString& name, const fb::ConnectionParams& params)
    {
        db_ = new (place_.bytes) Database(name);
        db_->setParams(params);
        db_->open();
    }
    // Placement new has no matching delete, so the destructor is called by hand. The bytes remain
    // and are ready for the next instance.
    ~DatabaseInPlace() { db_->~Database(); }
    DatabaseInPlace(const DatabaseInPlace&) = delete;
    DatabaseInPlace& operator=(const DatabaseInPlace&) = delete;
    Database* get() const { return db_; }

private:
    // Raw bytes with the size and alignment of a Database; no Database exists here until the
    // constructor makes one.
    struct alignas(Database) Place {
        unsigned char bytes[sizeof(Database)];
    };
    // Static, so all instances share one address. A member of the instance itself would move with
    // it, and two connections made one after the other could not be relied on to have equal
    // addresses.
    static inline Place place_;
    Database* db_;
};

} // namespace

// Each private slot is a test that Qt Test finds through the meta-object. As the class is declared
// in a source file, its generated code has to be included at the end, after the class.
class DataSetTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test, and for data-driven tests around
    // every data row. No test therefore sees rows or generator values left by another.
    void init();
    void cleanup() { tdb.reset(); }

    void masterWithTwoDetailsAppliesInOneTransaction();
    // A slot ending in _data fills a table first; the slot of the same name then runs once per row
    // and reads the columns with QFETCH.
    void aReadOutsideATransactionIsReadOnly_data();
    void aReadOutsideATransactionIsReadOnly();
    void failedApplyRollsBackAndKeepsEveryChangePending();
    void cancelUpdatesReturnsToStateAsRead();
    void revertDeletedThenCancelReturnsToStateAsRead();
    void revertRecordUndoesOneRow();
    void livePostWritesAtOnceAndFailureStaysInEdit();
    void detailFollowsMaster();
    void lookupAndCalculatedFields();
    void cursorMovementAndStates();
    void insertedThenDeletedRowWritesNothing();
    void requiredFieldRefusesPost();
    void readOnlyQueryRefusesEdit();
    void storedProcedureHandsOutKeys();
    void clientDataSetAppliesChangeLogThroughHandler();
    void clientDataSetReconcileDecidesFailedChange_data();
    void clientDataSetReconcileDecidesFailedChange();
    void writeThatMatchesNoRowFails_data();
    void writeThatMatchesNoRowFails();
    void forTableWritesStatementsFromColumnLists();
    void pendingChangesApplyInOrderOfEachRowsLastChange_data();
    void pendingChangesApplyInOrderOfEachRowsLastChange();
    void newSqlWithOtherColumnsOpensWithThem();
    void connectionInAnEarlierOnesPlacePreparesAnew();

private:
    // Holds the database of the running test; empty between tests, because cleanup resets it.
    std::unique_ptr<test::TestDatabase> tdb;
};

void DataSetTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    // The script switches its terminator around the procedure, whose body contains semicolons, so
    // it goes through the script runner as a whole instead of being split at each semicolon.
    ScriptRunner(tdb->db()).runText(QString::fromUtf8(schema), QStringLiteral("schema"));
}

void DataSetTest::masterWithTwoDetailsAppliesInOneTransaction()
{
    Query master(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, NAME FROM MASTER ORDER BY ID"));
    UpdateSql masterUpdate;
    masterUpdate.modifySql = QStringLiteral("UPDATE MASTER SET NAME = :NAME WHERE ID = :OLD_ID");
    master.setUpdateObject(&masterUpdate);
    master.setCachedUpdates(true);
    DataSource masterSource(&master);
    Editable units = unitQuery(&masterSource);
    Editable remarks = remarkQuery(&masterSource);
    // Opening the master opens both details as well, as neither is opened here. The cursor stands
    // on ID 1, which has two units and two remarks.
    master.open();
    QCOMPARE(units.query->recordCount(), 2);
    QCOMPARE(remarks.query->recordCount(), 2);

    master.edit();
    master.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("First, renamed"));
    master.post();

    // Units: change a key (E1 -> E7), add one, delete one.
    Query& u = *units.query;
    // After an append the cursor is on the new row, so rows are found by key before each change
    // and not by counting steps from the last one.
    QVERIFY(u.locate(QStringLiteral("UNIT"), QStringLiteral("E1")));
    u.edit();
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("E7"));
    u.fieldByName(QStringLiteral("CREW")).setValue(5);
    u.post();
    u.append();
    // The insert statement takes MASTER_ID from the row, so the new unit is given its master's key
    // like any other value.
    u.fieldByName(QStringLiteral("MASTER_ID")).setValue(1);
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("R3"));
    u.fieldByName(QStringLiteral("CREW")).setValue(2);
    u.post();
    QVERIFY(u.locate(QStringLiteral("UNIT"), QStringLiteral("L2")));
    u.remove();

    // Remarks: modify one, delete one, add one.
    Query& r = *remarks.query;
    r.first();
    r.edit();
    r.fieldByName(QStringLiteral("TXT")).setValue(QStringLiteral("arrived on scene"));
    r.post();
    r.next();
    r.remove();
    r.append();
    r.fieldByName(QStringLiteral("MASTER_ID")).setValue(1);
    r.fieldByName(QStringLiteral("SEQ")).setValue(3);
    r.fieldByName(QStringLiteral("TXT")).setValue(QStringLiteral("in service"));
    r.post();

    QVERIFY(master.updatesPending() && u.updatesPending() && r.updatesPending());
    QCOMPARE(unitsInDb(*tdb).size(), 3); // nothing written yet

    Database& db = tdb->db();
    {
        // One transaction opened by the caller spans all three applies, and the commit comes after
        // the last. The tables have no foreign keys, so writing the details before the master is
        // allowed.
        Transaction t(db);
        u.applyUpdates();
        r.applyUpdates();
        master.applyUpdates();
        t.commit();
    }
    // Pending changes are dropped only after the database has committed. Done earlier, a failure
    // in a later apply or in the commit would leave changes that are neither stored nor pending.
    u.commitUpdates();
    r.commitUpdates();
    master.commitUpdates();

    // E1 became E7 with crew 5, R3 was added and L2 is gone; M9 belongs to the other master and is
    // untouched.
    QCOMPARE(unitsInDb(*tdb), QStringList({"1|E7|5", "1|R3|2", "2|M9|2"}));
    QCOMPARE(rows(*tdb, QStringLiteral("SELECT MASTER_ID, SEQ, TXT FROM REMARK ORDER BY SEQ")),
             QStringList({"1|1|arrived on scene", "1|3|in service"}));
    QCOMPARE(rows(*tdb, QStringLiteral("SELECT NAME FROM MASTER WHERE ID = 1")),
             QStringList({"First, renamed"}));
    QVERIFY(!u.updatesPending() && !r.updatesPending() && !master.updatesPending());
}

// No transaction is opened here, so applyUpdates has to run its own and undo it on failure. One
// bad row among three must leave the table as it was and all three changes ready for another try.
void DataSetTest::failedApplyRollsBackAndKeepsEveryChangePending()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.paramByName(QStringLiteral("ID")).setValue(1);
    u.open();
    u.first();
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(6); // E1
    u.post();
    u.append();
    u.fieldByName(QStringLiteral("MASTER_ID")).setValue(1);
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("T4"));
    // Taken by the field (the constraint declares no range) and refused by the database.
    u.fieldByName(QStringLiteral("CREW")).setValue(-1);
    u.post();
    u.first();
    u.next(); // L2
    u.remove();
    // One modified row (E1), one inserted (T4) and one deleted (L2).
    QCOMPARE(u.pendingCount(), 3);

    try {
        u.applyUpdates();
        QFAIL("the constraint was not enforced");
    } catch (const DatabaseError& e) {
        // Either word will do, in any case, so the test does not hang on the exact wording of the
        // server's message.
        QVERIFY2(e.message().contains(QLatin1String("CHECK"), Qt::CaseInsensitive) ||
                     e.message().contains(QLatin1String("constraint"), Qt::CaseInsensitive),
                 qPrintable(e.message()));
    }
    // E1 still has crew 4: its own update was valid, but it was undone together with the refused
    // insert.
    QCOMPARE(unitsInDb(*tdb), QStringList({"1|E1|4", "1|L2|3", "2|M9|2"}));
    QCOMPARE(u.pendingCount(), 3);
    QVERIFY(!tdb->db().inTransaction());

    // The row that was refused is still in the dataset, so it can be found and corrected there.
    // The second apply then writes all three changes, including the two that were never at fault.
    QVERIFY(u.locate(QStringLiteral("UNIT"), QStringLiteral("T4")));
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(1);
    u.post();
    u.applyUpdates();
    u.commitUpdates();
    QCOMPARE(unitsInDb(*tdb), QStringList({"1|E1|6", "1|T4|1", "2|M9|2"}));
    QCOMPARE(u.pendingCount(), 0);
}

// Covers the three kinds of change at once, with the first row both modified and deleted, so
// cancelling has to bring back the row and also its crew of 4.
void DataSetTest::cancelUpdatesReturnsToStateAsRead()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.paramByName(QStringLiteral("ID")).setValue(1);
    u.open();
    const QStringList asRead = test::TestRows::ofDataSet(u);
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(9);
    u.post();
    u.append();
    // MASTER_ID stays empty. That is allowed here because a cached post does not reach the
    // database, where the column is NOT NULL.
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("X"));
    u.post();
    u.first();
    u.remove();
    u.cancelUpdates();
    QCOMPARE(test::TestRows::ofDataSet(u), asRead);
    QVERIFY(!u.updatesPending());
    // Record numbers count from zero; cancelling puts the cursor back on the first row.
    QCOMPARE(u.recNo(), 0);
}

// Both rows are deleted, the first after its crew was changed from 4 to 8. Reverting the deletions
// must give 4 again, and the cancel that follows must neither add the rows a second time nor lose
// them.
void DataSetTest::revertDeletedThenCancelReturnsToStateAsRead()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.paramByName(QStringLiteral("ID")).setValue(1);
    u.open();
    const QStringList asRead = test::TestRows::ofDataSet(u);
    u.first();
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(8);
    u.post();
    u.remove(); // a modified row deleted: comes back with its values as read
    u.remove();
    QCOMPARE(u.recordCount(), 0);
    u.revertDeletedRecords();
    QCOMPARE(test::TestRows::ofDataSet(u), asRead);
    u.cancelUpdates();
    QCOMPARE(test::TestRows::ofDataSet(u), asRead);
    QVERIFY(!u.updatesPending());
}

// Both rows are changed, then only the current one is reverted. L2 goes from 3 to 2 and back to 3,
// while the change to E1 stays as the single pending one.
void DataSetTest::revertRecordUndoesOneRow()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.paramByName(QStringLiteral("ID")).setValue(1);
    u.open();
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(1);
    u.post();
    u.next();
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(2);
    u.post();
    QCOMPARE(u.updateStatus(), UpdateStatus::Modified);
    u.revertRecord();
    QCOMPARE(u.updateStatus(), UpdateStatus::Unmodified);
    QCOMPARE(u.fieldByName(QStringLiteral("CREW")).asInteger(), 3);
    QCOMPARE(u.pendingCount(), 1);
}

void DataSetTest::livePostWritesAtOnceAndFailureStaysInEdit()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    // The update object stays in place and supplies the statements; only the moment of writing
    // changes, from applyUpdates to each post or remove.
    u.setCachedUpdates(false);
    u.paramByName(QStringLiteral("ID")).setValue(2);
    u.open();
    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(7);
    u.post();
    // The list is ordered by master first, so the only unit of master 2 is the last entry.
    QCOMPARE(unitsInDb(*tdb).last(), QStringLiteral("2|M9|7"));

    u.edit();
    u.fieldByName(QStringLiteral("CREW")).setValue(-1);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, u.post());
    // A refused post leaves the dataset in edit with the typed value still in the field, so it can
    // be corrected without typing it again.
    QCOMPARE(u.state(), DataSetState::Edit);
    QCOMPARE(u.fieldByName(QStringLiteral("CREW")).asInteger(), -1);
    // Cancelling goes back to 7, the value of the last successful post, and not to the 2 that was
    // read at open.
    u.cancel();
    QCOMPARE(u.fieldByName(QStringLiteral("CREW")).asInteger(), 7);

    u.remove();
    QCOMPARE(unitsInDb(*tdb).size(), 2);
}

// Moving the master to ID 2 reopens the detail with that key, which leaves only M9. Closing the
// master closes the detail too, so it cannot show rows of a master that is no longer there.
void DataSetTest::detailFollowsMaster()
{
    Query master(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, NAME FROM MASTER ORDER BY ID"));
    DataSource source(&master);
    Editable units = unitQuery(&source);
    master.open();
    QCOMPARE(units.query->recordCount(), 2);
    master.next();
    QCOMPARE(units.query->recordCount(), 1);
    QCOMPARE(units.query->fieldByName(QStringLiteral("UNIT")).asString(), QStringLiteral("M9"));
    master.close();
    QVERIFY(!units.query->isOpen());
}

void DataSetTest::lookupAndCalculatedFields()
{
    Query codes(QStringLiteral("FIRE"), QStringLiteral("SELECT CODE, DESCRIPTION FROM CODES"));
    codes.open();
    ClientDataSet incidents;
    incidents.addField(QStringLiteral("TYPE"), FieldType::VarChar, 4);
    incidents.addField(QStringLiteral("CREW"), FieldType::Integer);
    incidents.addLookupField(QStringLiteral("TYPEDESC"), QStringLiteral("TYPE"), &codes,
                             QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"));
    incidents.addCalculatedField(QStringLiteral("CREWTEXT"), FieldType::VarChar);
    int calculations = 0;
    int bonus = 0;
    // Captures by reference, so a later change of bonus shows in the next calculation. The dataset
    // passed in is the one being calculated, and its current row supplies CREW.
    incidents.onCalcFields = [&](DataSet& ds) {
        ++calculations;
        ds.fieldByName(QStringLiteral("CREWTEXT"))
            .setValue(QStringLiteral("%1 aboard")
                          .arg(ds.fieldByName(QStringLiteral("CREW")).asInteger() + bonus));
    };
    // All fields, including the lookup and calculated ones, are defined before the dataset is
    // created from them.
    incidents.createDataSet();
    // The first two types exist in the code table, and 999 does not, which gives the lookup a row
    // without a match.
    for (const auto& [type, crew] :
         {std::pair{"111", 3}, std::pair{"322", 5}, std::pair{"999", 1}}) {
        incidents.append();
        incidents.fieldByName(QStringLiteral("TYPE")).setValue(QString::fromLatin1(type));
        incidents.fieldByName(QStringLiteral("CREW")).setValue(crew);
        incidents.post();
    }
    incidents.first();
    QCOMPARE(incidents.fieldByName(QStringLiteral("TYPEDESC")).asString(),
             QStringLiteral("Building fire"));
    QCOMPARE(incidents.fieldByName(QStringLiteral("CREWTEXT")).asString(),
             QStringLiteral("3 aboard"));
    bonus = 10;
    // Only an increase is required, since the number of calculations per move is not part of the
    // contract. The new text, 5 plus a bonus of 10, proves that the move itself ran the handler.
    const int before = calculations;
    incidents.next();
    QVERIFY(calculations > before);
    QCOMPARE(incidents.fieldByName(QStringLiteral("TYPEDESC")).asString(),
             QStringLiteral("Vehicle accident with injuries"));
    QCOMPARE(incidents.fieldByName(QStringLiteral("CREWTEXT")).asString(),
             QStringLiteral("15 aboard"));
    incidents.next();
    // A lookup without a match gives null and not an error. The field is derived from TYPE, so
    // setting it directly is refused.
    QVERIFY(incidents.fieldByName(QStringLiteral("TYPEDESC")).isNull());
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError,
        incidents.fieldByName(QStringLiteral("TYPEDESC")).setValue(QStringLiteral("x")));
}

void DataSetTest::cursorMovementAndStates()
{
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT UNIT FROM UNIT ORDER BY UNIT"));
    QCOMPARE(q.state(), DataSetState::Inactive);
    q.open();
    QCOMPARE(q.state(), DataSetState::Browse);
    QVERIFY(q.bof() && !q.eof());
    QStringList seen;
    // The loop ends when next is called on the last row: eof becomes true while the cursor stays
    // on that row, so the record number afterwards is 2 with three rows. The lower-case field name
    // shows that names are matched without regard to case.
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldByName(QStringLiteral("unit")).asString();
    QCOMPARE(seen, QStringList({"E1", "L2", "M9"}));
    QCOMPARE(q.recNo(), 2);
    // Two steps back go from record 2 to record 0, yet bof is still false. It becomes true only
    // when a further step back is tried from the first row, although directly after open it is
    // true at once.
    q.prior();
    q.prior();
    QVERIFY(!q.bof());
    q.prior();
    QVERIFY(q.bof());
    QCOMPARE(q.recNo(), 0);
    // Without an update object and without cached updates the query is read-only.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.edit());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName(QStringLiteral("NOPE")));
}

// An insert and a delete of the same row cancel out: the database never had the row, so there is
// nothing to delete there. Applying with nothing pending is allowed and changes nothing.
void DataSetTest::insertedThenDeletedRowWritesNothing()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.paramByName(QStringLiteral("ID")).setValue(2);
    u.open();
    u.append();
    u.fieldByName(QStringLiteral("MASTER_ID")).setValue(2);
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("Z1"));
    u.post();
    u.remove();
    QVERIFY(!u.updatesPending());
    u.append();
    u.cancel(); // an insert cancelled leaves nothing behind
    QCOMPARE(u.recordCount(), 1);
    u.applyUpdates();
    QCOMPARE(unitsInDb(*tdb).size(), 3);
}

void DataSetTest::requiredFieldRefusesPost()
{
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.paramByName(QStringLiteral("ID")).setValue(2);
    u.open();
    // The check is switched on for this field alone. MASTER_ID is empty as well, but it is not
    // marked required, so the message names only the unit, and by its display label instead of its
    // column name.
    u.fieldByName(QStringLiteral("UNIT")).required = true;
    u.fieldByName(QStringLiteral("UNIT")).displayLabel = QStringLiteral("Unit");
    u.append();
    try {
        u.post();
        QFAIL("a required field was left empty");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("Field 'Unit' must have a value"));
    }
    // The refused post keeps the new row in insert, so the missing value can still be filled in.
    QCOMPARE(u.state(), DataSetState::Insert);
}

void DataSetTest::readOnlyQueryRefusesEdit()
{
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT ID FROM MASTER"));
    q.setObjectName(QStringLiteral("tqMaster"));
    q.open();
    try {
        q.edit();
        QFAIL("edited a read-only query");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("tqMaster: Cannot modify a read-only dataset"));
    }
    // It has no database name, so open must fail for want of a connection; the statement itself is
    // valid in Firebird, where RDB$DATABASE always has one row.
    Query unnamed;
    unnamed.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, unnamed.open());
}

void DataSetTest::storedProcedureHandsOutKeys()
{
    // The generator is fresh and steps by 1, so the first key is 1; the step of 5 below then gives
    // 6. The spellings "Fire" and "get_thingid" check that database and procedure names are
    // matched without regard to case.
    QCOMPARE(StoredProc::nextId(QStringLiteral("Fire"), QStringLiteral("GET_THINGID")), 1);
    StoredProc proc(QStringLiteral("FIRE"), QStringLiteral("get_thingid"));
    proc.paramByName(QStringLiteral("STEP")).setValue(5);
    proc.execProc();
    QCOMPARE(proc.paramByName(QStringLiteral("ID")).asInteger(), 6);
    StoredProc missing(QStringLiteral("FIRE"), QStringLiteral("GET_NOTHINGID"));
    // Constructing a procedure object with an unknown name is not an error; the failure comes when
    // it is executed.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, missing.execProc());
}

void DataSetTest::clientDataSetAppliesChangeLogThroughHandler()
{
    Query source(QStringLiteral("FIRE"),
                 QStringLiteral("SELECT CODE, DESCRIPTION FROM CODES ORDER BY CODE"));
    source.open();
    ClientDataSet cds;
    // Loaded rows are the starting state and are not logged as inserts, so the handler later sees
    // only the three changes made here.
    cds.loadFrom(source);
    QCOMPARE(cds.recordCount(), 2);
    cds.first();
    cds.edit();
    cds.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("112"));
    cds.post();
    cds.append();
    cds.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("700"));
    cds.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("False alarm"));
    cds.post();
    // The cursor is on the appended 700; going to the first row and one further reaches 322, the
    // row to delete.
    cds.first();
    cds.next();
    cds.remove();

    QStringList log;
    // Called once per logged change with the fields standing on that change. The old and new
    // values and the assigned flag let a handler tell a column that was set from one left alone:
    // in the first entry CODE goes from 111 to 112 and DESCRIPTION is not assigned.
    cds.onApplyRecord = [&](ClientDataSet& delta, UpdateKind kind) {
        const Field& code = delta.fieldByName(QStringLiteral("CODE"));
        const Field& desc = delta.fieldByName(QStringLiteral("DESCRIPTION"));
        log << QStringLiteral("%1 old=%2 new=%3 assigned=%4 desc-assigned=%5")
                   .arg(int(kind))
                   .arg(code.oldValue().toString(), code.newValue().toString())
                   .arg(code.newValueAssigned())
                   .arg(desc.newValueAssigned());
    };
    // Returns the number of changes that failed, so zero means that all were taken, and the change
    // log is then empty.
    QCOMPARE(cds.applyChanges(), 0);
    QCOMPARE(log, QStringList({"0 old=111 new=112 assigned=1 desc-assigned=0",
                               "1 old= new=700 assigned=1 desc-assigned=1",
                               "2 old=322 new= assigned=0 desc-assigned=0"}));
    QCOMPARE(cds.changeCount(), 0);
}

void DataSetTest::clientDataSetReconcileDecidesFailedChange_data()
{
    // The action travels as an int and is cast back in the handler. The other columns are the
    // result of applyChanges, the changes still logged and the rows left in the dataset.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("pendingAfter");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("skip keeps the change") << int(ReconcileAction::Skip) << 1 << 1 << 2;
    // Dropping the change also drops the inserted row, so only A remains and nothing counts as an
    // error.
    QTest::newRow("cancel drops the change") << int(ReconcileAction::Cancel) << 0 << 0 << 1;
    QTest::newRow("abort stops") << int(ReconcileAction::Abort) << 1 << 1 << 2;
    // A retry calls the apply handler again, and that second call succeeds, so the change ends as
    // a normal one with both rows kept.
    QTest::newRow("correct retries") << int(ReconcileAction::Correct) << 0 << 0 << 2;
}

void DataSetTest::clientDataSetReconcileDecidesFailedChange()
{
    QFETCH(int, action);
    QFETCH(int, errors);
    QFETCH(int, pendingAfter);
    QFETCH(int, rowsAfter);
    ClientDataSet cds;
    cds.addField(QStringLiteral("CODE"), FieldType::VarChar, 4);
    cds.createDataSet();
    cds.append();
    cds.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("A"));
    cds.post();
    // Makes A part of the starting state, so B is the only logged change and the counts in the
    // data table refer to it alone.
    cds.commitUpdates();
    cds.append();
    cds.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("B"));
    cds.post();
    int attempts = 0;
    cds.onApplyRecord = [&](ClientDataSet&, UpdateKind) {
        // Fails the first attempt only. With an unconditional throw the row that retries could
        // never succeed.
        if (attempts++ == 0)
            throw DatabaseError(QStringLiteral("duplicate"));
    };
    QString seenError;
    cds.onReconcileError = [&](ClientDataSet&, UpdateKind, const QString& error) {
        seenError = error;
        return ReconcileAction(action);
    };
    QCOMPARE(cds.applyChanges(), errors);
    QCOMPARE(seenError, QStringLiteral("duplicate"));
    QCOMPARE(cds.changeCount(), pendingAfter);
    QCOMPARE(cds.recordCount(), rowsAfter);
}

void DataSetTest::writeThatMatchesNoRowFails_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("remove");
    QTest::newRow("cached modify") << true << false;
    QTest::newRow("cached delete") << true << true;
    QTest::newRow("live modify") << false << false;
    QTest::newRow("live delete") << false << true;
}

// The row is deleted in the database after the dataset has read it, so the statement runs without
// a database error but changes no row. That must be reported as a lost record in cached and in
// live mode.
void DataSetTest::writeThatMatchesNoRowFails()
{
    QFETCH(bool, cached);
    QFETCH(bool, remove);
    // Key-only statements written by hand: the count of rows changed still tells.
    Editable units = unitQuery(nullptr);
    Query& u = *units.query;
    u.setCachedUpdates(cached);
    u.paramByName(QStringLiteral("ID")).setValue(1);
    u.open();
    // Runs after open, so E1 is gone from the table while the dataset still stands on it.
    tdb->exec(QStringLiteral("DELETE FROM UNIT WHERE UNIT = 'E1'"));
    const QString lost =
        QStringLiteral("tqUnits: The record was changed or deleted by another user.");
    try {
        if (remove) {
            u.remove();
        } else {
            u.edit();
            u.fieldByName(QStringLiteral("CREW")).setValue(9);
            u.post();
        }
        // In live mode the exception has already come from remove or post; in cached mode those
        // only record the change, and it comes from here.
        if (cached)
            u.applyUpdates();
        QFAIL("a write that matched no row succeeded");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), lost);
    }
    // A cached change stays pending after the failure, while a live one is never logged. Only the
    // cached delete has already left the dataset, so it shows one row and the other cases two.
    // Only the live modify fails inside post, and so stays in edit.
    QCOMPARE(u.pendingCount(), cached ? 1 : 0);
    QCOMPARE(u.recordCount(), cached && remove ? 1 : 2);
    QCOMPARE(u.state(), !cached && !remove ? DataSetState::Edit : DataSetState::Browse);
    QCOMPARE(unitsInDb(*tdb), QStringList({"1|L2|3", "2|M9|2"}));
}

void DataSetTest::forTableWritesStatementsFromColumnLists()
{
    UpdateSql update;
    // The arguments are table, key columns and written columns. UNIT is in both lists but appears
    // once in the statements, and the non-key CREW is compared with IS NOT DISTINCT FROM, which
    // treats two nulls as equal.
    update.describe({QStringLiteral("UNIT"),
                     {QStringLiteral("MASTER_ID"), QStringLiteral("UNIT")},
                     {QStringLiteral("UNIT"), QStringLiteral("CREW")}});
    // A key left out of the columns is written too.
    QCOMPARE(update.insertSql, QStringLiteral("INSERT INTO UNIT (MASTER_ID, UNIT, CREW) "
                                              "VALUES (:MASTER_ID, :UNIT, :CREW)"));
    QCOMPARE(update.modifySql,
             QStringLiteral("UPDATE UNIT SET MASTER_ID = :MASTER_ID, UNIT = :UNIT, CREW = :CREW "
                            "WHERE MASTER_ID = :OLD_MASTER_ID AND UNIT = :OLD_UNIT "
                            "AND CREW IS NOT DISTINCT FROM :OLD_CREW"));
    QCOMPARE(update.deleteSql,
             QStringLiteral("DELETE FROM UNIT WHERE MASTER_ID = :OLD_MASTER_ID AND "
                            "UNIT = :OLD_UNIT AND CREW IS NOT DISTINCT FROM :OLD_CREW"));
    // A delete or a rewrite takes the whole row: each also compares the columns another
    // window keeps, which a modify leaves as they stand; a column the database derives is
    // compared by neither.
    UpdateSql kept;
    // MAKE appears in the conditions of both statements but not in the SET list, and STAMPED in
    // neither. The test table has neither column, so these statements are compared as text and
    // never run.
    kept.describe({QStringLiteral("UNIT"),
                   {QStringLiteral("MASTER_ID"), QStringLiteral("UNIT")},
                   {QStringLiteral("CREW")},
                   QString(),
                   {QStringLiteral("MAKE")},
                   {QStringLiteral("STAMPED")}});
    QCOMPARE(kept.deleteSql,
             QStringLiteral("DELETE FROM UNIT WHERE MASTER_ID = :OLD_MASTER_ID AND "
                            "UNIT = :OLD_UNIT AND CREW IS NOT DISTINCT FROM :OLD_CREW AND "
                            "MAKE IS NOT DISTINCT FROM :OLD_MAKE"));
    QCOMPARE(kept.modifySql,
             QStringLiteral("UPDATE UNIT SET MASTER_ID = :MASTER_ID, UNIT = :UNIT, CREW = :CREW "
                            "WHERE MASTER_ID = :OLD_MASTER_ID AND UNIT = :OLD_UNIT AND CREW IS "
                            "NOT DISTINCT FROM :OLD_CREW AND MAKE IS NOT DISTINCT FROM :OLD_MAKE"));

    // They write: insert, a changed key, a null compared, delete.
    Query u(QStringLiteral("FIRE"),
            QStringLiteral("SELECT MASTER_ID, UNIT, CREW FROM UNIT ORDER BY MASTER_ID, UNIT"));
    u.setUpdateObject(&update);
    u.setCachedUpdates(true);
    u.open();
    u.edit();
    // The first row is E1 of master 1. Clearing stores a null, which the second round below needs
    // in order to compare an old null.
    u.fieldByName(QStringLiteral("CREW")).clear();
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("E5"));
    u.post();
    u.append();
    u.fieldByName(QStringLiteral("MASTER_ID")).setValue(2);
    u.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("T1"));
    u.post();
    u.applyUpdates();
    // Makes the written values the new old values. The next update of this row then looks for E5
    // with a null crew; looking for E1 would match no row and fail.
    u.commitUpdates();
    QCOMPARE(unitsInDb(*tdb), QStringList({"1|E5|null", "1|L2|3", "2|M9|2", "2|T1|null"}));
    QVERIFY(u.locate(QStringLiteral("UNIT"), QStringLiteral("E5")));
    u.edit();
    // The old crew is null here and in T1 below. A plain equals sign is never true for null, so
    // both writes would find no row without the null-aware comparison.
    u.fieldByName(QStringLiteral("CREW")).setValue(1);
    u.post();
    QVERIFY(u.locate(QStringLiteral("UNIT"), QStringLiteral("T1")));
    u.remove();
    u.applyUpdates();
    QCOMPARE(unitsInDb(*tdb), QStringList({"1|E5|1", "1|L2|3", "2|M9|2"}));
}

// All cases reuse a key that another row must first give up, so the wrong order breaks the primary
// key.
void DataSetTest::pendingChangesApplyInOrderOfEachRowsLastChange_data()
{
    // Steps: "from>to" moves a key, "id:text" renames; each on the row holding the id.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("2 -> 20, then 1 -> 2")
        << QStringList{"2>20", "1>2"} << QStringList{"2|First", "20|Second"};
    // Row 1 is touched first but takes key 2 only in its last step. Ordered by first change, its
    // single update would write key 2 while the second row still holds it; ordered by last change,
    // the second row has moved to 20 by then.
    QTest::newRow("1 renamed first, then 2 -> 20, then 1 -> 2")
        << QStringList{"1:Renamed", "2>20", "1>2"} << QStringList{"2|Renamed", "20|Second"};
    // The mirror case: row 2 was renamed first but may take key 1 only after row 1 has moved to 3.
    QTest::newRow("2 renamed first, then 1 -> 3, then 2 -> 1")
        << QStringList{"2:Renamed", "1>3", "2>1"} << QStringList{"1|Renamed", "3|First"};
}

void DataSetTest::pendingChangesApplyInOrderOfEachRowsLastChange()
{
    QFETCH(QStringList, steps);
    Query master(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, NAME FROM MASTER ORDER BY ID"));
    UpdateSql update;
    update.describe({QStringLiteral("MASTER"),
                     {QStringLiteral("ID")},
                     {QStringLiteral("ID"), QStringLiteral("NAME")}});
    master.setUpdateObject(&update);
    master.setCachedUpdates(true);
    master.open();
    for (const QString& step : steps) {
        const bool move = step.contains(QLatin1Char('>'));
        const QStringList parts = step.split(move ? QLatin1Char('>') : QLatin1Char(':'));
        // Finds the row by the key it has now in the dataset, with the earlier steps already
        // posted, and not by its key in the database.
        QVERIFY(master.locate(QStringLiteral("ID"), parts.at(0).toInt()));
        master.edit();
        if (move)
            master.fieldByName(QStringLiteral("ID")).setValue(parts.at(1).toInt());
        else
            master.fieldByName(QStringLiteral("NAME")).setValue(parts.at(1));
        master.post();
    }
    master.applyUpdates();
    // QTEST compares with the "stored" column of the current data row, so that column needs no
    // QFETCH.
    QTEST(rows(*tdb, QStringLiteral("SELECT ID, NAME FROM MASTER ORDER BY ID")), "stored");
}

void DataSetTest::newSqlWithOtherColumnsOpensWithThem()
{
    Query q;
    q.setDatabaseName(QStringLiteral("FIRE"));
    // Defined before any open, this field belongs to the query for good. The NAME field further
    // down is made by open and lasts only as long as the statement that returns it.
    q.addField(QStringLiteral("ID"), FieldType::Integer).displayLabel = QStringLiteral("Number");
    q.setSql(QStringLiteral("SELECT ID, NAME FROM MASTER ORDER BY ID"));
    q.open();
    q.fieldByName(QStringLiteral("NAME")).displayLabel = QStringLiteral("Name");

    // Set while the query is open; the open that follows must run the new statement and not keep
    // the old rows or columns.
    q.setSql(QStringLiteral("SELECT UPPER(NAME) AS SHOUT, ID FROM MASTER ORDER BY ID"));
    q.open();
    QCOMPARE(q.fieldCount(), 2);
    // Fields follow the order of the select list: SHOUT comes first although ID was defined
    // earlier.
    QCOMPARE(q.field(0).fieldName(), QStringLiteral("SHOUT"));
    QCOMPARE(q.fieldByName(QStringLiteral("SHOUT")).asString(), QStringLiteral("FIRST"));
    // findField gives null for an unknown name, whereas fieldByName throws.
    QVERIFY(!q.findField(QStringLiteral("NAME")));
    // A field defined before open is kept, with what was set on it.
    QCOMPARE(q.fieldByName(QStringLiteral("ID")).label(), QStringLiteral("Number"));

    // Columns of a defined field are still required.
    q.setSql(QStringLiteral("SELECT NAME FROM MASTER"));
    // The statement is valid SQL but lacks the defined ID column, so open refuses it. The next
    // statement has the column again and opens, so a failed open does not spoil the query.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    q.setSql(QStringLiteral("SELECT ID, NAME FROM MASTER ORDER BY ID"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("First"));
}

void DataSetTest::connectionInAnEarlierOnesPlacePreparesAnew()
{
    // A query, its update statements and a stored procedure keep their prepared statements
    // with the connection's address and generation; a connection made where an earlier one
    // lived is still another connection.
    const QString name = QStringLiteral("AGAIN");
    Query q(name, QStringLiteral("SELECT ID, NAME FROM MASTER WHERE ID = :ID"));
    UpdateSql update;
    update.modifySql = QStringLiteral("UPDATE MASTER SET NAME = :NAME WHERE ID = :OLD_ID");
    q.setUpdateObject(&update);
    StoredProc proc(name, QStringLiteral("GET_THINGID"));
    // Uses all three holders of prepared statements in one pass: the select, the update behind a
    // live post, and the procedure. Returns the generated number, which shows that the procedure
    // really ran on the current connection.
    const auto renameAndNumber = [&](const QString& to) {
        q.paramByName(QStringLiteral("ID")).setValue(1);
        q.open();
        q.edit();
        q.fieldByName(QStringLiteral("NAME")).setValue(to);
        q.post();
        q.close();
        proc.paramByName(QStringLiteral("STEP")).setValue(1);
        proc.execProc();
        return proc.paramByName(QStringLiteral("ID")).asInteger();
    };

    // Kept for comparing addresses only; the object it points to is destroyed before the
    // comparison, so it must not be dereferenced. The generation is copied out for the same
    // reason.
    const Database* earlier = nullptr;
    int earlierGeneration = 0;
    {
        // The inner block ends this connection before the second is built in the same storage,
        // while the query and the procedure outlive both.
        DatabaseInPlace first(name, tdb->db().params());
        earlier = first.get();
        earlierGeneration = first.get()->generation();
        QCOMPARE(renameAndNumber(QStringLiteral("Renamed once")), 1);
    }
    DatabaseInPlace second(name, tdb->db().params());
    // The precondition of the whole test: with different addresses the reuse of stale statements
    // could not show up here.
    QCOMPARE(second.get(), earlier);
    // The generator lives in the database and not in the connection, so the count goes on from 1
    // to 2.
    QCOMPARE(renameAndNumber(QStringLiteral("Renamed twice")), 2);
    QVERIFY(second.get()->generation() != earlierGeneration);
    QCOMPARE(rows(*tdb, QStringLiteral("SELECT NAME FROM MASTER WHERE ID = 1")),
             QStringList{QStringLiteral("Renamed twice")});
}

void DataSetTest::aReadOutsideATransactionIsReadOnly_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<int>("readOnly");
    // A read of its own used to commit a read-write transaction, which waits for the disk.
    QTest::newRow("a read of its own") << false << 1;
    QTest::newRow("inside the caller's transaction") << true << 0;
}

void DataSetTest::aReadOutsideATransactionIsReadOnly()
{
    QFETCH(bool, inTransaction);
    QFETCH(int, readOnly);
    // Asks Firebird's monitoring table about the transaction that runs this very statement;
    // MON$READ_ONLY is 1 for a read-only transaction and 0 otherwise.
    Query mine(QStringLiteral("FIRE"),
               QStringLiteral("SELECT MON$READ_ONLY FROM MON$TRANSACTIONS "
                              "WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
    // Starts a transaction only when the data row asks for one. Declared outside the if, it is
    // still open while the query reads; inside, it would end before open.
    std::optional<Transaction> transaction;
    if (inTransaction)
        transaction.emplace(tdb->db());
    mine.open();
    QCOMPARE(mine.recordCount(), 1);
    QCOMPARE(mine.field(0).asInteger(), readOnly);
}

FIRE_TEST_GUILESS_MAIN(DataSetTest)
#include "tst_dataset.moc"
