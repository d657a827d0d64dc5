// The dataset helpers the windows save and delete through, and the text and date helpers.
#include "core/util/DataHelpers.h"
#include "core/util/TextHelpers.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/ScriptRunner.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

using namespace fire;

namespace {

// WRITES records every row the server writes, so a test can tell a change written twice.
const char* schema = R"(
CREATE TABLE UNIT (ID INTEGER NOT NULL PRIMARY KEY, UNIT VARCHAR(10) NOT NULL,
                   CREW INTEGER CHECK (CREW <> -1));
CREATE TABLE WRITES (ID INTEGER, ACTION CHAR(1));
INSERT INTO UNIT VALUES (1, 'E1', 4);
INSERT INTO UNIT VALUES (2, 'L2', 3);
INSERT INTO UNIT VALUES (3, 'M9', 2);
COMMIT;
SET TERM ^ ;
CREATE TRIGGER UNIT_WRITES FOR UNIT AFTER INSERT OR UPDATE OR DELETE AS
BEGIN
  INSERT INTO WRITES VALUES (COALESCE(NEW.ID, OLD.ID),
                             CASE WHEN INSERTING THEN 'I' WHEN UPDATING THEN 'U' ELSE 'D' END);
END^
SET TERM ; ^
)";

// The three rows the schema inserts, as units() reads them back: a bar between columns and a comma
// between rows. A test compares with it to show that the table was left unchanged.
const QString seeded = QStringLiteral("1|E1|4,2|L2|3,3|M9|2");

// A units query, editable unless readOnly, named as the windows name their datasets.
struct Units {
    Query query;
    UpdateSql update;
    // Declared after query because it points at it. The helpers that take a DataSource reach the
    // query through this member.
    DataSource source{&query};

    // The where text goes straight into the SELECT, so "ID < 0" gives a query that opens but holds
    // no rows. The ORDER BY keeps E1 first, and the tests rely on that when they edit the first
    // row without a locate.
    explicit Units(bool cached, bool readOnly = false,
                   const QString& where = QStringLiteral("ID > 0"))
        : query(QStringLiteral("FIRE"),
                QStringLiteral("SELECT ID, UNIT, CREW FROM UNIT WHERE %1 ORDER BY ID").arg(where))
    {
        query.setObjectName(QStringLiteral("tqUnits"));
        update.insertSql =
            QStringLiteral("INSERT INTO UNIT (ID, UNIT, CREW) VALUES (:ID, :UNIT, :CREW)");
        // OLD_ID is the key as it was read and ID the key as it is now, so a row whose ID was
        // edited can still be found.
        update.modifySql = QStringLiteral(
            "UPDATE UNIT SET ID = :ID, UNIT = :UNIT, CREW = :CREW WHERE ID = :OLD_ID");
        update.deleteSql = QStringLiteral("DELETE FROM UNIT WHERE ID = :OLD_ID");
        // Without an update object the query refuses changes with "Cannot modify a read-only
        // dataset", which the failure rows of the tests expect.
        if (!readOnly)
            query.setUpdateObject(&update);
        // With cached updates a post only adds to the pending changes, and the server sees them on
        // apply. Without them each post or delete reaches the server at once.
        query.setCachedUpdates(cached);
    }

    void set(const char* field, const QVariant& value)
    {
        query.fieldByName(QLatin1String(field)).setValue(value);
    }
    // Posts as well as appends. On a cached query the CHECK constraint is therefore not met until
    // the apply, so a crew of -1 can be posted here and refused later.
    void appendUnit(int id, const QString& unit, int crew)
    {
        query.append();
        set("ID", id);
        set("UNIT", unit);
        set("CREW", crew);
        query.post();
    }
};

// An empty table gives an empty string, so a test can compare with "" or QString() to show that no
// row is left.
QString join(test::TestDatabase& tdb, const QString& sql)
{
    return test::rowsAsText(tdb.db(), sql).join(QLatin1Char(','));
}

// Returns an empty string when the work finishes without a DatabaseError, so comparing with an
// empty error also proves that nothing was raised. Exceptions of other types are not caught here.
QString errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

// Stands in for the desktop: records the addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, "open", so it has to stay a slot that takes one
    // QUrl.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// Tests that need tables call database() for a fresh one, put a Units over it, call a helper, and
// then read the table back with units() and the trigger's log with writes(). Reading through
// separate SQL shows what reached the server, not what the dataset believes. The text and date
// tests use no database.
class DataHelpersTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a check failed. The
    // datasets are locals of the test, so they are gone before the database is.
    void cleanup() { tdb.reset(); }

    void postIfEditing_data();
    void postIfEditing();
    void failingPostNamesTheDataset();
    void applyWritesAndForgetsPendingChanges();
    void applyIgnoresWhatIsNotAPendingQuery();
    void failedApplyKeepsEveryChangePendingAndRetryWritesOnce();
    void applyJoinsTheCallersTransaction();
    void postAndApplySavesAnOpenEdit();
    void deleteCurrent_data();
    void deleteCurrent();
    void appendRecord_data();
    void appendRecord();
    void deleteAll_data();
    void deleteAll();
    void openAndCloseAllDataSets();
    void setDataSetsDatabaseName();
    void queryParamsFromDeltaApplyClientChanges();
    void queryParamsFromDeltaAfterEveryRowIsDeleted();

    void dayName_data();
    void dayName();
    void formatPersonName_data();
    void formatPersonName();
    void daysBetween_data();
    void daysBetween();
    void openUrl_data();
    void openUrl();
    void fileNothingOpensSaysSo();

private:
    test::TestDatabase& database();
    QString units()
    {
        return join(*tdb, QStringLiteral("SELECT ID, UNIT, CREW FROM UNIT ORDER BY ID"));
    }
    // Sorted by action and then ID, so the text shows which writes happened and how often, but not
    // their order. A change written twice appears twice.
    QString writes()
    {
        return join(*tdb, QStringLiteral("SELECT ACTION, ID FROM WRITES ORDER BY ACTION, ID"));
    }

    std::unique_ptr<test::TestDatabase> tdb;
};

// The queries find their database by the name FIRE and not through this reference, so call this
// before opening one. The reference stays good until cleanup() resets tdb.
test::TestDatabase& DataHelpersTest::database()
{
    tdb = std::make_unique<test::TestDatabase>();
    ScriptRunner(tdb->db()).runText(QString::fromUtf8(schema), QStringLiteral("schema"));
    return *tdb;
}

void DataHelpersTest::postIfEditing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("posted");
    QTest::newRow("closed") << "closed" << false;
    QTest::newRow("browsing") << "browse" << false;
    QTest::newRow("editing") << "edit" << true;
    QTest::newRow("inserting") << "insert" << true;
}

void DataHelpersTest::postIfEditing()
{
    QFETCH(QString, state);
    QFETCH(bool, posted);
    database();
    // Cached, so a successful post shows up as one pending change and the table is not involved.
    Units u(true);
    int posts = 0;
    u.query.afterPost = [&](DataSet&) { ++posts; };
    if (state != QLatin1String("closed"))
        u.query.open();
    if (state == QLatin1String("edit")) {
        u.query.edit();
        u.set("CREW", 9);
    } else if (state == QLatin1String("insert")) {
        u.query.append();
        u.set("ID", 4);
        u.set("UNIT", QStringLiteral("R4"));
    }

    // The helper answers true just when it posted. A closed or browsing dataset gives false, with
    // no post event and nothing pending.
    QCOMPARE(PostIfEditing(&u.source), posted);
    QCOMPARE(posts, posted ? 1 : 0);
    QCOMPARE(u.query.pendingCount(), posted ? 1 : 0);
    QVERIFY(!u.query.isEditing());
}

void DataHelpersTest::failingPostNamesTheDataset()
{
    database();
    // Not cached, so the post itself goes to the server and meets the constraint.
    Units u(false);
    u.query.open();
    u.query.edit();
    u.set("CREW", -1); // the CHECK constraint refuses it
    // The dataset, and the database's reason after it.
    const QString error = errorOf([&] { PostIfEditing(&u.source); });
    QVERIFY2(error.startsWith(QStringLiteral("Failed to Post tqUnits\n")) &&
                 error.contains(QStringLiteral("CHECK")),
             qPrintable(error));
    // The failed post leaves the edit open, so the value can be corrected and posted again.
    QCOMPARE(u.query.state(), DataSetState::Edit);
    QCOMPARE(units(), seeded);
}

void DataHelpersTest::applyWritesAndForgetsPendingChanges()
{
    database();
    Units u(true);
    u.query.open();
    u.query.edit();
    u.set("CREW", 6); // unit 1
    u.query.post();
    u.appendUnit(4, QStringLiteral("R4"), 1);
    // The append left row 4 current, so the cursor has to be moved before the delete.
    QVERIFY(u.query.locate(QStringLiteral("ID"), 3));
    u.query.remove();

    QVERIFY(ApplyIfQueryPending(&u.source));
    QCOMPARE(units(), QStringLiteral("1|E1|6,2|L2|3,4|R4|1"));
    QVERIFY(!u.query.updatesPending());
    QVERIFY(!tdb->db().inTransaction());
    // Nothing is pending now, so the second call answers false. The log read after it shows one
    // write per change, which proves that this call wrote nothing.
    QVERIFY(!ApplyIfQueryPending(&u.source));
    QCOMPARE(writes(), QStringLiteral("D|3,I|4,U|1"));
}

void DataHelpersTest::applyIgnoresWhatIsNotAPendingQuery()
{
    database();
    // Four sources that must give false without an error: none at all, one with no dataset, one
    // with a closed query, and one whose dataset is not a Query.
    QVERIFY(!ApplyIfQueryPending(nullptr));
    DataSource empty;
    QVERIFY(!ApplyIfQueryPending(&empty));

    Units closed(true);
    QVERIFY(!ApplyIfQueryPending(&closed.source));

    ClientDataSet cds;
    cds.addField(QStringLiteral("ID"), FieldType::Integer);
    cds.createDataSet();
    cds.append();
    cds.fieldByName(QStringLiteral("ID")).setValue(1);
    cds.post();
    DataSource cdsSource(&cds);
    QVERIFY(!ApplyIfQueryPending(&cdsSource));
    // The client dataset still counts its one change, so the helper neither applied nor dropped
    // it.
    QCOMPARE(cds.changeCount(), 1);
}

// Mended fault: a save that failed half-way must leave the table as it was and every
// change pending, so that the corrected save writes each change exactly once.
void DataHelpersTest::failedApplyKeepsEveryChangePendingAndRetryWritesOnce()
{
    database();
    Units u(true);
    u.query.open();
    u.query.edit();
    u.set("CREW", 6); // unit 1, applied first and must not stay written
    u.query.post();
    u.appendUnit(4, QStringLiteral("R4"), -1); // refused by the CHECK constraint
    QVERIFY(u.query.locate(QStringLiteral("ID"), 3));
    u.query.remove();
    // One change to row 1, one new row 4 and one delete of row 3. The second of them is the one
    // the server refuses.
    QCOMPARE(u.query.pendingCount(), 3);

    const QString error = errorOf([&] { ApplyIfQueryPending(&u.source); });
    QVERIFY2(error.contains(QLatin1String("CHECK"), Qt::CaseInsensitive), qPrintable(error));
    // The update of row 1 had been sent before the insert failed, so only a rollback gives back
    // the seeded rows. The trigger writes its log in the same transaction, so the log is empty
    // again too.
    QCOMPARE(units(), seeded);
    QCOMPARE(writes(), QString());
    QCOMPARE(u.query.pendingCount(), 3);
    QVERIFY(!tdb->db().inTransaction());

    QVERIFY(u.query.locate(QStringLiteral("ID"), 4));
    u.query.edit();
    u.set("CREW", 1);
    u.query.post();
    QVERIFY(ApplyIfQueryPending(&u.source));
    QCOMPARE(units(), QStringLiteral("1|E1|6,2|L2|3,4|R4|1"));
    // Three changes and three writes, with nothing left over from the failed attempt.
    QCOMPARE(writes(), QStringLiteral("D|3,I|4,U|1"));
    QCOMPARE(u.query.pendingCount(), 0);
}

void DataHelpersTest::applyJoinsTheCallersTransaction()
{
    Database& db = database().db();
    Units u(true);
    u.query.open();
    u.query.edit();
    u.set("CREW", 6);
    u.query.post();
    {
        // The caller owns this transaction. The helper has to write inside it and leave it open,
        // so that the caller can still undo the writes together with its own.
        Transaction t(db);
        QVERIFY(ApplyIfQueryPending(&u.source));
        QVERIFY(db.inTransaction());
        t.rollback();
    }
    QCOMPARE(units(), seeded);
    // The caller's rollback undid the writes, so the change must still be pending.
    QCOMPARE(u.query.pendingCount(), 1);
    {
        Transaction t(db);
        QVERIFY(ApplyIfQueryPending(&u.source));
        QCOMPARE(u.query.pendingCount(), 1); // not forgotten before the caller commits
        t.commit();
    }
    // No call is made on the query after the commit. The commit itself makes it forget the change,
    // just as the rollback above made it keep it.
    QCOMPARE(u.query.pendingCount(), 0);
    QCOMPARE(units(), QStringLiteral("1|E1|6,2|L2|3,3|M9|2"));
}

void DataHelpersTest::postAndApplySavesAnOpenEdit()
{
    database();
    Units u(true);
    u.query.open();
    u.query.edit();
    u.set("UNIT", QStringLiteral("E7"));
    // A single call posts the open edit and then applies it, so the dataset is back in Browse and
    // the table already holds E7.
    QVERIFY(PostAndApply(&u.source));
    QCOMPARE(u.query.state(), DataSetState::Browse);
    QVERIFY(!u.query.updatesPending());
    QCOMPARE(units(), QStringLiteral("1|E7|4,2|L2|3,3|M9|2"));
    QVERIFY(PostAndApply(&u.source)); // nothing to do, still true
}

void DataHelpersTest::deleteCurrent_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after");
    // The test steps to the second row before deleting, so L2 goes and E1 and M9 stay. A helper
    // that deleted the first row would fail here.
    QTest::newRow("deletes the current row") << "ID > 0" << false << ""
                                             << "1|E1|4,3|M9|2";
    QTest::newRow("empty query is left alone") << "ID < 0" << false << "" << seeded;
    // The message has two lines: the helper's heading with the dataset's name, then the dataset's
    // own reason.
    QTest::newRow("failure names the dataset")
        << "ID > 0" << true
        << "Failed to Delete tqUnits\ntqUnits: Cannot modify a read-only dataset" << seeded;
}

void DataHelpersTest::deleteCurrent()
{
    QFETCH(QString, where);
    QFETCH(bool, readOnly);
    QFETCH(QString, error);
    QFETCH(QString, after);
    database();
    Units u(false, readOnly, where);
    u.query.open();
    // On the empty query there is no row to move to, and DeleteCurrent then has to return without
    // an error.
    u.query.next();
    QCOMPARE(errorOf([&] { DeleteCurrent(u.query); }), error);
    QCOMPARE(units(), after);
}

void DataHelpersTest::appendRecord_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("error");
    QTest::newRow("opens and appends") << false << "";
    QTest::newRow("failure names the dataset and the reason")
        << true << "Failed to Post tqUnits\ntqUnits: Cannot modify a read-only dataset";
}

void DataHelpersTest::appendRecord()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, error);
    database();
    Units u(false, readOnly);
    // The query is still closed here, and AppendRecord opens it. The read-only query opens as well
    // and refuses only the append, so the check for isOpen() below holds for both rows.
    QCOMPARE(errorOf([&] { AppendRecord(u.query); }), error);
    QVERIFY(u.query.isOpen());
    if (error.isEmpty()) {
        QCOMPARE(u.query.state(), DataSetState::Insert);
        // Positions count from zero: the rows read are 0, 1 and 2, so the new one is 3.
        QCOMPARE(u.query.recNo(), 3); // after the three rows read
    }
}

void DataHelpersTest::deleteAll_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after");
    QTest::newRow("every row") << "ID > 0" << false << true << ""
                               << "";
    // The query's own selection is the limit. Rows 2 and 3 go, and row 1, which it did not select,
    // stays in the table.
    QTest::newRow("only the rows selected") << "ID > 1" << false << true << ""
                                            << "1|E1|4";
    // False without an error means there was nothing to delete, which a caller can tell from a
    // failure, since a failure throws.
    QTest::newRow("empty query") << "ID < 0" << false << false << "" << seeded;
    // The heading names no dataset here, unlike the one from DeleteCurrent. The name comes only
    // from the dataset's own message on the second line.
    QTest::newRow("failure") << "ID > 0" << true << false
                             << "Failed to Delete\ntqUnits: Cannot modify a read-only dataset"
                             << seeded;
}

void DataHelpersTest::deleteAll()
{
    QFETCH(QString, where);
    QFETCH(bool, readOnly);
    QFETCH(bool, deleted);
    QFETCH(QString, error);
    QFETCH(QString, after);
    database();
    Units u(false, readOnly, where);
    // A throw skips the assignment below, so the failure row finds the initial false.
    bool answer = false;
    QCOMPARE(errorOf([&] { answer = DeleteAll(u.query); }), error);
    QCOMPARE(answer, deleted);
    QCOMPARE(units(), after);
}

void DataHelpersTest::openAndCloseAllDataSets()
{
    database();
    QObject owner;
    auto* first = new Query(QStringLiteral("FIRE"), QStringLiteral("SELECT ID FROM UNIT"), &owner);
    auto* panel = new QObject(&owner);
    // Its parent is the panel and not the owner, so it is reached only if the helpers search the
    // whole tree of children.
    auto* nested =
        new Query(QStringLiteral("FIRE"), QStringLiteral("SELECT UNIT FROM UNIT"), panel);
    auto* editing =
        new Query(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, CREW FROM UNIT"), &owner);
    // The pending change serves as a marker: reading this query again would lose it, so its
    // survival shows that an open query was left alone.
    editing->setCachedUpdates(true);
    editing->open();
    editing->edit();
    editing->fieldByName(QStringLiteral("CREW")).setValue(9);
    editing->post();
    auto* memory = new ClientDataSet(&owner);
    memory->addField(QStringLiteral("X"), FieldType::Integer);
    memory->createDataSet();
    memory->append();
    memory->fieldByName(QStringLiteral("X")).setValue(1);
    memory->post();

    OpenAllDataSets(&owner);
    QVERIFY(first->isOpen() && nested->isOpen());
    QVERIFY(editing->updatesPending()); // already open: not read again
    QCOMPARE(memory->recordCount(), 1);

    CloseAllDataSets(&owner);
    // Closing takes the nested query too, and the one with a pending change.
    QVERIFY(!first->isOpen() && !nested->isOpen() && !editing->isOpen());
    QVERIFY(memory->isOpen()); // its rows live only in memory
    QCOMPARE(memory->recordCount(), 1);
}

void DataHelpersTest::setDataSetsDatabaseName()
{
    QObject owner;
    auto* query = new Query(&owner);
    auto* panel = new QObject(&owner);
    // A stored procedure is set as well as a query, and at any depth below the owner.
    auto* proc = new StoredProc(panel);
    // It has no parent, so it lies outside the owner's tree and must keep its own name.
    Query other;
    other.setDatabaseName(QStringLiteral("OTHER"));

    SetDataSetsDatabaseName(&owner, QStringLiteral("FIRE"));
    QCOMPARE(query->databaseName(), QStringLiteral("FIRE"));
    QCOMPARE(proc->databaseName(), QStringLiteral("FIRE"));
    QCOMPARE(other.databaseName(), QStringLiteral("OTHER"));
}

// The E911 modules apply a client dataset's changes through update queries filled this way.
void DataHelpersTest::queryParamsFromDeltaApplyClientChanges()
{
    database();
    // Used only to fill the client dataset and to lend its insert and delete SQL. The changes are
    // written by the three queries below.
    Units source(false);
    source.query.open();
    ClientDataSet cds;
    // The rows loaded here count as the unchanged state, so the apply later reports the four edits
    // and not the three loaded rows.
    cds.loadFrom(source.query);
    cds.first();
    cds.edit();
    cds.fieldByName(QStringLiteral("ID")).setValue(10); // a changed key: OLD_ID still finds it
    cds.post();
    cds.next();
    cds.edit();
    cds.fieldByName(QStringLiteral("CREW")).setValue(7);
    cds.post();
    cds.next();
    cds.remove();
    cds.append();
    cds.fieldByName(QStringLiteral("ID")).setValue(4);
    cds.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("R4"));
    cds.fieldByName(QStringLiteral("CREW")).setValue(1);
    cds.post();

    Query insert(QStringLiteral("FIRE"), source.update.insertSql);
    // A parameter with the OLD_ prefix gets the value from before the change, and one with a plain
    // field name gets the value after it. OLD_UNIT shows that this holds for fields other than the
    // key.
    Query modify(QStringLiteral("FIRE"),
                 QStringLiteral("UPDATE UNIT SET ID = :ID, UNIT = :UNIT, CREW = :CREW "
                                "WHERE ID = :OLD_ID AND UNIT = :OLD_UNIT AND 1 = :ONE"));
    Query remove(QStringLiteral("FIRE"), source.update.deleteSql);
    modify.paramByName(QStringLiteral("ONE")).setValue(1); // named after no field: kept
    QStringList filled;
    // Runs once for each change, with delta giving that record's values and kind choosing the
    // statement. The filled parameters are noted before the statement runs, so the list shows
    // exactly what was sent.
    cds.onApplyRecord = [&](ClientDataSet& delta, UpdateKind kind) {
        Query& q = kind == UpdateKind::Insert   ? insert
                   : kind == UpdateKind::Delete ? remove
                                                : modify;
        SetQueryParamsFromDelta(q, delta);
        QStringList values;
        for (int i = 0; i < q.params().count(); ++i)
            values << q.params().at(i).name() + QLatin1Char('=') + q.params().at(i).asString();
        filled << values.join(QLatin1Char(' '));
        // execSql gives the number of rows affected. A statement that found no row, for instance
        // because of a wrong OLD_ID, would otherwise pass unnoticed.
        if (q.execSql() != 1)
            throw DatabaseError(QStringLiteral("row not found"));
    };
    QCOMPARE(cds.applyChanges(), 0);
    // The first record sends ID=10 with OLD_ID=1. Its unit was not edited, so UNIT and OLD_UNIT
    // are both E1. The delete needs just the old key and the insert has no old values. ONE keeps
    // its 1 through both updates.
    QCOMPARE(filled, QStringList({
                         "ID=10 UNIT=E1 CREW=4 OLD_ID=1 OLD_UNIT=E1 ONE=1",
                         "ID=2 UNIT=L2 CREW=7 OLD_ID=2 OLD_UNIT=L2 ONE=1",
                         "OLD_ID=3",
                         "ID=4 UNIT=R4 CREW=1",
                     }));
    // Sorted by ID, so the row whose key went from 1 to 10 now comes last.
    QCOMPARE(units(), QStringLiteral("2|L2|7,4|R4|1,10|E1|4"));
}

void DataHelpersTest::queryParamsFromDeltaAfterEveryRowIsDeleted()
{
    database();
    Units source(false);
    source.query.open();
    ClientDataSet cds;
    cds.loadFrom(source.query);
    // Each remove leaves another row current until none is left. The dataset is then empty, and
    // the old keys can come only from the delta.
    while (!cds.isEmpty())
        cds.remove();
    Query remove(QStringLiteral("FIRE"), source.update.deleteSql);
    QVariantList oldIds;
    cds.onApplyRecord = [&](ClientDataSet& delta, UpdateKind) {
        SetQueryParamsFromDelta(remove, delta);
        oldIds << remove.paramByName(QStringLiteral("OLD_ID")).value();
        remove.execSql();
    };
    QCOMPARE(cds.applyChanges(), 0);
    // The keys arrive in the order in which the rows were deleted.
    QCOMPARE(oldIds, QVariantList({1, 2, 3}));
    QCOMPARE(units(), QString());
}

void DataHelpersTest::dayName_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    // Days run from 1 for Sunday to 7 for Saturday. Numbers on either side, and negative ones,
    // give an empty name and no error.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "Sunday";
    QTest::newRow("4") << 4 << "Wednesday";
    QTest::newRow("7") << 7 << "Saturday";
    QTest::newRow("8") << 8 << "";
    QTest::newRow("-1") << -1 << "";
}

void DataHelpersTest::dayName()
{
    QFETCH(int, day);
    QFETCH(QString, name);
    QCOMPARE(DayName(day), name);
}

void DataHelpersTest::formatPersonName_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("name");
    QTest::newRow("all three") << "John"
                               << "Quincy"
                               << "Public"
                               << "Public, John Q.";
    // Each part is trimmed before use, and the middle name is cut to its first letter after that.
    // The letter keeps its case, so quincy gives q.
    QTest::newRow("blanks trimmed") << "  John "
                                    << "  quincy "
                                    << " Public  "
                                    << "Public, John q.";
    QTest::newRow("no middle name") << "John"
                                    << ""
                                    << "Public"
                                    << "Public, John";
    QTest::newRow("blank middle name") << "John"
                                       << "   "
                                       << "Public"
                                       << "Public, John";
    // The comma and the space stay when either name is missing. Only when all the parts are blank
    // is the result empty.
    QTest::newRow("only a last name") << ""
                                      << ""
                                      << "Public"
                                      << "Public, ";
    QTest::newRow("only a first name") << "John"
                                       << ""
                                       << ""
                                       << ", John";
    QTest::newRow("all blank") << "  "
                               << ""
                               << "\t"
                               << "";
}

void DataHelpersTest::formatPersonName()
{
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QString, name);
    QCOMPARE(FormatPersonName(first, middle, last), name);
}

void DataHelpersTest::daysBetween_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<int>("days");
    QTest::newRow("same date") << QDate(2004, 3, 1) << QDate(2004, 3, 1) << 0;
    QTest::newRow("over the new year") << QDate(1999, 12, 31) << QDate(2000, 1, 1) << 1;
    QTest::newRow("over a leap day") << QDate(2000, 2, 28) << QDate(2000, 3, 1) << 2;
    // The result is signed. From 30 January to 1 March 2004 there are 31 days, 29 February among
    // them, so the reversed order gives -31.
    QTest::newRow("later first date") << QDate(2004, 3, 1) << QDate(2004, 1, 30) << -31;
    // A bad date counts as day -1, as the old routine computed it.
    QTest::newRow("invalid first date") << QDate() << QDate(1600, 1, 3) << 3;
    // Days count from 1 January 1600 as day 0, so 3 January is day 2. An earlier date counts as
    // -1, like an invalid one, and 2 - (-1) is 3.
    QTest::newRow("before 1600") << QDate(1599, 12, 31) << QDate(1600, 1, 3) << 3;
    QTest::newRow("invalid second date") << QDate(1600, 1, 3) << QDate() << -3;
    // Years 90 to 99 are read as 1990 to 1999 and lower two-digit years as 2000 to 2089. So 95
    // becomes 1995, and the next day is one day later.
    QTest::newRow("two-digit year from 1990") << QDate(95, 1, 1) << QDate(1995, 1, 2) << 1;
    QTest::newRow("two-digit year to 2089") << QDate(89, 12, 31) << QDate(2090, 1, 1) << 1;
}

void DataHelpersTest::daysBetween()
{
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(int, days);
    QCOMPARE(DaysBetween(first, second), days);
}

void DataHelpersTest::openUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened"); // empty: the desktop cannot open it
    QTest::newRow("web address") << "https://example.org/hydrants?id=4"
                                 << "https://example.org/hydrants?id=4";
    QTest::newRow("www without a scheme") << "www.example.org"
                                          << "http://www.example.org";
    QTest::newRow("mail") << "mailto:chief@example.org"
                          << "mailto:chief@example.org";
    // A plain path is opened as a file URL, so the recorder needs a handler for the file scheme
    // too.
    QTest::newRow("file path") << "/tmp/Manual.pdf"
                               << "file:///tmp/Manual.pdf";
    // The recorder is not registered for this scheme, so the request goes on to the platform,
    // which has no handler when it is offscreen.
    QTest::newRow("nothing to open it") << "fireweb://unknown"
                                        << "";
}

// Unlike openUrl(), this test registers no handler for files, so the platform refuses the path.
// The warning is then the one for files, with the file's name first and the full path after it.
void DataHelpersTest::fileNothingOpensSaysSo()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("only the offscreen platform is sure to have no handler");
    // Messages go to this object while scoped lives, so no real box opens and waits for a click.
    // It is declared first so that it outlives scoped.
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    OpenURL(QStringLiteral("/tmp/Reports/Errors.TXT"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().kind, MessageKind::Warning);
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("No program on this computer opens Errors.TXT.\n\r"
                            "The file is /tmp/Reports/Errors.TXT"));
}

void DataHelpersTest::openUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    // A real desktop might start a program for the address, so this row runs only where that
    // cannot happen.
    if (opened.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("only the offscreen platform is sure to have no handler");
    UrlRecorder desktop;
    const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                              QStringLiteral("mailto"), QStringLiteral("file")};
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);

    OpenURL(address);
    // Done before the checks because a failed check returns from the function at once, and the
    // handlers would then still point at the destroyed recorder.
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    if (opened.isEmpty()) {
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.shown().first().kind, MessageKind::Warning);
        QCOMPARE(answers.shown().first().text,
                 QStringLiteral("A web connection is not available at this time"));
    } else {
        // Comparing the whole list also proves that the address was opened just once.
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl(opened)}));
        QVERIFY(answers.shown().isEmpty());
    }
}

FIRE_TEST_MAIN(DataHelpersTest)
#include "tst_datahelpers.moc"
