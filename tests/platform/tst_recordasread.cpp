// Two workstations on one database (A and B): A deletes a record (a parent and its
// children) as it read it. Whatever B changed, deleted or added to the record since and
// committed, A's delete is refused with "The record was changed or deleted by another
// user.", nothing is deleted and B's rows stay as B left them.
#include "platform/data/DatabaseError.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/ScriptRunner.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

using namespace fire;

namespace {

const char* schema = R"(
CREATE TABLE PARENT (ID INTEGER NOT NULL PRIMARY KEY, NOTE BLOB SUB_TYPE TEXT);
CREATE TABLE CHILD (ID INTEGER NOT NULL, LINE INTEGER NOT NULL, FEE NUMERIC(9,2),
                    CONSTRAINT PK_CHILD PRIMARY KEY (ID, LINE),
                    CONSTRAINT FK_CHILD FOREIGN KEY (ID) REFERENCES PARENT (ID) ON DELETE CASCADE);
CREATE TABLE REMARK (REMARK_ID INTEGER NOT NULL PRIMARY KEY, ID INTEGER, LINE INTEGER,
                     REMARK VARCHAR(20),
                     FOREIGN KEY (ID, LINE) REFERENCES CHILD (ID, LINE) ON DELETE CASCADE);
INSERT INTO PARENT VALUES (1, 'as read');
INSERT INTO PARENT VALUES (2, 'the other');
INSERT INTO CHILD VALUES (1, 1, 10);
INSERT INTO CHILD VALUES (1, 2, 20);
INSERT INTO CHILD VALUES (2, 1, 30);
INSERT INTO REMARK VALUES (1, 1, 1, 'first');
INSERT INTO REMARK VALUES (2, 2, 1, 'other');
COMMIT;
)";

QStringList everything(Database& db)
{
    return test::rowsAsText(db, QStringLiteral("SELECT 'P', ID, 0, NOTE FROM PARENT UNION ALL "
                                               "SELECT 'C', ID, LINE, FEE FROM CHILD "
                                               "ORDER BY 1, 2, 3"));
}

RecordAsRead recordOne()
{
    RecordAsRead record;
    record.rows(QStringLiteral("PARENT"), {QStringLiteral("ID")}, QStringLiteral("ID = :ID"))
        .rows(QStringLiteral("CHILD"), {QStringLiteral("ID"), QStringLiteral("LINE")},
              QStringLiteral("ID = :ID"));
    record.read({{QStringLiteral("ID"), 1}});
    return record;
}

} // namespace

class RecordAsReadTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void cascadeAfterAnotherWorkstationsChange_data();
    void cascadeAfterAnotherWorkstationsChange();
    void oneRowOfAListGoesOnlyAsRead();
    void someRowsOfARecordGoOnlyAsRead_data();
    void someRowsOfARecordGoOnlyAsRead();
    void aLockedRecordKeepsTheOtherWorkstationWaiting();
    void aReadHoldsOnlyTheRecordOfItsValues_data();
    void aReadHoldsOnlyTheRecordOfItsValues();
    void rowsReadFromTheirParentGoOnlyAsRead_data();
    void rowsReadFromTheirParentGoOnlyAsRead();
    void aRecordCostsItsOwnRowsWhateverTheTable();
    void rowsFoundThroughAListGoOnlyAsRead_data();
    void rowsFoundThroughAListGoOnlyAsRead();
    void childrenNarrowedByTheirConditionGoOnlyAsRead_data();
    void childrenNarrowedByTheirConditionGoOnlyAsRead();
    void cascadesAreOnlyTheKeysThatCascade_data();
    void cascadesAreOnlyTheKeysThatCascade();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<Database> other; // workstation B
};

void RecordAsReadTest::init()
{
    // The records here are the reader's own tables', no kind of the program's.
    test::TestRegistry::allowUndeclaredRecords();
    tdb = std::make_unique<test::TestDatabase>();
    ScriptRunner(tdb->db()).runText(QString::fromUtf8(schema), QStringLiteral("schema"));
    other = tdb->attachAgain(QStringLiteral("OTHER"), 1);
}

void RecordAsReadTest::cleanup()
{
    other.reset();
    tdb.reset();
}

void RecordAsReadTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("the parent's blob") << "UPDATE PARENT SET NOTE = 'by B' WHERE ID = 1" << true;
    QTest::newRow("the parent, same values")
        << "UPDATE PARENT SET NOTE = NOTE WHERE ID = 1" << true;
    QTest::newRow("a child") << "UPDATE CHILD SET FEE = 11 WHERE ID = 1 AND LINE = 1" << true;
    QTest::newRow("a child deleted") << "DELETE FROM CHILD WHERE ID = 1 AND LINE = 2" << true;
    QTest::newRow("a child added") << "INSERT INTO CHILD VALUES (1, 3, 5)" << true;
    QTest::newRow("the parent deleted")
        << "DELETE FROM CHILD WHERE ID = 1; DELETE FROM PARENT WHERE ID = 1" << true;
    QTest::newRow("another record") << "UPDATE CHILD SET FEE = 31 WHERE ID = 2" << false;
}

void RecordAsReadTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    RecordAsRead record = recordOne();
    for (const QString& sql : bSaves.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        test::execOn(*other, sql);
    const QStringList bLeft = everything(*other);
    try {
        record.removeAll();
        QVERIFY2(!refused, "the delete went over B's change");
        for (const QString& row : everything(*other))
            QVERIFY2(!row.startsWith(QLatin1String("P|1|")) &&
                         !row.startsWith(QLatin1String("C|1|")),
                     qPrintable(row));
    } catch (const DatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(e.message(), UpdateSql::recordChangedText());
        QCOMPARE(everything(*other), bLeft);
        QVERIFY(!tdb->db().inTransaction());
    }
}

// The children nobody showed: found from the database's cascading foreign keys.
void RecordAsReadTest::cascadeAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a grandchild") << "UPDATE REMARK SET REMARK = 'B' WHERE REMARK_ID = 1" << true;
    QTest::newRow("a grandchild added") << "INSERT INTO REMARK VALUES (3, 1, 2, 'new')" << true;
    QTest::newRow("a child") << "UPDATE CHILD SET FEE = 0 WHERE ID = 1 AND LINE = 2" << true;
    QTest::newRow("another record's")
        << "UPDATE REMARK SET REMARK = 'B' WHERE REMARK_ID = 2" << false;
}

void RecordAsReadTest::cascadeAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    RecordAsRead record;
    record.rows(QStringLiteral("PARENT"), {QStringLiteral("ID")}, QStringLiteral("ID = :ID"))
        .withCascades();
    record.read({{QStringLiteral("ID"), 1}});
    QCOMPARE(record.rowCount(1), 2); // the children
    QCOMPARE(record.rowCount(2), 1); // and their remark
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    const QStringList bLeft = everything(*other);
    const QString remarks = QStringLiteral("SELECT REMARK_ID, REMARK FROM REMARK ORDER BY 1");
    const QStringList remarksLeft = test::rowsAsText(*other, remarks);
    try {
        record.removeAll();
        QVERIFY2(!refused, "the delete went over B's change");
        QCOMPARE(everything(*other), (QStringList{"C|2|1|30.00", "P|2|0|the other"}));
        QCOMPARE(test::rowsAsText(*other, remarks), remarksLeft.mid(1));
    } catch (const DatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(e.message(), UpdateSql::recordChangedText());
        QCOMPARE(everything(*other), bLeft);
        QCOMPARE(test::rowsAsText(*other, remarks), remarksLeft);
    }
}

void RecordAsReadTest::oneRowOfAListGoesOnlyAsRead()
{
    RecordAsRead list;
    list.rows(QStringLiteral("CHILD"), {QStringLiteral("ID"), QStringLiteral("LINE")},
              QStringLiteral("ID = :ID"));
    list.read({{QStringLiteral("ID"), 1}});
    test::execOn(*other, QStringLiteral("UPDATE CHILD SET FEE = 12 WHERE ID = 1 AND LINE = 1"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.removeRow({1, 1}));
    list.removeRow({1, 2}); // the line B left alone
    QCOMPARE(everything(*other),
             (QStringList{"C|1|1|12.00", "C|2|1|30.00", "P|1|0|as read", "P|2|0|the other"}));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.removeRow({1, 2})); // deleted already
}

// Some rows of a record (chosen by a condition) deleted or rewritten: only when the whole
// record is as read, and only the rows read.
void RecordAsReadTest::someRowsOfARecordGoOnlyAsRead_data()
{
    QTest::addColumn<bool>("rewrite"); // else delete
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<QStringList>("left"); // CHILD and PARENT after A's action
    QTest::newRow("delete, nothing meanwhile")
        << false << QString()
        << QStringList{"C|1|1|10.00", "C|2|1|30.00", "P|1|0|as read", "P|2|0|the other"};
    QTest::newRow("rewrite, nothing meanwhile")
        << true << QString()
        << QStringList{"C|1|1|10.00", "C|1|2|0.00", "C|2|1|30.00", "P|1|0|as read",
                       "P|2|0|the other"};
    const QStringList otherChanged{"C|1|1|11.00", "C|1|2|20.00", "C|2|1|30.00", "P|1|0|as read",
                                   "P|2|0|the other"};
    QTest::newRow("delete, B changed another row of the record")
        << false << "UPDATE CHILD SET FEE = 11 WHERE ID = 1 AND LINE = 1" << otherChanged;
    QTest::newRow("rewrite, B changed the row")
        << true << "UPDATE CHILD SET FEE = 21 WHERE ID = 1 AND LINE = 2"
        << QStringList{"C|1|1|10.00", "C|1|2|21.00", "C|2|1|30.00", "P|1|0|as read",
                       "P|2|0|the other"};
    QTest::newRow("rewrite, B added a row it selects")
        << true << "INSERT INTO CHILD VALUES (1, 3, 25)"
        << QStringList{"C|1|1|10.00", "C|1|2|20.00",   "C|1|3|25.00",
                       "C|2|1|30.00", "P|1|0|as read", "P|2|0|the other"};
    QTest::newRow("delete, another record changed")
        << false << "UPDATE CHILD SET FEE = 31 WHERE ID = 2"
        << QStringList{"C|1|1|10.00", "C|2|1|31.00", "P|1|0|as read", "P|2|0|the other"};
}

void RecordAsReadTest::someRowsOfARecordGoOnlyAsRead()
{
    QFETCH(bool, rewrite);
    QFETCH(QString, bSaves);
    QFETCH(QStringList, left);
    RecordAsRead record = recordOne();
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    const QStringList bLeft = everything(*other);
    const bool refused = bLeft == left;
    const QString selects = QStringLiteral("FEE >= :LEAST");
    const QVariantMap least{{QStringLiteral("LEAST"), 15}};
    try {
        if (rewrite)
            record.rewriteWhere(1, QStringLiteral("FEE = 0"), selects, least);
        else
            record.removeWhere(1, selects, least);
        QVERIFY2(!refused || bSaves.isEmpty(), "the action went over B's change");
    } catch (const DatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(e.message(), UpdateSql::recordChangedText());
    }
    QCOMPARE(everything(*other), left);
    // A rewritten row stays as read for the next action of the same record.
    if (rewrite && bSaves.isEmpty())
        record.removeAll();
}

void RecordAsReadTest::aLockedRecordKeepsTheOtherWorkstationWaiting()
{
    RecordAsRead record = recordOne();
    Transaction transaction(tdb->db());
    record.lockAsRead();
    // B's save waits for A's lock (a second here) and then fails: nothing of A's is lost.
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        test::execOn(*other, QStringLiteral("UPDATE CHILD SET FEE = 1 WHERE ID = 1")));
    transaction.rollback();
    QCOMPARE(everything(*other).size(), 5);
}

// A delete asks whether the window's record is the one read: a value as the engine binds it
// (7 typed as text or as a wider integer) is the same record, another value never is.
void RecordAsReadTest::aReadHoldsOnlyTheRecordOfItsValues_data()
{
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QVariant>("asked");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same") << QVariant(1) << QVariant(1) << true;
    QTest::newRow("a wider integer") << QVariant(1) << QVariant(qlonglong(1)) << true;
    QTest::newRow("its text") << QVariant(1) << QVariant(QStringLiteral("1")) << true;
    QTest::newRow("another record") << QVariant(1) << QVariant(2) << false;
    QTest::newRow("another record's text") << QVariant(1) << QVariant(QStringLiteral("2")) << false;
    QTest::newRow("another, wider") << QVariant(1) << QVariant(qlonglong(2)) << false;
    QTest::newRow("none") << QVariant(1) << QVariant() << false;
}

void RecordAsReadTest::aReadHoldsOnlyTheRecordOfItsValues()
{
    QFETCH(QVariant, read);
    QFETCH(QVariant, asked);
    QFETCH(bool, same);
    RecordAsRead record;
    record.rows(QStringLiteral("PARENT"), {QStringLiteral("ID")}, QStringLiteral("ID = :ID"));
    record.read({{QStringLiteral("ID"), read}});
    const QVariantMap params{{QStringLiteral("id"), asked}};
    QCOMPARE(record.isReadWith(params), same);
    if (same) {
        record.requireReadWith(params);
    } else {
        QVERIFY_THROWS_EXCEPTION(DatabaseError, record.requireReadWith(params));
    }
    // Read again for the other record, never taken for the first.
    record.readUnlessReadWith(params);
    QVERIFY(record.isReadWith(params));
    QCOMPARE(record.rowCount(0), same || asked.toInt() == 2 ? 1 : 0);
}

namespace {

// Links of a parent to pictures, the link cascading from the parent and the picture kept by
// it: the pictures go after their links.
const char* linkedSchema = R"(
CREATE TABLE PICTURE (PICTURE_ID INTEGER NOT NULL PRIMARY KEY, CAPTION VARCHAR(20));
CREATE TABLE LINK (LINK_ID INTEGER NOT NULL PRIMARY KEY, ID INTEGER NOT NULL,
                   PICTURE_ID INTEGER NOT NULL,
                   FOREIGN KEY (ID) REFERENCES PARENT (ID) ON DELETE CASCADE,
                   FOREIGN KEY (PICTURE_ID) REFERENCES PICTURE (PICTURE_ID));
INSERT INTO PICTURE VALUES (1, 'one');
INSERT INTO PICTURE VALUES (2, 'two');
INSERT INTO PICTURE VALUES (3, 'other');
INSERT INTO LINK VALUES (1, 1, 1);
INSERT INTO LINK VALUES (2, 1, 2);
INSERT INTO LINK VALUES (3, 2, 3);
COMMIT;
)";

} // namespace

// A record whose rows are found from its parent's: the children by the parent's keys, the
// remarks by the children's, the pictures by the links'. Whatever B changed or added among
// them refuses the delete; what A deletes goes children first and pictures last.
void RecordAsReadTest::rowsReadFromTheirParentGoOnlyAsRead_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a picture") << "UPDATE PICTURE SET CAPTION = 'B' WHERE PICTURE_ID = 2" << true;
    QTest::newRow("a link added") << "INSERT INTO LINK VALUES (4, 1, 3)" << true;
    QTest::newRow("a child added") << "INSERT INTO CHILD VALUES (1, 3, 5)" << true;
    QTest::newRow("a remark added") << "INSERT INTO REMARK VALUES (3, 1, 2, 'new')" << true;
    QTest::newRow("another record's picture")
        << "UPDATE PICTURE SET CAPTION = 'B' WHERE PICTURE_ID = 3" << false;
    QTest::newRow("another record's remark")
        << "UPDATE REMARK SET REMARK = 'B' WHERE REMARK_ID = 2" << false;
}

void RecordAsReadTest::rowsReadFromTheirParentGoOnlyAsRead()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    ScriptRunner(tdb->db()).runText(QString::fromUtf8(linkedSchema), QStringLiteral("links"));
    const QString id = QStringLiteral("ID");
    const QString picture = QStringLiteral("PICTURE_ID");
    RecordAsRead record;
    record.rows(QStringLiteral("PARENT"), {id}, QStringLiteral("ID = :ID"))
        .children(QStringLiteral("CHILD"), {id, QStringLiteral("LINE")}, {id})
        .children(QStringLiteral("REMARK"), {QStringLiteral("REMARK_ID")},
                  {id, QStringLiteral("LINE")})
        .childrenOf(QStringLiteral("PARENT"), QStringLiteral("LINK"), {QStringLiteral("LINK_ID")},
                    {id})
        .referenced(QStringLiteral("PICTURE"), {picture}, {picture}, {picture});
    record.read({{id, 1}});
    QCOMPARE(record.rowCount(1), 2);
    QCOMPARE(record.rowCount(2), 1);
    QCOMPARE(record.rowCount(3), 2);
    QVERIFY(record.holds(4, {2}));
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    const QString all = QStringLiteral(
        "SELECT 'P', ID, NOTE FROM PARENT UNION ALL SELECT 'C', ID, LINE FROM CHILD UNION ALL "
        "SELECT 'R', REMARK_ID, REMARK FROM REMARK UNION ALL SELECT 'L', LINK_ID, PICTURE_ID "
        "FROM LINK UNION ALL SELECT 'I', PICTURE_ID, CAPTION FROM PICTURE ORDER BY 1, 2, 3");
    const QStringList bLeft = test::rowsAsText(*other, all);
    try {
        record.removeAll();
        QVERIFY2(!refused, "the delete went over B's change");
        const QRegularExpression recordOne(QStringLiteral("^([PCR]\\|1|[LI]\\|[12])\\|"));
        QCOMPARE(test::rowsAsText(*other, all).filter(recordOne), QStringList());
        QCOMPARE(test::rowsAsText(*other, all).size(), bLeft.size() - 8);
    } catch (const DatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(e.message(), UpdateSql::recordChangedText());
        QCOMPARE(test::rowsAsText(*other, all), bLeft);
    }
}

// A record's read, lock and delete fetch its own rows by the index of each child's parent
// columns: as many with ten times the other records, never a walk over a whole table.
void RecordAsReadTest::aRecordCostsItsOwnRowsWhateverTheTable()
{
    const auto addRecords = [this](int first, int count) {
        tdb->exec(QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I < %2) DO BEGIN "
                      "INSERT INTO PARENT VALUES (:I, 'other'); "
                      "INSERT INTO CHILD VALUES (:I, 1, 1); INSERT INTO CHILD VALUES (:I, 2, 2); "
                      "INSERT INTO REMARK VALUES (:I, :I, 1, 'other'); I = I + 1; END END")
                      .arg(first)
                      .arg(first + count));
    };
    // Fetched rows of the tables; the engine's look-ups of their definitions are not counted.
    const auto fetched = [this](int id) {
        Database& db = tdb->db();
        const EngineCounters::Reading before = EngineCounters::read(db);
        RecordAsRead record;
        record.rows(QStringLiteral("PARENT"), {QStringLiteral("ID")}, QStringLiteral("ID = :ID"))
            .withCascades();
        record.read({{QStringLiteral("ID"), id}});
        {
            Transaction transaction(db);
            record.lockAsRead();
            record.removeAll();
            transaction.rollback();
        }
        return EngineCounters::between(before, EngineCounters::read(db)).rowsFetched();
    };
    addRecords(10, 300);
    const qint64 few = fetched(1);
    addRecords(310, 3000);
    const qint64 many = fetched(1);
    QCOMPARE(many, few);
    // Its 4 rows read, locked, counted and deleted, with the engine's own cascade and checks.
    QVERIFY2(few <= 8 * 4, qPrintable(QString::number(few)));
    QCOMPARE(fetched(0), 0);
}

// The children of one parent of a list read only for their keys (the list's rows are held
// as read by the list itself): the parent's own change is not the record's, but a child added
// or the parent gone is, and the parent stays when its children go.
void RecordAsReadTest::rowsFoundThroughAListGoOnlyAsRead_data()
{
    QTest::addColumn<bool>("everyParent"); // else the children of parent 1
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << false << QString() << false;
    QTest::newRow("the parent changed")
        << false << "UPDATE PARENT SET NOTE = 'B' WHERE ID = 1" << false;
    QTest::newRow("a child added") << false << "INSERT INTO CHILD VALUES (1, 3, 5)" << true;
    QTest::newRow("the parent gone")
        << false
        << "DELETE FROM REMARK; DELETE FROM CHILD WHERE ID = 1; DELETE FROM PARENT WHERE ID = 1"
        << true;
    QTest::newRow("another parent's child added")
        << false << "INSERT INTO CHILD VALUES (2, 2, 5)" << false;
    QTest::newRow("every parent's, nothing") << true << QString() << false;
    QTest::newRow("every parent's, a parent added to the list")
        << true << "INSERT INTO PARENT VALUES (0, 'B'); INSERT INTO CHILD VALUES (0, 1, 5)" << true;
}

void RecordAsReadTest::rowsFoundThroughAListGoOnlyAsRead()
{
    QFETCH(bool, everyParent);
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    const QString id = QStringLiteral("ID");
    RecordAsRead lines;
    lines.through(QStringLiteral("PARENT"), {id}, QStringLiteral("ID <= :LAST"))
        .children(QStringLiteral("CHILD"), {id, QStringLiteral("LINE")}, {id});
    lines.read({{QStringLiteral("LAST"), 2}});
    QCOMPARE(lines.rowCount(1), 3);
    for (const QString& sql : bSaves.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        test::execOn(*other, sql);
    const QStringList bLeft = everything(*other);
    try {
        if (everyParent)
            lines.removeAll();
        else
            lines.removeAllOf(1);
        QVERIFY2(!refused, "the delete went over B's change");
        const QString gone =
            everyParent ? QStringLiteral("^C\\|[12]\\|") : QStringLiteral("^C\\|1\\|");
        QCOMPARE(everything(*other).filter(QRegularExpression(gone)), QStringList());
        QCOMPARE(
            everything(*other).filter(QRegularExpression(QStringLiteral("^P\\|[12]\\|"))).size(),
            2);
    } catch (const DatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(everything(*other), bLeft);
    }
}

// Some children of a parent, those their own condition selects (the fees of 15 or more):
// only they are read, locked, counted and deleted. Another child of the same parent is not
// the record's: B may change it or add one like it, and A's delete leaves it.
void RecordAsReadTest::childrenNarrowedByTheirConditionGoOnlyAsRead_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a child it does not select changed")
        << "UPDATE CHILD SET FEE = 11 WHERE ID = 1 AND LINE = 1" << false;
    QTest::newRow("a child it does not select added")
        << "INSERT INTO CHILD VALUES (1, 3, 5)" << false;
    QTest::newRow("a child it selects changed")
        << "UPDATE CHILD SET FEE = 21 WHERE ID = 1 AND LINE = 2" << true;
    QTest::newRow("a child it selects added") << "INSERT INTO CHILD VALUES (1, 3, 25)" << true;
    QTest::newRow("a child moved into it")
        << "UPDATE CHILD SET FEE = 16 WHERE ID = 1 AND LINE = 1" << true;
}

void RecordAsReadTest::childrenNarrowedByTheirConditionGoOnlyAsRead()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    const QString id = QStringLiteral("ID");
    RecordAsRead fees;
    fees.through(QStringLiteral("PARENT"), {id}, QStringLiteral("ID = :ID"))
        .children(QStringLiteral("CHILD"), {id, QStringLiteral("LINE")}, {id})
        .where(QStringLiteral("FEE >= :LEAST"));
    fees.read({{id, 1}, {QStringLiteral("LEAST"), 15}});
    QCOMPARE(fees.rowCount(1), 1);
    QVERIFY(fees.holds(1, {1, 2}));
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    const QStringList bLeft = everything(*other);
    try {
        fees.removeAll();
        QVERIFY2(!refused, "the delete went over B's change");
        QStringList left = bLeft;
        left.removeAll(QStringLiteral("C|1|2|20.00"));
        QCOMPARE(everything(*other), left);
    } catch (const DatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(e.message(), UpdateSql::recordChangedText());
        QCOMPARE(everything(*other), bLeft);
    }
}

// The rows a delete takes are those of the keys the database declares as cascading: a key
// that keeps its parent (the engine then refuses the delete) or is emptied by the delete
// leaves its rows out of the record, and they stay.
void RecordAsReadTest::cascadesAreOnlyTheKeysThatCascade_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("left"); // the row of NOTED after A's delete
    QTest::newRow("no action") << "NO ACTION" << false << "1|1";
    QTest::newRow("set null") << "SET NULL" << true << "1|null";
    QTest::newRow("cascade") << "CASCADE" << true << QString();
}

void RecordAsReadTest::cascadesAreOnlyTheKeysThatCascade()
{
    QFETCH(QString, rule);
    QFETCH(bool, deleted);
    QFETCH(QString, left);
    tdb->exec(QStringLiteral("CREATE TABLE NOTED (NOTED_ID INTEGER NOT NULL PRIMARY KEY, ID "
                             "INTEGER, FOREIGN KEY (ID) REFERENCES PARENT (ID) ON DELETE %1)")
                  .arg(rule));
    tdb->exec(QStringLiteral("INSERT INTO NOTED VALUES (1, 1)"));
    RecordAsRead record;
    record.rows(QStringLiteral("PARENT"), {QStringLiteral("ID")}, QStringLiteral("ID = :ID"))
        .withCascades();
    // A new attachment: the keys as declared now.
    tdb->db().close();
    tdb->db().open();
    record.read({{QStringLiteral("ID"), 1}});
    const bool cascades = rule == QLatin1String("CASCADE");
    QCOMPARE(record.tableCount(), cascades ? 4 : 3); // PARENT, CHILD, REMARK (and NOTED)
    try {
        record.removeAll();
        QVERIFY2(deleted, "the delete took a row its key keeps");
    } catch (const DatabaseError& e) {
        QVERIFY2(!deleted, qPrintable(e.message()));
        QVERIFY(e.message() != UpdateSql::recordChangedText());
    }
    QCOMPARE(test::rowsAsText(*other, QStringLiteral("SELECT NOTED_ID, ID FROM NOTED")),
             left.isEmpty() ? QStringList() : QStringList{left});
    QCOMPARE(test::rowsAsText(*other, QStringLiteral("SELECT ID FROM PARENT WHERE ID = 1")).size(),
             deleted ? 0 : 1);
}

FIRE_TEST_MAIN(RecordAsReadTest)
#include "tst_recordasread.moc"
