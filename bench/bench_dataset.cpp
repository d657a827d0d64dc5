// A grid's worth of work at the largest size a window may hold: 50,000 rows opened into a
// query, shown through a DatasetModel in a QTableView, 1,000 rows edited with cached
// updates and applied in one transaction. Prints the times and the peak memory.
// Then 10,000 cached modifies applied through statements that find the row by its key
// only, and through UpdateSql::describe statements that also compare every original value;
// the same again on a table with a text blob (a remark), which describe compares as well.
// Run by hand: ninja -C build bench_dataset && QT_QPA_PLATFORM=offscreen build/bench/bench_dataset
#include "bench/BenchDatabase.h"
#include "platform/data/Database.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Decimal.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

using namespace fire;

namespace {

// The loops derive their stride from these sizes: the first edit pass takes every 50,000 / 1,000 =
// 50th row. checkedRows is also the number of rows put in HYDRANTLOG, and it must not exceed the
// rows of a compared table, or the stride in applyModifies becomes 0 and every edit hits the same
// row.
constexpr int tableRows = 50'000;
constexpr int editedRows = 1'000;
constexpr int checkedRows = 10'000;

// Peak resident memory of the process so far, in MB.
double peakMb()
{
    // Linux only: elsewhere the file cannot be opened and the answer is -1. The figure is a
    // high-water mark that never falls, so a later reading includes all earlier phases.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel gives the figure in kB after a six-character label: "VmHWM:  123456 kB" is cut to
    // "123456 kB", then to 123456, and divided by 1024 makes about 120.6 MB.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Makes the database file with both tables and their rows, on an attachment of its own that is
// closed again before main opens the file through openBenchDatabase.
void fill(const fb::ConnectionParams& params)
{
    auto attachment = fb::Attachment::create(params);
    {
        // The table is committed in a transaction of its own, because Firebird lets rows be
        // inserted only once the CREATE TABLE is committed.
        fb::TransactionHandle t(*attachment);
        attachment->execute(
            t, QStringLiteral("CREATE TABLE HYDRANT (ID INTEGER NOT NULL PRIMARY KEY, "
                              "STATION INTEGER, CODE VARCHAR(10), STREET VARCHAR(40), "
                              "NOTE VARCHAR(80), PRESSURE NUMERIC(18,2), FLOW NUMERIC(18,2), "
                              "INSTALLED DATE, TESTED TIMESTAMP, RATIO DOUBLE PRECISION)"));
        t.commit();
    }
    {
        fb::TransactionHandle t(*attachment);
        // Prepared once and executed for each row with new parameter values, which spares parsing
        // the same INSERT 50,000 times.
        fb::Statement insert(
            *attachment, t,
            QStringLiteral("INSERT INTO HYDRANT VALUES (:ID, :STATION, :CODE, :STREET, "
                           ":NOTE, :PRESSURE, :FLOW, :INSTALLED, :TESTED, :RATIO)"));
        for (int i = 1; i <= tableRows; ++i) {
            insert.setParam(QStringLiteral("ID"), i);
            insert.setParam(QStringLiteral("STATION"), i % 40);
            insert.setParam(QStringLiteral("CODE"), QStringLiteral("H%1").arg(i));
            insert.setParam(QStringLiteral("STREET"),
                            QStringLiteral("%1 Main Street").arg(i % 3000));
            insert.setParam(QStringLiteral("NOTE"),
                            QStringLiteral("Flushed, cap replaced, row %1").arg(i));
            // The 2 is the number of decimals, as in the NUMERIC(18,2) column: 6000 + i % 900
            // gives pressures from 60.00 to 68.99.
            insert.setParam(QStringLiteral("PRESSURE"),
                            QVariant::fromValue(Decimal(6000 + i % 900, 2)));
            insert.setParam(QStringLiteral("FLOW"),
                            QVariant::fromValue(Decimal(qint64(i) * 11, 2)));
            insert.setParam(QStringLiteral("INSTALLED"), QDate(1980, 1, 1).addDays(i % 12000));
            // The remainders keep hour and minute in range, so that QTime is valid for every row.
            insert.setParam(QStringLiteral("TESTED"),
                            QDateTime(QDate(2020, 1, 1).addDays(i % 1500), QTime(i % 24, i % 60)));
            // Two rows in three get a fraction that a double can hold only rounded. RATIO is among
            // the columns compared by value later, so the stored number has to come back unchanged
            // for the row to be found.
            insert.setParam(QStringLiteral("RATIO"), i / 3.0);
            insert.execute(t);
        }
        t.commit();
    } // the statement goes before the attachment it was made on
    {
        fb::TransactionHandle t(*attachment);
        attachment->execute(
            t, QStringLiteral("CREATE TABLE HYDRANTLOG (ID INTEGER NOT NULL PRIMARY KEY, "
                              "STATION INTEGER, NOTE VARCHAR(80), TESTED TIMESTAMP, "
                              "REMARKS BLOB SUB_TYPE TEXT)"));
        t.commit();
    }
    {
        fb::TransactionHandle t(*attachment);
        fb::Statement insert(*attachment, t,
                             QStringLiteral("INSERT INTO HYDRANTLOG VALUES (:ID, :STATION, :NOTE, "
                                            ":TESTED, :REMARKS)"));
        for (int i = 1; i <= checkedRows; ++i) {
            insert.setParam(QStringLiteral("ID"), i);
            insert.setParam(QStringLiteral("STATION"), i % 40);
            insert.setParam(QStringLiteral("NOTE"), QStringLiteral("Flow test %1").arg(i));
            insert.setParam(QStringLiteral("TESTED"),
                            QDateTime(QDate(2020, 1, 1).addDays(i % 1500), QTime(i % 24, 0)));
            // The row number makes each remark different, so no two blobs hold the same text.
            insert.setParam(QStringLiteral("REMARKS"),
                            QStringLiteral("Cap replaced, valve stiff, flushed for ten minutes; "
                                           "pressure held at 60 psi. Row %1.")
                                .arg(i));
            insert.execute(t);
        }
        t.commit();
    }
    attachment->detach();
}

// Edits checkedRows rows spread over the table and answers the milliseconds their apply
// (one transaction) takes.
qint64 applyModifies(Database& db, Query& query, UpdateSql& update, int round)
{
    // The query must be open with cached updates on. The update object is set anew on each call,
    // which lets one open query alternate between the two kinds of statement.
    query.setUpdateObject(&update);
    Field& note = query.fieldByName(QStringLiteral("NOTE"));
    // findField gives null where fieldByName would insist on the column: HYDRANTLOG has no FLOW,
    // and there only NOTE is edited.
    Field* flow = query.findField(QStringLiteral("FLOW"));
    // 5 for the 50,000 rows of HYDRANT and 1 for the 10,000 of HYDRANTLOG.
    const int step = query.recordCount() / checkedRows;
    for (int i = 0; i < checkedRows; ++i) {
        query.setRecNo(i * step);
        query.edit();
        // The round number makes the text differ from the one the round before left, so each row
        // is a real change every time.
        note.setValue(QStringLiteral("Round %1, row %2").arg(round).arg(i));
        if (flow)
            flow->setValue(QVariant::fromValue(Decimal(qint64(round) * 100 + i, 2)));
        query.post();
    }
    // Started after the edits, so the time covers applyUpdates, the commit and commitUpdates, but
    // not the filling of the cache.
    QElapsedTimer timer;
    timer.start();
    {
        Transaction t(db);
        query.applyUpdates();
        t.commit();
    }
    // Comes after t.commit(), so the query gives up its pending changes only when the database has
    // them for good.
    query.commitUpdates();
    return timer.elapsed();
}

// The same SET list both ways; only the WHERE differs. Best of three rounds each.
void compareWhere(Database& db, Query& query, const QString& table, const QStringList& columns)
{
    UpdateSql checked;
    checked.describe({table, {QStringLiteral("ID")}, columns});
    UpdateSql keyOnly;
    // Keeps the generated statement up to its first " WHERE " and puts the key condition in place
    // of the rest. This relies on describe writing that word with a space on both sides; if it
    // were not found, left(-1) would keep the whole statement and a second WHERE would follow.
    keyOnly.modifySql =
        checked.modifySql.left(checked.modifySql.indexOf(QLatin1String(" WHERE "))) +
        QStringLiteral(" WHERE ID = :OLD_ID");
    // -1 stands for no time yet, since 0 ms is a possible result.
    qint64 keyOnlyMs = -1;
    qint64 checkedMs = -1;
    for (int round = 0; round < 3; ++round) {
        // Key-only takes rounds 0, 2 and 4, checked takes 1, 3 and 5. The numbers never repeat, so
        // neither side writes values that are already there, and taking turns spreads slow moments
        // of the machine over both.
        const qint64 k = applyModifies(db, query, keyOnly, 2 * round);
        const qint64 c = applyModifies(db, query, checked, 2 * round + 1);
        keyOnlyMs = keyOnlyMs < 0 ? k : std::min(keyOnlyMs, k);
        checkedMs = checkedMs < 0 ? c : std::min(checkedMs, c);
    }
    const QByteArray name = table.toUtf8();
    std::printf("%s: apply %d cached modifies, key-only WHERE        %6lld ms\n", name.constData(),
                checkedRows, static_cast<long long>(keyOnlyMs));
    std::printf("%s: apply %d cached modifies, forTable (all values) %6lld ms  (%.2fx)\n",
                name.constData(), checkedRows, static_cast<long long>(checkedMs),
                keyOnlyMs > 0 ? double(checkedMs) / double(keyOnlyMs) : 0.0);
    // Whole-number arithmetic: with 101 ms for key-only the limit is 303 / 2 = 151 ms.
    std::printf("%s: target: forTable within 1.5x of key-only: %s\n", name.constData(),
                checkedMs <= keyOnlyMs * 3 / 2 ? "met" : "missed");
}

// Milliseconds since the last lap, then starts the next one. Work between two calls, such as a
// peakMb() reading, counts in the later lap.
qint64 lap(QElapsedTimer& timer)
{
    const qint64 ms = timer.elapsed();
    timer.restart();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the database and the queries, so it is destroyed after them and removes a
    // file that is no longer in use.
    QTemporaryDir dir;
    const fb::ConnectionParams params =
        bench::benchParams(dir.filePath(QStringLiteral("bench.fdb")));
    fill(params);

    const auto opened = bench::openBenchDatabase(params.database);
    Database& db = *opened;
    Query query(fireDatabase, QStringLiteral("SELECT * FROM HYDRANT ORDER BY ID"));
    query.setObjectName(QStringLiteral("tqHydrants"));
    UpdateSql update;
    // Sets just the two columns the first edit pass changes, and finds the row by its key.
    update.modifySql = QStringLiteral("UPDATE HYDRANT SET NOTE = :NOTE, PRESSURE = :PRESSURE "
                                      "WHERE ID = :OLD_ID");
    query.setUpdateObject(&update);
    // With this on, post() keeps the change in the query and nothing reaches the table until
    // applyUpdates().
    query.setCachedUpdates(true);
    const double baseMb = peakMb();

    QElapsedTimer timer;
    timer.start();
    query.open();
    const qint64 openMs = lap(timer);
    const double openMb = peakMb();

    DatasetModel model(&query);
    QTableView view;
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    // Lets the view lay out and paint now, so that this cost falls in viewMs and not in the edit
    // time.
    QApplication::processEvents();
    const qint64 viewMs = lap(timer);
    const double viewMb = peakMb();

    Field& note = query.fieldByName(QStringLiteral("NOTE"));
    Field& pressure = query.fieldByName(QStringLiteral("PRESSURE"));
    for (int i = 0; i < editedRows; ++i) {
        query.setRecNo(i * (tableRows / editedRows));
        query.edit();
        note.setValue(QStringLiteral("Edited in the bench, %1").arg(i));
        pressure.setValue(QVariant::fromValue(Decimal(7000 + i, 2)));
        query.post();
    }
    // Work the edits queued for the grid is done here and counted as part of editing.
    QApplication::processEvents();
    const qint64 editMs = lap(timer);

    {
        Transaction t(db);
        query.applyUpdates();
        t.commit();
    }
    query.commitUpdates();
    const qint64 applyMs = lap(timer);

    std::printf("rows %d, columns %d, rows shown in the grid %d\n", query.recordCount(),
                query.fieldCount(), model.rowCount());
    std::printf("baseline (Qt, embedded engine attached)  peak %7.1f MB\n", baseMb);
    std::printf("open %d rows into the query   %6lld ms  peak %7.1f MB (+%.1f MB)\n", tableRows,
                static_cast<long long>(openMs), openMb, openMb - baseMb);
    std::printf("model and table view shown     %6lld ms  peak %7.1f MB\n",
                static_cast<long long>(viewMs), viewMb);
    std::printf("edit %d rows (cached)        %6lld ms\n", editedRows,
                static_cast<long long>(editMs));
    std::printf("apply %d rows, one transaction %6lld ms  peak %7.1f MB\n", editedRows,
                static_cast<long long>(applyMs), peakMb());
    // Compares the peak of the whole process, Qt and engine included, not the growth over the
    // baseline printed above.
    std::printf("target: open under 1 s and under 100 MB: %s\n",
                openMs < 1000 && openMb < 100 ? "met" : "missed");

    // Uses the query that is already open, with the grid still attached to it, so the edits here
    // run with the model listening in both variants.
    compareWhere(db, query, QStringLiteral("HYDRANT"),
                 {QStringLiteral("ID"), QStringLiteral("STATION"), QStringLiteral("CODE"),
                  QStringLiteral("STREET"), QStringLiteral("NOTE"), QStringLiteral("PRESSURE"),
                  QStringLiteral("FLOW"), QStringLiteral("INSTALLED"), QStringLiteral("TESTED"),
                  QStringLiteral("RATIO")});
    Query log(fireDatabase, QStringLiteral("SELECT * FROM HYDRANTLOG ORDER BY ID"));
    log.setObjectName(QStringLiteral("tqHydrantLog"));
    // Set before the edits, as for the first query; no update object is needed here because
    // applyModifies sets one.
    log.setCachedUpdates(true);
    log.open();
    compareWhere(db, log, QStringLiteral("HYDRANTLOG"),
                 {QStringLiteral("ID"), QStringLiteral("STATION"), QStringLiteral("NOTE"),
                  QStringLiteral("TESTED"), QStringLiteral("REMARKS")});
    return 0;
}
