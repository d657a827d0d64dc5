// The INCIDENTVERIFIED row written while another workstation (a second attachment) changes
// it between our read and our write: the write fails with the lost-update message and
// leaves the row as the other workstation left it.
#include "incidents/audit/IncidentVerified.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

namespace {

// Forces a lost update and checks both the error and the row that remains. Each run stores an
// incident and its INCIDENTVERIFIED row, opens a second attachment, and calls record() on an
// InterferedVerified, whose hook lets that attachment change the row after it was read. The
// outcome is compared with the data row: the caught message first, then the stored stamp. The
// fixed stamps tell the writers apart by their years.
const QString oldStamp = QStringLiteral("2001-02-03 04:05:06");
const QString otherStamp = QStringLiteral("2002-03-04 05:06:07");

QDateTime stampAt(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Runs the other workstation's statement once the row has been read.
class InterferedVerified : public IncidentVerified {
public:
    InterferedVerified(Database& other, const QString& sql)
    {
        // The statement is copied into the hook but the database is held by reference, so it has
        // to outlive this object.
        row().afterOpen = [&other, sql](DataSet&) {
            if (!sql.isEmpty())
                other.run([&](fb::TransactionHandle& t) { other.attachment().execute(t, sql); });
        };
    }
};

} // namespace

class IncidentVerifiedTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void aRowChangedMeanwhileIsNotOverwritten_data();
    void aRowChangedMeanwhileIsNotOverwritten();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void IncidentVerifiedTest::aRowChangedMeanwhileIsNotOverwritten_data()
{
    QTest::addColumn<QString>("interference"); // %1: the incident's id
    QTest::addColumn<bool>("errorFree");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<QString>("stored"); // the stamp afterwards; "now" for ours, empty: no row

    // arg() fills the lowest marker first: the stamp takes %1 here, and %2 stays for the
    // incident's id.
    const QString restamp =
        QStringLiteral("UPDATE INCIDENTVERIFIED SET DATE_STAMP = '%1' WHERE ID = %2")
            .arg(otherStamp);
    const QString drop = QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID = %1");
    QTest::newRow("stamp, B stamped anew") << restamp << true << true << otherStamp;
    QTest::newRow("stamp, B dropped the row") << drop << true << true << QString();
    // With errorFree false record() removes the row, and a row changed meanwhile must survive that
    // removal too.
    QTest::newRow("drop, B stamped anew") << restamp << false << true << otherStamp;
    QTest::newRow("stamp, no interference") << QString() << true << false << "now";
    QTest::newRow("drop, no interference") << QString() << false << false << QString();
}

void IncidentVerifiedTest::aRowChangedMeanwhileIsNotOverwritten()
{
    QFETCH(QString, interference);
    QFETCH(bool, errorFree);
    QFETCH(bool, lost);
    QFETCH(QString, stored);
    const int id = test::IncidentFixture().store(QString()).id;
    // A row stored beforehand gives record() something to read and the other attachment something
    // to change.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, '%2')")
                  .arg(id)
                  .arg(oldStamp));
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));

    // An empty text has no marker for arg() to fill, so it is passed on as it is.
    InterferedVerified verified(*other, interference.isEmpty() ? QString() : interference.arg(id));
    // Stays empty when nothing is thrown, which is what the rows without interference expect.
    QString error;
    try {
        verified.record(id, errorFree, IncidentVerified::Stamp::Refresh);
    } catch (const DatabaseError& e) {
        error = e.message();
    }

    QCOMPARE(error, lost ? QStringLiteral("tqIncidentVer: The record was changed or deleted by "
                                          "another user.")
                         : QString());
    const QVariant stamp = tdb->scalar(
        QStringLiteral("SELECT DATE_STAMP FROM INCIDENTVERIFIED WHERE ID = %1").arg(id));
    // Our own stamp has no fixed value: later than the 2002 stamp is enough, as both fixed stamps
    // are then ruled out.
    if (stored.isEmpty())
        QVERIFY(stamp.isNull());
    else if (stored == QLatin1String("now"))
        QVERIFY(stamp.toDateTime() > stampAt(otherStamp));
    else
        QCOMPARE(stamp.toDateTime(), stampAt(stored));
}

FIRE_TEST_MAIN(IncidentVerifiedTest)
#include "tst_incidentverified.moc"
