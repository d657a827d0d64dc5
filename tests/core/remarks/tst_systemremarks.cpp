// The shared remark keys: each new remark draws its own key and the module remembers the
// last one; the remark query starts open on no row. New drawings and pictures draw theirs
// and become the module's current ones.
#include "core/remarks/TdmSystem.h"
#include "platform/data/DataSetHelpers.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

class SystemRemarksTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void addRemarkDrawsANewKeyEachTime();
    void newDrawingsAndPicturesDrawTheirKeys_data();
    void newDrawingsAndPicturesDrawTheirKeys();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void SystemRemarksTest::addRemarkDrawsANewKeyEachTime()
{
    tdb->exec(QStringLiteral("INSERT INTO SYSTEMREMARKS (REMARKID, REMARK) VALUES (7, 'old')"));
    TdmSystem dm;
    QVERIFY(dm.tqRemarks.isOpen());
    QVERIFY(dm.tqRemarks.isEmpty());
    QCOMPARE(dm.RemarkID, 0);

    dm.AddRemark();
    const int first = dm.RemarkID;
    QCOMPARE(integer(dm.tqRemarks, "REMARKID"), first);
    dm.AddRemark();
    QVERIFY(dm.RemarkID != first);
    QCOMPARE(integer(dm.tqRemarks, "REMARKID"), dm.RemarkID);
    // Both stay in the cache until the record that refers to them is saved.
    QCOMPARE(dm.tqRemarks.recordCount(), 2);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTEMREMARKS")).toInt(), 1);
}

void SystemRemarksTest::newDrawingsAndPicturesDrawTheirKeys_data()
{
    QTest::addColumn<bool>("photos");
    QTest::newRow("diagram") << false;
    QTest::newRow("photo") << true;
}

void SystemRemarksTest::newDrawingsAndPicturesDrawTheirKeys()
{
    QFETCH(bool, photos);
    TdmSystem dm;
    Query& query = photos ? dm.tqPhotos : dm.tqDiagrams;
    const char* key = photos ? "PHOTO_ID" : "DIAGRAM_ID";
    query.open();
    query.append();
    const int id = integer(query, key);
    QVERIFY(id > 0);
    QCOMPARE(photos ? dm.PhotoID() : dm.DiagramID(), id);
    field(query, "DIAGRAM").setValue(QByteArray("picture"));
    query.post();
    query.applyUpdates();
    query.commitUpdates();
    // Reopened, the query reads the row of the current id.
    query.close();
    query.open();
    QCOMPARE(query.recordCount(), 1);
    QCOMPARE(field(query, "DIAGRAM").value().toByteArray(), QByteArray("picture"));
}

FIRE_TEST_MAIN(SystemRemarksTest)
#include "tst_systemremarks.moc"
