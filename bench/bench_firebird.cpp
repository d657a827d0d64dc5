// Rows per second of our Firebird access against isql-fb on the same file: 100,000 inserts
// in one transaction through one prepared statement, then a fetch of 200,000 rows.
// Run by hand: ninja -C build bench_firebird && build/bench/bench_firebird
#include "bench/BenchDatabase.h"
#include "platform/data/Decimal.h"
#include "platform/data/firebird/Firebird.h"

#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace fire;

namespace {

// Loads table BENCH through our own attachment and statement classes and reads it back, then has
// isql-fb run generated scripts on the same database file and prints both sets of times. Row
// supplies the values for both sides, so the two timed insert loads carry the same data for rows 1
// to 100,000. The order in main matters: the tables are committed before the INSERT is prepared,
// BENCH holds all its rows before either side fetches it, and our attachment is gone before
// isql-fb starts.
constexpr int insertRows = 100'000;
constexpr int fetchRows = 2 * insertRows;

// Both INSERT statements give values without naming columns, so this order must match the
// parameter list in main and the order in Row::literals().
const QString columns = QStringLiteral(
    "ID INTEGER NOT NULL, QTY INTEGER, CODE VARCHAR(10), NAME VARCHAR(40), NOTE VARCHAR(80), "
    "AMOUNT NUMERIC(18,2), TOTAL NUMERIC(18,2), DAY_ON DATE, STAMP TIMESTAMP, RATIO DOUBLE "
    "PRECISION");

// The values of row i, the same for our statement and for isql's literals.
struct Row {
    // Members are initialised in the order they are declared, so day must stay declared before
    // stamp, which reads it. Row 1 gets qty 1, code C1, day 2000-01-02 and stamp 01:01:01 on that
    // day; the days start over at row 9,000.
    explicit Row(int i)
        : id(i), qty(i % 100), code(QStringLiteral("C%1").arg(i % 1000)),
          name(QStringLiteral("Engine company %1").arg(i)),
          note(QStringLiteral("Inspection note for occupancy %1, second floor").arg(i % 5000)),
          amount(qint64(i) * 7 % 100'000'00, 2), total(qint64(i) * 13, 2),
          day(QDate(2000, 1, 1).addDays(i % 9000)),
          stamp(QDateTime(day, QTime(i % 24, i % 60, i % 60))), ratio(i / 7.0)
    {
    }
    int id, qty;
    QString code, name, note;
    Decimal amount, total;
    QDate day;
    QDateTime stamp;
    double ratio;

    QString literals() const
    {
        // The first two arg calls fill %1 and %2, the seven-string call fills %3 to %9 in one go,
        // and the last fills %10. None of the texts holds an apostrophe, so they need no escaping
        // inside the quotes. Seventeen significant digits are enough to carry a double through
        // text unchanged.
        return QStringLiteral("%1, %2, '%3', '%4', '%5', %6, %7, '%8', '%9', %10")
            .arg(id)
            .arg(qty)
            .arg(code, name, note, amount.toString(), total.toString(), day.toString(Qt::ISODate),
                 stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            .arg(ratio, 0, 'g', 17);
    }
};

// 100,000 rows in 2,500 ms give 40,000. A time of 0, or the -1 of a failed isql-fb run, gives 0
// instead of a division by zero or a negative rate.
double perSecond(int rows, qint64 ms)
{
    return ms > 0 ? rows * 1000.0 / double(ms) : 0;
}

// The commit is needed before main prepares its INSERT in another transaction, which could not see
// uncommitted tables.
void createTables(fb::Attachment& attachment)
{
    fb::TransactionHandle t(attachment);
    attachment.execute(t, QStringLiteral("CREATE TABLE BENCH (%1)").arg(columns));
    attachment.execute(t, QStringLiteral("CREATE TABLE BENCH_ISQL (%1)").arg(columns));
    t.commit();
}

// Stores rows from to from + count - 1 in one transaction. The commit and the building of each Row
// fall within the time main measures.
void insert(fb::Attachment& attachment, fb::Statement& statement, int from, int count)
{
    fb::TransactionHandle t(attachment);
    for (int i = from; i < from + count; ++i) {
        const Row r(i);
        statement.setParam(QStringLiteral("ID"), r.id);
        statement.setParam(QStringLiteral("QTY"), r.qty);
        statement.setParam(QStringLiteral("CODE"), r.code);
        statement.setParam(QStringLiteral("NAME"), r.name);
        statement.setParam(QStringLiteral("NOTE"), r.note);
        statement.setParam(QStringLiteral("AMOUNT"), QVariant::fromValue(r.amount));
        statement.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(r.total));
        statement.setParam(QStringLiteral("DAY_ON"), r.day);
        statement.setParam(QStringLiteral("STAMP"), r.stamp);
        statement.setParam(QStringLiteral("RATIO"), r.ratio);
        statement.execute(t);
    }
    t.commit();
}

// Fetches as a dataset does: every row as a list of values. Answers the rows seen.
int fetchAll(fb::Attachment& attachment)
{
    fb::TransactionHandle t(attachment, true);
    fb::Statement statement(attachment, t, QStringLiteral("SELECT * FROM BENCH"));
    statement.open(t);
    int rows = 0;
    // Summing the IDs makes use of every fetched row. They start at 1, so the sum is 0 only when
    // no row came; for 200,000 rows it is 20,000,100,000, too large for an int.
    qint64 checksum = 0;
    while (statement.fetch()) {
        const QVariantList row = statement.row();
        checksum += row.at(0).toInt();
        ++rows;
    }
    statement.close();
    t.commit();
    if (checksum == 0)
        std::puts("(empty table)");
    return rows;
}

int countRows(const fb::ConnectionParams& params, const QString& table)
{
    // Attaches anew, since main has given up its own attachment by the time this is called.
    auto attachment = fb::Attachment::attach(params);
    fb::TransactionHandle t(*attachment, true);
    fb::Statement count(*attachment, t, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    count.open(t);
    const int rows = count.fetch() ? count.value(0).toInt() : 0;
    count.close();
    t.commit();
    attachment->detach();
    return rows;
}

// Answers the milliseconds from process start to exit, so attaching is included, or -1 when
// isql-fb cannot be started or ends with an error code.
qint64 runIsql(const QString& database, const QString& script, const QString& user)
{
    QElapsedTimer timer;
    timer.start();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), user, QStringLiteral("-i"), script,
                QStringLiteral("-o"), QProcess::nullDevice(), database});
    // The -1 here means no time limit; a long insert script would outlast the default of 30
    // seconds.
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", isql.readAllStandardError().constData());
        return -1;
    }
    return timer.elapsed();
}

void writeFile(const QString& path, const std::function<void(QTextStream&)>& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // Declared after file and so destroyed before it, which flushes the buffered text while the
    // file is still open.
    QTextStream out(&file);
    body(out);
}

void report(const char* what, int rows, qint64 ours, qint64 isql)
{
    std::printf("%-7s ours %8lld ms %10.0f rows/s | isql-fb %8lld ms %10.0f rows/s | ours/isql "
                "%.2f\n",
                what, static_cast<long long>(ours), perSecond(rows, ours),
                static_cast<long long>(isql), perSecond(rows, isql),
                isql > 0 ? double(ours) / double(isql) : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const fb::ConnectionParams params =
        bench::benchParams(dir.filePath(QStringLiteral("bench.fdb")));

    auto attachment = fb::Attachment::create(params);
    createTables(*attachment);
    QElapsedTimer timer;
    qint64 oursInsert = 0;
    {
        // This transaction serves only to prepare the statement; each insert call brings its own.
        // The enclosing braces end the statement before the attachment is detached.
        fb::TransactionHandle prepare(*attachment, true);
        fb::Statement statement(*attachment, prepare,
                                QStringLiteral("INSERT INTO BENCH VALUES (:ID, :QTY, :CODE, :NAME, "
                                               ":NOTE, :AMOUNT, :TOTAL, :DAY_ON, :STAMP, :RATIO)"));
        prepare.commit();
        timer.start();
        insert(*attachment, statement, 1, insertRows);
        oursInsert = timer.elapsed();
        // Rows 100,001 to 200,000 only bring BENCH up to the fetch size, so they are left out of
        // the timing.
        insert(*attachment, statement, insertRows + 1, fetchRows - insertRows);
    }
    fetchAll(*attachment); // a first pass warms the page cache as isql's run will find it
    timer.start();
    const int fetched = fetchAll(*attachment);
    const qint64 oursFetch = timer.elapsed();
    if (fetched != fetchRows)
        std::fprintf(stderr, "fetched %d rows, expected %d\n", fetched, fetchRows);
    attachment->detach(); // the embedded engine must let go of the file for isql

    const QString fetchScript = dir.filePath(QStringLiteral("fetch.sql"));
    writeFile(fetchScript, [](QTextStream& out) { out << "SELECT * FROM BENCH;\n"; });
    const QString insertScript = dir.filePath(QStringLiteral("insert.sql"));
    writeFile(insertScript, [](QTextStream& out) {
        out << "SET AUTODDL OFF;\n";
        for (int i = 1; i <= insertRows; ++i)
            out << "INSERT INTO BENCH_ISQL VALUES (" << Row(i).literals() << ");\n";
        // A single commit at the end keeps all the inserts in one transaction, as on our side.
        out << "COMMIT;\n";
    });
    const QString emptyScript = dir.filePath(QStringLiteral("empty.sql"));
    // RDB$DATABASE holds exactly one row, so this run costs little more than starting and
    // attaching.
    writeFile(emptyScript, [](QTextStream& out) { out << "SELECT 1 FROM RDB$DATABASE;\n"; });

    const qint64 isqlStart = runIsql(params.database, emptyScript, params.user);
    const qint64 isqlInsert = runIsql(params.database, insertScript, params.user);
    const qint64 isqlFetch = runIsql(params.database, fetchScript, params.user);

    const int isqlRows = countRows(params, QStringLiteral("BENCH_ISQL"));
    if (isqlRows != insertRows)
        std::fprintf(stderr, "isql-fb inserted %d rows, expected %d\n", isqlRows, insertRows);

    std::printf("Firebird embedded, %s; isql-fb start and attach alone: %lld ms\n",
                qPrintable(params.database), static_cast<long long>(isqlStart));
    report("insert", insertRows, oursInsert, isqlInsert);
    report("fetch", fetchRows, oursFetch, isqlFetch);
    // With isql-fb at 1,000 ms, our fetch may take up to 1,500 ms. A failed isql-fb fetch counts
    // as missed.
    std::printf("target: our fetch within 1.5 times isql-fb's time: %s\n",
                isqlFetch > 0 && double(oursFetch) <= 1.5 * double(isqlFetch) ? "met" : "missed");
    return 0;
}
