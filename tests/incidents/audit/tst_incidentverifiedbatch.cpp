// The batch audit's outcomes written many exposures to a statement: over several statements
// and a last one part full, each passed exposure has its row (an existing one keeps its
// stamp, a new one is stamped now), each failed one has none, other rows stay.
#include "incidents/audit/IncidentVerifiedBatch.h"
#include "platform/data/Database.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

class IncidentVerifiedBatchTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void outcomesOverSeveralStatements();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void IncidentVerifiedBatchTest::outcomesOverSeveralStatements()
{
    const int exposures = 2 * IncidentVerifiedBatch::idsPerStatement + 57;
    tdb->exec(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                  "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                  "VALUES (:I, '0', '12345'); "
                  "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID) "
                  "VALUES (:I, :I, '0', '12345'); I = I + 1; END END")
                  .arg(exposures + 1));
    // Rows before the write: every tenth exposure, and one not in the run.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) SELECT ID, "
                             "'2001-02-03 04:05:06' FROM FIRE_INCIDENT_BASE_INFORMATION "
                             "WHERE MOD(ID, 10) = 0"));
    const int outside = exposures + 1;
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                             "'2001-02-03 04:05:06')")
                  .arg(outside));

    // Every third exposure fails.
    const auto passes = [](int id) { return id % 3 != 0; };
    IncidentVerifiedBatch batch;
    for (int id = 1; id <= exposures; ++id)
        batch.add(id, passes(id));
    Transaction transaction(tdb->db());
    batch.write();
    transaction.commit();
    // Written once: a second write has nothing left to write.
    batch.write();

    QStringList wrong;
    for (int id = 1; id <= outside; ++id) {
        const QVariant stamp = tdb->scalar(
            QStringLiteral("SELECT DATE_STAMP FROM INCIDENTVERIFIED WHERE ID = %1").arg(id));
        QString expected = QStringLiteral("none");
        if (id == outside || (passes(id) && id % 10 == 0))
            expected = QStringLiteral("kept");
        else if (passes(id))
            expected = QStringLiteral("today");
        QString found = QStringLiteral("none");
        if (stamp.isValid() && !stamp.isNull())
            found = stamp.toDateTime().date() == QDate::currentDate() ? QStringLiteral("today")
                    : stamp.toDateTime() == QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))
                        ? QStringLiteral("kept")
                        : stamp.toString();
        if (found != expected)
            wrong << QStringLiteral("%1: %2 instead of %3").arg(id).arg(found, expected);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

FIRE_TEST_MAIN(IncidentVerifiedBatchTest)
#include "tst_incidentverifiedbatch.moc"
