// The upkeep of the indexes as the incidents grow: due once they have grown by half since the
// last one (any growth when there was none), it computes every index's statistics anew (the
// plans of the searches go by them), and it waits while another workstation is attached.
// It used to rebuild the search table's indexes too, which left pages of a half-built index
// behind when a start was killed during it. A new database starts with its statistics computed.
#include "incidents/search/SearchIndexUpkeep.h"
#include "platform/data/IndexUpkeep.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

namespace {

// count exposures in one transaction, each with its base, alarm and location rows, their keys
// drawn from the incident key's generator as the program draws them.
void addIncidents(test::TestDatabase& tdb, int count)
{
    tdb.exec(QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE ID INTEGER; BEGIN "
                 "WHILE (I < %1) DO BEGIN "
                 "ID = GEN_ID(INCIDENT_GEN, 1); "
                 "INSERT INTO LOCATION (LOCATION_ID, STREET_NAME) VALUES (:ID, 'MAIN'); "
                 "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                 "VALUES (LPAD(:ID, 7, '0'), '0', '11001'); "
                 "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID, "
                 "LOCATION_ID, INCIDENTTYPE) VALUES (:ID, LPAD(:ID, 7, '0'), '0', '11001', :ID, "
                 "'111'); "
                 "INSERT INTO ALARM_STATISTICS (ID, ALARMDATE) "
                 "VALUES (:ID, DATEADD(:ID HOUR TO TIMESTAMP '2025-01-01 00:00:00')); "
                 "I = I + 1; END END")
                 .arg(count));
}

// The selectivity the engine holds for an index (a float): 1 / its distinct keys when computed.
float selectivity(test::TestDatabase& tdb, const char* index)
{
    return tdb
        .scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
                    .arg(QLatin1String(index)))
        .toFloat();
}

} // namespace

class SearchIndexUpkeepTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        tdb = std::make_unique<test::TestDatabase>();
        tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME, STATE) VALUES ('11001', 'Harbor "
                                 "Fire', 'NC')"));
    }
    void cleanup() { tdb.reset(); }

    void newDatabaseHasItsStatistics();
    void dueAsTheIncidentsGrow_data();
    void dueAsTheIncidentsGrow();
    void upkeepComputesStatistics();
    void waitsWhileAnotherWorkstationIsAttached();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void SearchIndexUpkeepTest::newDatabaseHasItsStatistics()
{
    // The seeded code lists: made empty, filled by the scripts, computed at the end.
    QVERIFY(selectivity(*tdb, "PK_FIRECODES") > 0);
}

void SearchIndexUpkeepTest::dueAsTheIncidentsGrow_data()
{
    QTest::addColumn<int>("first"); // incidents at the last upkeep
    QTest::addColumn<int>("added"); // incidents since
    QTest::addColumn<bool>("due");
    QTest::newRow("none yet, none added") << 0 << 0 << false;
    QTest::newRow("none yet, one added") << 0 << 1 << true;
    QTest::newRow("grown by less than half") << 10 << 4 << false;
    QTest::newRow("grown by half") << 10 << 5 << true;
}

void SearchIndexUpkeepTest::dueAsTheIncidentsGrow()
{
    QFETCH(int, first);
    QFETCH(int, added);
    QFETCH(bool, due);
    if (first > 0) {
        addIncidents(*tdb, first);
        SearchIndexUpkeep::Run(tdb->db());
        QVERIFY(!SearchIndexUpkeep::Due(tdb->db()));
    }
    addIncidents(*tdb, added);
    QCOMPARE(SearchIndexUpkeep::Due(tdb->db()), due);
}

void SearchIndexUpkeepTest::upkeepComputesStatistics()
{
    addIncidents(*tdb, 40);
    // Made on an empty table, the index still tells of one.
    QCOMPARE(selectivity(*tdb, "IX_SEARCH_FDID_NO"), 0.0f);
    const QStringList indexes = IndexUpkeep::indexes(tdb->db());

    QVERIFY(SearchIndexUpkeep::RunWhenDue(tdb->db()));
    QCOMPARE(selectivity(*tdb, "IX_SEARCH_FDID_NO"), 1.0f / 40);
    QCOMPARE(selectivity(*tdb, "PK_INCIDENT_SEARCH"), 1.0f / 40);
    QCOMPARE(
        test::rowsAsText(tdb->db(), QStringLiteral("SELECT INCIDENTS, LAST_INCIDENT_ID = "
                                                   "GEN_ID(INCIDENT_GEN, 0) FROM INDEX_UPKEEP")),
        QStringList{"40|true"});
    // Every index is in use as it was and finds the rows.
    QCOMPARE(IndexUpkeep::indexes(tdb->db()), indexes);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM INCIDENT_SEARCH WHERE FDID = "
                                        "'11001' AND ALARMDATE > '2025-01-01 10:00:00'"))
                 .toInt(),
             30);
    QVERIFY(!SearchIndexUpkeep::RunWhenDue(tdb->db()));
}

void SearchIndexUpkeepTest::waitsWhileAnotherWorkstationIsAttached()
{
    addIncidents(*tdb, 10);
    {
        const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
        QVERIFY(!SearchIndexUpkeep::RunWhenDue(tdb->db()));
        QCOMPARE(selectivity(*tdb, "IX_SEARCH_FDID_NO"), 0.0f);
    }
    QVERIFY(SearchIndexUpkeep::RunWhenDue(tdb->db()));
}

FIRE_TEST_MAIN(SearchIndexUpkeepTest)
#include "tst_searchindexupkeep.moc"
