/*
 * Fills a database with a hydrant register in one transaction, parents before the rows that refer
 * to them. Keys are counted here from 1 instead of being drawn from the generators, so the tables
 * must be empty at the start and the generators are set to the last keys used afterwards. Apart
 * from the two counts nothing varies, so equal arguments give equal rows.
 */
#include "bench/HydrantGenerator.h"
#include "bench/BenchDatabase.h"
#include "bench/GeneratedDatabase.h"
#include "bench/RowInsert.h"
#include "db/DatabaseBuilder.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QDateTime>
#include <QVariantList>

namespace fire::bench {

namespace {

// The name and the value are put into the text because this statement takes no parameters.
void setGenerator(Database& db, const char* generator, int value)
{
    Query set(
        db.name(),
        QStringLiteral("SET GENERATOR %1 TO %2").arg(QString::fromLatin1(generator)).arg(value));
    set.execSql();
}

} // namespace

// districts must be at least 1, as each hydrant's district is found by a division remainder.
void HydrantGenerator::fill(Database& db, int hydrants, int districts)
{
    Transaction transaction(db);
    RowInsert district(db, "INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                           "VALUES (:P0, :P1, '11001', 0)");
    for (int d = 1; d <= districts; ++d)
        district.row({d, QStringLiteral("DISTRICT %1").arg(d)});
    RowInsert size(db, "INSERT INTO HYDRANT_OUTLET_TYPES (HYDRANT_OUTLET_TYPE_ID, OUTLET_SIZE, "
                       "UNIT_CODE, SIZE_DESC) VALUES (:P0, :P1, 'IN', :P2)");
    // The outlet loop below refers to these two rows by their keys 1 and 2.
    size.row({1, 2.5, QStringLiteral("2.5 inch")});
    size.row({2, 4.5, QStringLiteral("4.5 inch")});

    RowInsert hydrant(db,
                      "INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO, DISTRICT_ID, ADDRESS_ID, "
                      "LOCATION_DESCRIPTION, MAIN_SIZE, MAIN_UNIT_CODE, MAKE) VALUES (:P0, :P1, "
                      ":P2, 0, :P3, 8, 'IN', 'ACME')");
    RowInsert outlet(db, "INSERT INTO HYDRANT_OUTLETS (HYDRANT_OUTLETS_ID, HYDRANT_ID, "
                         "HYDRANT_OUTLET_TYPE_ID, QUANTITY) VALUES (:P0, :P1, :P2, 1)");
    RowInsert outage(db, "INSERT INTO HYDRANT_OUTAGES (HYDRANT_OUTAGE_ID, HYDRANT_ID, OUTAGE_DATE) "
                         "VALUES (:P0, :P1, :P2)");
    RowInsert maintenance(db,
                          "INSERT INTO HYDRANT_MAINTENANCE (HYDRANT_MAINTENANCE_ID, HYDRANT_ID, "
                          "MAINTENANCE_DATE) VALUES (:P0, :P1, :P2)");
    RowInsert test(db,
                   "INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID, TEST_DATE_TIME, "
                   "STATIC_PRESSURE, RESIDUAL_PRESSURE, TOTAL_TEST_FLOW) VALUES (:P0, :P1, :P2, "
                   "80, 60, 1000)");
    RowInsert data(db, "INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, "
                       "FLOW_HYDRANT, DIAMETER, COEFFICIENT, PITOT, FLOW) VALUES (:P0, :P1, :P2, "
                       "2.5, 0.9, 20, 500)");
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 0));
    // Each counter holds the last key given out in its table; raised before use, it starts at 1
    // and ends as the value for the generator.
    int outlets = 0, outages = 0, records = 0, tests = 0, rows = 0;
    for (int h = 1; h <= hydrants; ++h) {
        const QString number = QStringLiteral("H%1").arg(h);
        // With 10 districts hydrant 20 falls in district 1 and hydrant 29 in district 10. Streets
        // repeat after 2,500, so hydrants 3 and 2503 both lie on STREET 3.
        hydrant.row({h, number, 1 + h % districts,
                     QStringLiteral("STREET %1 AND %2").arg(h % 2500).arg(h)});
        for (int o = 0; o < 2; ++o)
            outlet.row({++outlets, h, 1 + o});
        for (int o = 0; o < 3; ++o) {
            // Dates spread over about 1,000 days: hydrant 1005 has outages and maintenance 5, 6
            // and 7 days after the start, and tests after 5 and 15.
            outage.row({++outages, h, start.addDays(h % 1000 + o)});
            maintenance.row({++records, h, start.addDays(h % 1000 + o)});
        }
        for (int t = 0; t < 2; ++t) {
            test.row({++tests, h, start.addDays(h % 1000 + 10 * t)});
            // tests still holds the key of the test just written, which ties its four data rows to
            // it.
            for (int d = 0; d < 4; ++d)
                data.row({++rows, tests, number});
        }
    }
    transaction.commit();
    setGenerator(db, "DISTRICT_GEN", districts);
    setGenerator(db, "HYDRANT_OUTLET_TYPES_GEN", 2);
    setGenerator(db, "HYDRANTS_GEN", hydrants);
    setGenerator(db, "HYDRANT_OUTLETS_GEN", outlets);
    setGenerator(db, "HYDRANT_OUTAGES_GEN", outages);
    setGenerator(db, "HYDRANT_MAINTENANCE_GEN", records);
    setGenerator(db, "HYDRANT_TESTS_GEN", tests);
    setGenerator(db, "HYDRANT_TEST_DATA_GEN", rows);
}

void HydrantGenerator::fillNewDatabase(const QString& file, int hydrants, int districts)
{
    DatabaseBuilder::create(benchParams(file));
    // The opened database is a temporary that ends with this statement; the statistics need the
    // file free of other attachments.
    fill(*openBenchDatabase(file), hydrants, districts);
    GeneratedDatabase::recomputeStatistics(file);
}

} // namespace fire::bench
