// The hydrant merge and the upkeep dialogs on the hydrant register's benchmark file (made by
// bench_hydrants' generator when absent): the merge of a secondary hydrant with 1,000 flow
// tests (4 data rows and 4 curve rows each), 300 outages and 300 maintenance records, from
// the answer Yes to committed (target under 1 s); "Hydrant Outlets" with 200 sizes, to open
// (100 ms); the outage dialog, to open (100 ms).
// Run by hand: ninja -C build bench_hydrantmerge &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hydrantmerge /tmp/hydrants.fdb
#include "bench/BenchDatabase.h"
#include "bench/HydrantGenerator.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"
#include "services/hydrantupkeep/TfmHydrantOutage.h"
#include "services/hydrantupkeep/TfmMergeHydrant.h"
#include "services/hydrantupkeep/TfmOutlets.h"

#include <cstdio>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

using namespace fire;
using fire::bench::Timings;

namespace {

// Times the merge of two hydrants, the opening of the outlet list and the opening of the outage
// dialog, all on one database file that main creates and fills if it does not exist. Each part
// first stores or looks up the rows it needs outside the measured time, then measures repeated
// runs and reports them against a limit in milliseconds. The merges and the added outlet sizes are
// committed, so the file changes with use. The outage dialog needs a stored outage, and merges,
// which runs first, stores some.
constexpr int hydrants = 50000;
constexpr int districts = 200;
// With four data and four curve rows for each test, one secondary hydrant comes to 1 + 300 + 300 +
// 9 * 1,000 = 9,601 rows.
constexpr int secondaryTests = 1000;
constexpr int secondaryOutages = 300;
constexpr int secondaryRecords = 300;
constexpr int outletSizes = 200;

// The last of count keys drawn at once from a generator.
int drawKeys(Database& db, const char* generator, int count)
{
    // GEN_ID raises the generator by count and answers its new value, so the caller owns the keys
    // from last - count + 1 to last. With the generator at 500, a count of 300 answers 800 and
    // gives 501 to 800. A rollback does not return them.
    Query draw(db.name(), QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                              .arg(QLatin1String(generator))
                              .arg(count));
    draw.open();
    return draw.field(0).asInteger();
}

int storedHydrant(Database& db)
{
    // MIN answers one row even on an empty table, but its value is then NULL, so the register must
    // hold a hydrant.
    Query first(db.name(), QStringLiteral("SELECT MIN(HYDRANT_ID) FROM HYDRANTS"));
    first.open();
    return first.field(0).asInteger();
}

// A hydrant recorded twice, with everything the merge moves.
int storeSecondary(Database& db)
{
    Transaction transaction(db);
    const int id = drawKeys(db, "HYDRANTS_GEN", 1);
    Query hydrant(db.name(), QStringLiteral("INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO, "
                                            "LOCATION_DESCRIPTION) VALUES (:P0, :P1, 'TWICE')"));
    // The key within the number keeps it different for each secondary hydrant stored.
    bench::insertRow(hydrant, {id, QStringLiteral("DUP%1").arg(id)});
    const QDateTime day(QDate(2024, 1, 1), QTime(9, 0));
    Query outage(db.name(), QStringLiteral("INSERT INTO HYDRANT_OUTAGES (HYDRANT_OUTAGE_ID, "
                                           "HYDRANT_ID, OUTAGE_DATE) VALUES (:P0, :P1, :P2)"));
    const int lastOutage = drawKeys(db, "HYDRANT_OUTAGES_GEN", secondaryOutages);
    // Keys count down from the last one drawn, so the loop must not run past the count passed to
    // drawKeys. The dates are a day apart, here from 1 January to 26 October 2024.
    for (int i = 0; i < secondaryOutages; ++i)
        bench::insertRow(outage, {lastOutage - i, id, day.addDays(i)});
    Query record(db.name(), QStringLiteral("INSERT INTO HYDRANT_MAINTENANCE "
                                           "(HYDRANT_MAINTENANCE_ID, HYDRANT_ID, "
                                           "MAINTENANCE_DATE) VALUES (:P0, :P1, :P2)"));
    const int lastRecord = drawKeys(db, "HYDRANT_MAINTENANCE_GEN", secondaryRecords);
    for (int i = 0; i < secondaryRecords; ++i)
        bench::insertRow(record, {lastRecord - i, id, day.addDays(i)});
    Query test(db.name(), QStringLiteral("INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID, "
                                         "TEST_DATE_TIME) VALUES (:P0, :P1, :P2)"));
    Query data(db.name(), QStringLiteral("INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, "
                                         "HYDRANT_TEST_ID, PITOT) VALUES (:P0, :P1, 20)"));
    Query curve(db.name(), QStringLiteral("INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID, "
                                          "FLOW_UNIT, PSI_CALCULATED) VALUES (:P0, :P1, :P2, "
                                          "1000)"));
    int lastTest = drawKeys(db, "HYDRANT_TESTS_GEN", secondaryTests);
    // Drawing each block of 4,000 keys at once saves a query for every row.
    int lastData = drawKeys(db, "HYDRANT_TEST_DATA_GEN", 4 * secondaryTests);
    int lastCurve = drawKeys(db, "PSI_FLOW_GEN", 4 * secondaryTests);
    for (int t = 0; t < secondaryTests; ++t) {
        // Kept in a constant because lastTest has already moved on when the data and curve rows
        // below refer to this test.
        const int key = lastTest--;
        bench::insertRow(test, {key, id, day.addDays(t)});
        for (int row = 0; row < 4; ++row) {
            bench::insertRow(data, {lastData--, key});
            bench::insertRow(curve, {lastCurve--, key, 20 * row});
        }
    }
    transaction.commit();
    return id;
}

// Each run needs a secondary hydrant of its own, since a merge uses it up; storing it stays
// outside the measured time. The main hydrant is the same in all three runs.
void merges(Database& db)
{
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    const int main = storedHydrant(db);
    Timings timings;
    for (int run = 0; run < 3; ++run) {
        const int secondary = storeSecondary(db);
        TfmMergeHydrant window;
        window.SetMainHydrant(main);
        window.SetSecondaryHydrant(secondary);
        // Queued beforehand, because the question comes up inside MergeHydrants, which does not
        // return until it is answered.
        answerer.queue(QMessageBox::Yes);
        timings.add(Timings::measure([&] { window.MergeHydrants(); }));
        // The messages add up over the runs: one question each gives 1, 2 and then 3. Another
        // count means that something else was shown, such as an error, and the last text is
        // printed.
        if (answerer.shown().size() != 1 + run)
            std::printf("the merge showed: %s\n", qPrintable(answerer.shown().last().text));
    }
    report("merge, Yes to committed", timings, 1000);
}

void outletSizeList(Database& db)
{
    Query count(db.name(), QStringLiteral("SELECT COUNT(*) FROM HYDRANT_OUTLET_TYPES"));
    count.open();
    // On a file used before, this is 0 or less and nothing is stored, so the list does not grow
    // with each use.
    const int missing = outletSizes - count.field(0).asInteger();
    if (missing > 0) {
        Transaction transaction(db);
        Query size(db.name(), QStringLiteral("INSERT INTO HYDRANT_OUTLET_TYPES "
                                             "(HYDRANT_OUTLET_TYPE_ID, OUTLET_SIZE, UNIT_CODE, "
                                             "SIZE_DESC) VALUES (:P0, :P1, 'IN', :P2)"));
        const int last = drawKeys(db, "HYDRANT_OUTLET_TYPES_GEN", missing);
        // With all 200 missing, the sizes run from 1.00 to 50.75 in quarter steps.
        for (int i = 0; i < missing; ++i)
            bench::insertRow(size,
                             {last - i, 1.0 + 0.25 * i, QStringLiteral("SIZE %1").arg(last - i)});
        transaction.commit();
    }
    Timings timings;
    for (int run = 0; run < 10; ++run) {
        // The dialog is made and destroyed inside the measured call, so each run starts with a new
        // one; processEvents lets it paint before the time ends.
        timings.add(Timings::measure([] {
            TfmOutlets dialog;
            dialog.show();
            QApplication::processEvents();
        }));
    }
    report("\"Hydrant Outlets\" with 200 sizes, to open", timings, 100);
}

void outageDialog(Database& db)
{
    Query outage(db.name(), QStringLiteral("SELECT FIRST 1 HYDRANT_ID, HYDRANT_OUTAGE_ID FROM "
                                           "HYDRANT_OUTAGES"));
    outage.open();
    Timings timings;
    for (int run = 0; run < 10; ++run) {
        // Made anew outside the measurement, so that no run finds data loaded by the one before
        // it.
        TdmHydrantOutages module;
        module.HydrantId = outage.field(0).asInteger();
        module.OutageId = outage.field(1).asInteger();
        timings.add(Timings::measure([&] {
            TfmHydrantOutage dialog(module);
            dialog.show();
            QApplication::processEvents();
        }));
    }
    report("the outage dialog, to open", timings, 100);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <database file>\n", argv[0]);
        return 2;
    }
    try {
        // Must be settled before the file is created; asked afterwards, it would always be false
        // and the register would stay empty.
        const bool fresh = !QFile::exists(args.at(1));
        if (fresh)
            DatabaseBuilder::create(bench::benchParams(args.at(1)));
        const auto db = bench::openBenchDatabase(args.at(1));
        if (fresh)
            bench::HydrantGenerator::fill(*db, hydrants, districts);
        merges(*db);
        outletSizeList(*db);
        outageDialog(*db);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
