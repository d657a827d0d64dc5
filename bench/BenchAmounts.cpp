/*
 * Creates and fills the table the report benchmarks read, computing each value from the row index
 * so that every run gets the same data.
 */
#include "bench/BenchAmounts.h"

#include "platform/data/Database.h"
#include "platform/data/firebird/Firebird.h"

namespace fire::bench {

void fillAmounts(Database& db, int rowCount)
{
    fb::TransactionHandle ddl(db.attachment());
    db.attachment().execute(ddl, QStringLiteral("CREATE TABLE BENCH_AMOUNTS (REGION VARCHAR(10), "
                                                "STATION INTEGER, ROWNO INTEGER, AMOUNT "
                                                "NUMERIC(12,2), NOTE VARCHAR(60))"));
    // The table has to be committed before another transaction can use it for the insert.
    ddl.commit();
    Transaction t(db);
    auto insert = db.prepare(QStringLiteral(
        "INSERT INTO BENCH_AMOUNTS VALUES (:REGION, :STATION, :ROWNO, :AMOUNT, :NOTE)"));
    for (int i = 0; i < rowCount; ++i) {
        // Index 1234 gives region R01, station 5 (24 % 20 + 1), row 1235 and amount 174.50 (10 +
        // 658 / 4). Amounts are quarters, which two decimals hold exactly.
        insert->setParam(QStringLiteral("REGION"),
                         QStringLiteral("R%1").arg(i / 1000, 2, 10, QLatin1Char('0')));
        insert->setParam(QStringLiteral("STATION"), (i / 50) % 20 + 1);
        insert->setParam(QStringLiteral("ROWNO"), i + 1);
        insert->setParam(QStringLiteral("AMOUNT"), 10.0 + (i * 37) % 1000 / 4.0);
        insert->setParam(QStringLiteral("NOTE"),
                         QStringLiteral("Generated row %1 of the bench").arg(i));
        insert->execute(db.transaction());
    }
    t.commit();
}

} // namespace fire::bench
