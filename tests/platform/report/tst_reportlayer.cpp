// The report layer: definitions that are missing or not ours, groups with totals and page
// numbers laid out once for every output, selections and parameters that reach the query
// only as bound values, queries other than one SELECT refused, and the three outputs.
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportRunner.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QDateEdit>
#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::PdfText;

namespace {

// Runs report definitions through ReportRunner, or straight through ReportDefinition, ReportQuery,
// ReportLayout and ReportPages, and checks what comes out: the text read back from a PDF, the
// items of the pages laid out, painted pixels, or the text of a ReportError. A test typically
// writes a small JSON definition into a temporary directory, or takes a shipped one from
// reportsDir, and puts the rows it needs into the test database first. init() makes settings,
// database and directory anew, so no test sees another's rows or files. Where a run opens a
// window, ModalDriver is armed before the run, because the run returns only after that window is
// closed. A slot ending in _data fills the table that the slot of the same name reads with QFETCH.
const QString reportsDir = QStringLiteral(FIRE_REPORTS_DIR);

// 150 rows in three regions of five stations each, ten rows a station.
struct AmountRow {
    QString region;
    int station;
    int amount;
};

// The rows come in the order the report's query sorts them by: region, then station, then the
// running number. The test inserts them and also adds up its expected counts and sums from them,
// so one change here moves both sides together.
std::vector<AmountRow> amountRows()
{
    std::vector<AmountRow> rows;
    const QStringList regions{QStringLiteral("East"), QStringLiteral("North"),
                              QStringLiteral("West")};
    // Row 0 is East, station 1, amount 100; row 27 has the largest amount, 100 + 999 = 1099; row
    // 28 wraps round to 100 + 1036 % 1000 = 136; row 149 is West, station 1 + 14 % 5 = 5, amount
    // 613. As 37 and 1000 share no factor, the 150 amounts all differ, so a row counted twice or
    // left out changes a sum.
    for (int i = 0; i < 150; ++i)
        rows.push_back({regions.at(i / 50), 1 + (i / 10) % 5, 100 + (i * 37) % 1000});
    return rows;
}

// The texts and totals of a footer stand side by side at one height, so they read back as one line
// such as "Station East/1 count 10 sum 2,665", which the test looks for whole. The totals in the
// group footers name no "of"; those in the report footer say "of": "report". The region header
// carries a count too, which has to be known before the rows of the region are laid out.
const char* groupedReport = R"({
  "format": "fire-report",
  "title": "Station Amounts",
  "page": { "size": "Letter", "margins": [36, 36, 36, 36] },
  "query": "SELECT REGION, STATION, ROWNO, AMOUNT FROM REPORT_AMOUNTS ORDER BY REGION, STATION, ROWNO",
  "groups": [
    { "field": "REGION",
      "header": { "height": 16, "elements": [ { "type": "text", "width": 100, "text": "Region {REGION}", "bold": true },
        { "type": "total", "function": "count", "x": 110, "width": 40, "align": "left" } ] },
      "footer": { "height": 16, "elements": [
        { "type": "text", "width": 150, "text": "Region {REGION} count" },
        { "type": "total", "function": "count", "x": 160, "width": 40, "align": "left" },
        { "type": "text", "x": 210, "width": 30, "text": "sum" },
        { "type": "total", "function": "sum", "field": "AMOUNT", "x": 250, "width": 80, "align": "left" } ] } },
    { "field": "STATION",
      "header": { "height": 16, "elements": [ { "type": "text", "x": 10, "text": "Station {STATION}" } ] },
      "footer": { "height": 16, "elements": [
        { "type": "text", "width": 150, "text": "Station {REGION}/{STATION} count" },
        { "type": "total", "function": "count", "x": 160, "width": 40, "align": "left" },
        { "type": "text", "x": 210, "width": 30, "text": "sum" },
        { "type": "total", "function": "sum", "field": "AMOUNT", "x": 250, "width": 80, "align": "left" } ] } }
  ],
  "bands": {
    "pageHeader": { "height": 20, "elements": [ { "type": "text", "text": "{TITLE} Listing", "bold": true } ] },
    "detail": { "height": 14, "elements": [
      { "type": "text", "x": 20, "width": 100, "text": "Row {ROWNO}" },
      { "type": "field", "field": "AMOUNT", "x": 130, "width": 80, "format": "number" } ] },
    "pageFooter": { "height": 16, "elements": [ { "type": "text", "text": "Page {PAGE} of {PAGES}", "align": "center" } ] },
    "reportFooter": { "height": 16, "elements": [
      { "type": "text", "width": 150, "text": "Grand total count" },
      { "type": "total", "function": "count", "of": "report", "x": 160, "width": 40, "align": "left" },
      { "type": "text", "x": 210, "width": 30, "text": "sum" },
      { "type": "total", "function": "sum", "field": "AMOUNT", "of": "report", "x": 250, "width": 80, "align": "left" } ] }
  }
})";

// The group separator is part of the expected text: 2665 gives "2,665". The locale is named
// outright so that the result does not depend on the machine the test runs on.
QString amount(int value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

// The query goes into the JSON string as it stands, so it may hold single quotes but no double
// quote or backslash. The one detail line prints {FDID}; a test that uses the printed text
// therefore needs a query with that column.
QString definitionOf(const QString& query)
{
    return QStringLiteral(R"({"format": "fire-report", "title": "Listing", "query": "%1",
        "bands": {"detail": {"height": 14, "elements": [{"type": "text", "text": "{FDID}"}]}}})")
        .arg(query);
}

// The words w0, w1, ... of a memo.
QStringList numberedWords(int count)
{
    // Numbering starts at 0, so the last word is one below the count: 40 words end in w39, 700 in
    // w699. Tests look for that last word to find the end of the memo.
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("w%1").arg(i);
    return words;
}

// A report of two rows, N 1 with the words as its memo and N 2 with a short one, under a page
// header naming the row; bands: its detail band and any other after the page header.
QString memoReport(const QStringList& words, const QString& bands)
{
    // Both arguments are put in by a single arg() call, so a percent sign within the words or
    // bands is not taken for a place marker. The words stand in an SQL literal inside a JSON
    // string and must hold no quotes. The closing braces of "bands" and of the whole object follow
    // %2, so bands has to be complete members with their own braces balanced and no comma at the
    // end.
    return QStringLiteral(R"({"format": "fire-report", "title": "Memo",
  "query": "SELECT 1 AS N, CAST('%1' AS BLOB SUB_TYPE TEXT) AS MEMO FROM RDB$DATABASE UNION ALL SELECT 2, CAST('next row' AS BLOB SUB_TYPE TEXT) FROM RDB$DATABASE ORDER BY 1",
  "bands": {"pageHeader": {"height": 14, "elements": [{"type": "text", "text": "top {N}"}]},
    %2}})")
        .arg(words.join(QLatin1Char(' ')), bands);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of one that
// has a _data slot, so a test may insert rows with fixed keys without clearing them up.
class ReportLayerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void faultsNameTheReportAndFile_data();
    void faultsNameTheReportAndFile();
    void groupsTotalsAndPageNumbersToPdf();
    void selectionListsOnlyTheIncident_data();
    void selectionListsOnlyTheIncident();
    void selectionOnAColumnTheQueryLacksIsRefused();
    void onlyOneSelectRuns_data();
    void onlyOneSelectRuns();
    void dateRangeIsAskedAndBound();
    void fixedValueIsBoundWithoutAsking();
    void subListAndPairsOfUserAccounts();
    void codeListsCountPerHeadingAndInAll();
    void printerHandedInGetsThePages();
    void previewIsMaximisedAtPageWidth();
    void wrappedTextBreaksWithinItsWidth();
    void wrappedFieldGrowsItsBand_data();
    void wrappedFieldGrowsItsBand();
    void memoLongerThanAPageGoesOnOverPages();
    void splitFieldPrintsEveryWord_data();
    void splitFieldPrintsEveryWord();
    void everyElementOfABandOverPagesIsPrinted();
    void repeatedTextsAreHeldOnce();
    void pictureIsPaintedInItsPlace();

private:
    // Gives back the full path, as the runner takes a path and the error text is expected to quote
    // it.
    QString write(const QString& name, const QByteArray& content);
    // Only puts the path together; no file is made. Tests rely on that when they check that a
    // cancelled or failed run left nothing at the path.
    QString pdf(const QString& name) const { return dir_->filePath(name); }

    // The three are empty outside a test: init() fills them and cleanup() empties them, so they
    // can be used from within a test function only.
    std::unique_ptr<test::TestSettings> settings_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void ReportLayerTest::init()
{
    // The settings come first and are there when the database is made; cleanup() takes the two
    // down the other way round.
    settings_ = std::make_unique<test::TestSettings>();
    db_ = std::make_unique<test::TestDatabase>();
    dir_ = std::make_unique<QTemporaryDir>();
}

void ReportLayerTest::cleanup()
{
    // The database goes while the settings it was made under still stand. Objects a test makes on
    // its stack, such as a runner or an IncidentFixture, are already gone by now. Dropping the
    // directory last removes the definitions and PDF files written into it.
    db_.reset();
    settings_.reset();
    dir_.reset();
}

QString ReportLayerTest::write(const QString& name, const QByteArray& content)
{
    const QString path = dir_->filePath(name);
    test::TestFiles::write(path, content);
    return path;
}

void ReportLayerTest::faultsNameTheReportAndFile_data()
{
    // A null QByteArray differs from an empty one: isNull() is true only for the first, and the
    // test uses it to choose a path with no file behind it.
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("fault");
    // The rows go wrong at different depths: no file, text that is no JSON, JSON without the
    // format mark, a definition without a query, an unknown element type, and at last queries that
    // fail over a table or a parameter. Whatever the depth, the caller is to get a ReportError
    // with the same opening.
    QTest::newRow("missing file") << QByteArray() << "does not exist";
    QTest::newRow("not JSON") << QByteArray("[Report]\nTitle=Old") << "is not a report definition";
    QTest::newRow("JSON not ours")
        << QByteArray(R"({"title": "x", "query": "SELECT 1 FROM RDB$DATABASE"})")
        << "is not a report definition";
    QTest::newRow("no query") << QByteArray(R"({"format": "fire-report"})") << "has no query";
    QTest::newRow("unknown element")
        << QByteArray(R"({"format": "fire-report", "query": "SELECT 1 FROM RDB$DATABASE",
             "bands": {"detail": {"elements": [{"type": "chart"}]}}})")
        << "element type \"chart\" is not known";
    QTest::newRow("unknown table")
        << QByteArray(R"({"format": "fire-report", "query": "SELECT * FROM NO_SUCH_TABLE"})")
        << "NO_SUCH_TABLE";
    QTest::newRow("parameter not declared")
        << QByteArray(
               R"({"format": "fire-report", "query": "SELECT FDID FROM FDID WHERE FDID = :WHICH"})")
        << ":WHICH has no value";
}

// The text of the error has two parts to check: an opening that names the title and file, the same
// for every row, and the fault itself, which differs.
void ReportLayerTest::faultsNameTheReportAndFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    const QString file = content.isNull() ? dir_->filePath(QStringLiteral("Missing.rpt"))
                                          : write(QStringLiteral("Faulty.rpt"), content);
    ReportRunner runner;
    // None of the faulty definitions holds this title, so finding it in the message shows that it
    // came from the caller and that it is known even when the file cannot be read.
    runner.setReportTitle(QStringLiteral("Faulty Listing"));
    try {
        runner.toPdf(file, pdf(QStringLiteral("out.pdf")));
        // QFAIL records the failure and returns from the test; it throws nothing, so the handler
        // below does not see it. An exception of another type than ReportError is not caught here
        // and fails the test as well.
        QFAIL("the report printed");
    } catch (const ReportError& e) {
        QVERIFY2(
            e.text().startsWith(QStringLiteral("The report \"Faulty Listing\" (%1)").arg(file)),
            qPrintable(e.text()));
        QVERIFY2(e.text().contains(fault), qPrintable(e.text()));
    }
    // A report that fails must not leave an empty or half-written file where the caller asked for
    // its output.
    QVERIFY(!QFile::exists(pdf(QStringLiteral("out.pdf"))));
}

void ReportLayerTest::groupsTotalsAndPageNumbersToPdf()
{
    db_->exec(QStringLiteral("CREATE TABLE REPORT_AMOUNTS (REGION VARCHAR(10), STATION INTEGER, "
                             "ROWNO INTEGER, AMOUNT INTEGER)"));
    const std::vector<AmountRow> rows = amountRows();
    {
        // The inner block ends the transaction before the report runs. The report's query sees the
        // rows because they are committed by then.
        Transaction t(db_->db());
        auto insert = db_->db().prepare(QStringLiteral(
            "INSERT INTO REPORT_AMOUNTS VALUES (:REGION, :STATION, :ROWNO, :AMOUNT)"));
        for (int i = 0; i < int(rows.size()); ++i) {
            insert->setParam(QStringLiteral("REGION"), rows[i].region);
            insert->setParam(QStringLiteral("STATION"), rows[i].station);
            // The running number is counted from 1 and is the last sort key, so the order of the
            // rows within a station is fixed.
            insert->setParam(QStringLiteral("ROWNO"), i + 1);
            insert->setParam(QStringLiteral("AMOUNT"), rows[i].amount);
            insert->execute(db_->db().transaction());
        }
        t.commit();
    }
    const QString file = pdf(QStringLiteral("amounts.pdf"));
    ReportRunner runner;
    QCOMPARE(runner.toPdf(write(QStringLiteral("Amounts.rpt"), groupedReport), file),
             ReportRunner::Outcome::Printed);

    const int pages = PdfText::pageCount(file);
    QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
    QStringList all;
    for (int p = 1; p <= pages; ++p) {
        const QStringList lines = PdfText::page(file, p);
        // Keeps first(), at(1) and last() below within the list and apart from each other: a page
        // needs its header, its footer and at least one line between them.
        QVERIFY2(lines.size() > 2, qPrintable(QString::number(p)));
        QCOMPARE(lines.first(), QStringLiteral("Station Amounts Listing"));
        // Every page holds rows of a region, whose header shows again on a continued page.
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("Region ")), qPrintable(lines.at(1)));
        // The number of pages stands on page 1 already, so the layout must know the total before
        // the footers are final. The total expected here is the one counted in the finished file.
        QCOMPARE(lines.last(), QStringLiteral("Page %1 of %2").arg(p).arg(pages));
        all << lines;
    }
    // The expected figures are worked out from the rows alone, without the report's grouping. Each
    // pair is a count and a sum; a key met for the first time starts at {0, 0}, and East/1 ends at
    // {10, 2665}.
    QMap<QString, std::pair<int, int>> stations, regions;
    int total = 0;
    for (const AmountRow& row : rows) {
        auto& s = stations[QStringLiteral("%1/%2").arg(row.region).arg(row.station)];
        s = {s.first + 1, s.second + row.amount};
        auto& r = regions[row.region];
        r = {r.first + 1, r.second + row.amount};
        total += row.amount;
    }
    // contains() on a string list compares whole lines, so a wrong count or sum fails the test
    // even when the rest of the line is right.
    for (auto it = stations.cbegin(); it != stations.cend(); ++it)
        QVERIFY2(all.contains(QStringLiteral("Station %1 count %2 sum %3")
                                  .arg(it.key())
                                  .arg(it->first)
                                  .arg(amount(it->second))),
                 qPrintable(it.key()));
    for (auto it = regions.cbegin(); it != regions.cend(); ++it)
        QVERIFY2(all.contains(QStringLiteral("Region %1 count %2 sum %3")
                                  .arg(it.key())
                                  .arg(it->first)
                                  .arg(amount(it->second))),
                 qPrintable(it.key()));
    // A count in a group header covers the whole group, also where the header shows again.
    for (int p = 1; p <= pages; ++p) {
        // The line reads like "Region East 50". It splits into three parts because the names of
        // the regions are single words, and part 1 is then the key into the expected regions.
        const QStringList header = PdfText::page(file, p).at(1).split(QLatin1Char(' '));
        QCOMPARE(header.size(), 3);
        QCOMPARE(header.at(2).toInt(), regions.value(header.at(1)).first);
    }
    // The line expected is "Grand total count 150 sum 88,475": 15,000 from the fixed 100 in each
    // row and 73,475 from the changing part.
    QVERIFY(all.contains(QStringLiteral("Grand total count 150 sum %1").arg(amount(total))));
    // Catches rows lost or printed twice where a page breaks. No other band prints a text with
    // "Row " in it, so the filter finds detail lines alone.
    QCOMPARE(all.filter(QStringLiteral("Row ")).size(), 150);
}

void ReportLayerTest::selectionListsOnlyTheIncident_data()
{
    QTest::addColumn<int>("which"); // the stored incident selected; -1: the value below
    QTest::addColumn<QString>("incidentNo");
    QTest::newRow("first") << 0 << QString();
    QTest::newRow("last") << 2 << QString();
    // These two values would change the statement if they were pasted into its text: the first by
    // adding a condition that is true for all rows, the second by ending the query and starting a
    // DELETE. As bound values they are plain strings that match no incident number.
    QTest::newRow("quote") << -1 << QStringLiteral("x' OR '1'='1");
    QTest::newRow("statement") << -1 << QStringLiteral("0'; DELETE FROM FIRE_INCIDENT_MASTER; --");
}

void ReportLayerTest::selectionListsOnlyTheIncident()
{
    QFETCH(int, which);
    QFETCH(QString, incidentNo);
    test::IncidentFixture incidents;
    // The elements of a braced list are evaluated from left to right, so the index in the list is
    // the order of storing, and 0 and 2 are the first and the last incident.
    const QList<test::StoredIncident> stored{incidents.store(QStringLiteral("type=111")),
                                             incidents.store(QStringLiteral("type=321")),
                                             incidents.store(QStringLiteral("type=111"))};
    // For which = -1 this takes incident 0, so department and exposure are those of a real
    // incident and the number is the one thing that cannot match. An empty result is then due to
    // the number.
    const test::StoredIncident chosen = stored.at(std::max(which, 0));
    ReportDefinition definition = ReportDefinition::fromJson(
        definitionOf(QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE, INCIDENTTYPE FROM "
                                    "VIEWINCIDENT ORDER BY INCIDENTNO"))
            .toUtf8(),
        QStringLiteral("Listing.rpt"));
    const ReportSelection selection{
        {QStringLiteral("FDID"), chosen.fdid},
        {QStringLiteral("incidentno"), which < 0 ? incidentNo : chosen.incidentNo},
        {QStringLiteral("EXPOSURE"), chosen.exposure}};
    const ReportRows rows = ReportQuery::read(db_->db(), definition, {}, selection);
    if (which < 0) {
        QCOMPARE(int(rows.rows.size()), 0);
    } else {
        QCOMPARE(int(rows.rows.size()), 1);
        // The incident number proves which row came back; the type is no part of the selection, so
        // it shows that the other columns belong to the same row.
        QCOMPARE(rows.rows.front().at(rows.column(QStringLiteral("INCIDENTNO"))).toString(),
                 chosen.incidentNo);
        QCOMPARE(rows.rows.front().at(rows.column(QStringLiteral("INCIDENTTYPE"))).toString(),
                 chosen.type);
    }
    // All three incidents must still be there, above all after the value that carries a DELETE.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")).toInt(), 3);
}

// A selection that cannot be applied has to stop the report. Were it dropped without a word, the
// report would list every department while the caller believes it is limited to one incident.
void ReportLayerTest::selectionOnAColumnTheQueryLacksIsRefused()
{
    const QString file =
        write(QStringLiteral("Listing.rpt"),
              definitionOf(QStringLiteral("SELECT FDID, NAME FROM FDID")).toUtf8());
    ReportRunner runner;
    runner.setReportTitle(QStringLiteral("Departments"));
    // The query gives FDID and NAME, so there is no column for this value to be compared with.
    runner.setSelection({{QStringLiteral("INCIDENTNO"), QStringLiteral("1")}});
    try {
        runner.toPdf(file, pdf(QStringLiteral("out.pdf")));
        QFAIL("the selection was taken");
    } catch (const ReportError& e) {
        QVERIFY2(e.text().startsWith(QStringLiteral("The report \"Departments\"")),
                 qPrintable(e.text()));
        // The message names the missing column, so that whoever maintains the definition can see
        // what the query has to give.
        QVERIFY2(e.text().contains(QStringLiteral("column INCIDENTNO")), qPrintable(e.text()));
    }
}

void ReportLayerTest::onlyOneSelectRuns_data()
{
    QTest::addColumn<QString>("query");
    // Each row departs from a single reading SELECT in its own way: a plain change, a second
    // statement after a good SELECT, a procedure call, a SELECT that locks the rows it reads, and
    // a block of statements.
    QTest::newRow("delete") << "DELETE FROM FIRECODES";
    QTest::newRow("update") << "UPDATE FIRECODES SET DESCRIPTION = 'X'";
    QTest::newRow("select then delete") << "SELECT * FROM FIRECODES; DELETE FROM FIRECODES";
    QTest::newRow("procedure") << "EXECUTE PROCEDURE GET_TITLEID(1)";
    QTest::newRow("for update") << "SELECT * FROM FIRECODES FOR UPDATE WITH LOCK";
    QTest::newRow("block") << "EXECUTE BLOCK AS BEGIN DELETE FROM FIRECODES; END";
}

void ReportLayerTest::onlyOneSelectRuns()
{
    QFETCH(QString, query);
    const int codes = db_->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODES")).toInt();
    // GEN_ID with a step of 0 reads the generator without moving it. Generators stand outside
    // transactions in Firebird, so a step taken by a statement that is rolled back later would
    // still show here, while the row count would look untouched.
    const int generator =
        db_->scalar(QStringLiteral("SELECT GEN_ID(TITLEID_GEN, 0) FROM RDB$DATABASE")).toInt();
    const ReportDefinition definition =
        ReportDefinition::fromJson(definitionOf(query).toUtf8(), QStringLiteral("Listing.rpt"));
    // Any exception derived from std::exception counts, whether the query is turned down
    // beforehand or by the engine. The two comparisons after it show that nothing had been changed
    // by then.
    QVERIFY_THROWS_EXCEPTION(std::exception, ReportQuery::read(db_->db(), definition, {}, {}));
    QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODES")).toInt(), codes);
    QCOMPARE(db_->scalar(QStringLiteral("SELECT GEN_ID(TITLEID_GEN, 0) FROM RDB$DATABASE")).toInt(),
             generator);
}

void ReportLayerTest::dateRangeIsAskedAndBound()
{
    test::IncidentFixture incidents;
    // Two of the incidents lie ten minutes outside the range, one before its first day and one
    // after its last. The one of 30 June at 22:00 lies late on the last day, so it is listed only
    // if that day counts in full, not just up to midnight at its start.
    incidents.store(QStringLiteral("type=111;alarm=2013-04-30 23:50"));
    const auto may = incidents.store(QStringLiteral("type=111;alarm=2013-05-01 10:00"));
    const auto june = incidents.store(QStringLiteral("type=321;alarm=2013-06-30 22:00"));
    incidents.store(QStringLiteral("type=111;alarm=2013-07-01 00:10"));
    const QString report = reportsDir + QStringLiteral("/IncidentsByType.rpt");
    const QString file = pdf(QStringLiteral("types.pdf"));

    QStringList asked;
    // Armed before toPdf(), which does not return while the dialog is open. Cancelling must end
    // the run with Cancelled and without a file, and the title gathered here shows that exactly
    // one window with the right name was met.
    ModalDriver::onNextModal([&](QWidget* window) {
        asked << window->windowTitle();
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    ReportRunner runner;
    QCOMPARE(runner.toPdf(report, file), ReportRunner::Outcome::Cancelled);
    QCOMPARE(asked, QStringList{QStringLiteral("Report Parameters")});
    QVERIFY(!QFile::exists(file));

    // The same runner is used again after the cancelled run: it has to ask anew and must not
    // remember that it was cancelled.
    ModalDriver::onNextModal([&](QWidget* window) {
        window->findChild<QDateEdit*>(QStringLiteral("edFROMDATE"))->setDate(QDate(2013, 5, 1));
        window->findChild<QDateEdit*>(QStringLiteral("edTODATE"))->setDate(QDate(2013, 6, 30));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QCOMPARE(runner.toPdf(report, file), ReportRunner::Outcome::Printed);
    const QStringList lines = PdfText::page(file, 1);
    QVERIFY2(lines.contains(QStringLiteral("Alarms from 05/01/2013 to 06/30/2013")),
             qPrintable(lines.join('\n')));
    // A listed incident ends in its alarm time, such as 10:00. The line with the date range ends
    // in a year and the count lines in a number without a colon, so this picks out the incident
    // rows alone.
    const QStringList rows = lines.filter(QRegularExpression(QStringLiteral("\\d{2}:\\d{2}$")));
    QCOMPARE(rows.size(), 2);
    // May comes before June, which agrees with the order by type (111 before 321) as well as with
    // the order by time.
    QVERIFY(rows.at(0).contains(may.incidentNo));
    QVERIFY(rows.at(1).contains(june.incidentNo));
    QVERIFY(lines.contains(QStringLiteral("Incidents of type 111: 1")));
    QVERIFY(lines.contains(QStringLiteral("Incidents of type 321: 1")));
    QVERIFY(lines.contains(QStringLiteral("Incidents in all: 2")));
}

void ReportLayerTest::fixedValueIsBoundWithoutAsking()
{
    db_->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('77001', 'Harbor')"));
    db_->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('77002', 'Hill')"));
    const QString report = write(QStringLiteral("Fixed.rpt"),
                                 R"({"format": "fire-report", "title": "One Department",
  "parameters": [ { "name": "WANTED", "type": "text", "ask": false, "default": "77002" } ],
  "query": "SELECT FDID, NAME FROM FDID WHERE FDID = :WANTED",
  "bands": {"detail": {"height": 14, "elements": [{"type": "text", "text": "Department {FDID} {NAME}"}]}}})");
    bool asked = false;
    // The driver stands ready to close a dialog that should not come. Without it a wrongly opened
    // dialog would hold up toPdf() for good; with it the run ends and the flag tells what
    // happened.
    ModalDriver::onNextModal(
        [&](QWidget* window) {
            asked = true;
            ModalDriver::click(window, QStringLiteral("bbCancel"));
        },
        500);
    ReportRunner runner;
    const QString file = pdf(QStringLiteral("fixed.pdf"));
    QCOMPARE(runner.toPdf(report, file), ReportRunner::Outcome::Printed);
    // Waits until the driver has stopped looking before the flag is read. Its callback refers to
    // variables of this function, so it must not be left waiting when the function returns.
    QTRY_VERIFY_WITH_TIMEOUT(!ModalDriver::pending(), 2000);
    QVERIFY(!asked);
    // The whole page is compared: with no header or footer band, one line must be all there is, so
    // department 77001 cannot have been printed beside the one asked for.
    QCOMPARE(PdfText::page(file, 1), QStringList{QStringLiteral("Department 77002 Hill")});
    // A value the caller gives still comes first.
    runner.setParameterValues({{QStringLiteral("WANTED"), QStringLiteral("77001")}});
    QCOMPARE(runner.toPdf(report, file), ReportRunner::Outcome::Printed);
    QCOMPARE(PdfText::page(file, 1), QStringList{QStringLiteral("Department 77001 Harbor")});
}

// Covers a definition whose user line is followed by values from other tables: departments joined
// into one text with commas, and modules listed below as numbers with their names.
void ReportLayerTest::subListAndPairsOfUserAccounts()
{
    db_->exec(QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, LAST_NAME, FIRST_NAME) "
                             "VALUES (41, 'JSMITH', 'Smith', 'Jane')"));
    // The second user's last name sorts before the first one's, but his user name sorts after it.
    // The position check below therefore tells an order by user name from an order by last name.
    db_->exec(QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, LAST_NAME, FIRST_NAME) "
                             "VALUES (42, 'RBROWN', 'Brown', 'Rob')"));
    db_->exec(QStringLiteral("INSERT INTO OVFDID (USERID, FDID) VALUES (41, '11111')"));
    db_->exec(QStringLiteral("INSERT INTO OVFDID (USERID, FDID) VALUES (41, '22222')"));
    // Module 0 is an ordinary module and has to be listed like the others, not taken for a missing
    // value.
    db_->exec(QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID) VALUES (41, 0)"));
    db_->exec(QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID) VALUES (41, 5)"));
    db_->exec(QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID) VALUES (42, 7)"));
    const QString file = pdf(QStringLiteral("users.pdf"));
    ReportRunner runner;
    runner.toPdf(reportsDir + QStringLiteral("/UserAccounts.rpt"), file);
    const QStringList lines = PdfText::page(file, 1);
    const qsizetype jane = lines.indexOf(QStringLiteral("User JSMITH Name Smith, Jane"));
    const qsizetype rob = lines.indexOf(QStringLiteral("User RBROWN Name Brown, Rob"));
    // Checked before the lines after each name are cut out, as indexOf() gives -1 for a line that
    // is not there and the offsets below would then point at the wrong lines.
    QVERIFY2(jane >= 0 && rob > jane, qPrintable(lines.join('\n')));
    QCOMPARE(lines.mid(jane + 1, 4),
             (QStringList{QStringLiteral("Departments 11111, 22222 Admin level 0"),
                          QStringLiteral("Modules:"), QStringLiteral("0 Incident reporting"),
                          QStringLiteral("5 Prevention")}));
    // Starts two lines below the name because the line with departments and admin level comes
    // between; this user has no departments, and that line is not compared. His list holds module
    // 7 alone, so the modules of the first user have not run over into it.
    QCOMPARE(lines.mid(rob + 2, 2),
             (QStringList{QStringLiteral("Modules:"), QStringLiteral("7 Services")}));
}

void ReportLayerTest::codeListsCountPerHeadingAndInAll()
{
    // The codes are already in the test database and are not written by this test, so the expected
    // counts are read from it instead of being fixed numbers here.
    const int codes = db_->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODES")).toInt();
    const int typeCodes = db_->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRECODES C JOIN "
                                                     "FIRECODEHEADING H ON H.TITLE_ID = C.TITLE_ID "
                                                     "WHERE H.TITLE = 'INCIDENT TYPE'"))
                              .toInt();
    // Without any code of this heading the check on its count line would say nothing about
    // counting.
    QVERIFY(typeCodes > 0);
    const QString file = pdf(QStringLiteral("codes.pdf"));
    ReportRunner runner;
    runner.toPdf(reportsDir + QStringLiteral("/CodeLists.rpt"), file);
    QStringList all;
    for (const QStringList& page : PdfText::pages(file))
        all << page;
    QVERIFY(all.contains(QStringLiteral("Codes in INCIDENT TYPE: %1").arg(typeCodes)));
    QVERIFY(all.contains(QStringLiteral("Codes in all: %1").arg(codes)));
}

void ReportLayerTest::printerHandedInGetsThePages()
{
    const QString report = write(QStringLiteral("Listing.rpt"),
                                 definitionOf(QStringLiteral("SELECT FDID FROM FDID")).toUtf8());
    // The row is added after the definition has been written; that does no harm, since the query
    // runs in toPrinter().
    db_->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('77001', 'Harbor')"));
    QPrinter printer;
    // The printer writes to a PDF file, so the path through QPrinter can be tested without a
    // device and its pages read back as text.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf(QStringLiteral("printed.pdf")));
    ReportRunner runner;
    QCOMPARE(runner.toPrinter(report, &printer), ReportRunner::Outcome::Printed);
    QVERIFY(PdfText::page(pdf(QStringLiteral("printed.pdf")), 1).contains(QStringLiteral("77001")));
}

void ReportLayerTest::wrappedTextBreaksWithinItsWidth()
{
    // A wrapped text prints whole over several lines within its width; a plain one is cut
    // short on its one line. Its measured height grows as the width shrinks.
    QStringList words;
    for (int i = 0; i < 30; ++i)
        words << QStringLiteral("w%1").arg(i);
    const QString text = words.join(QLatin1Char(' '));
    const QString serif = QStringLiteral("Liberation Serif");
    const double height = ReportItem::wrappedHeight(text, serif, 8, false, 150);
    // More than twice the height of a single word means at least three lines, which the count of
    // line breaks in the printed text confirms below.
    QVERIFY(height > 2 * ReportItem::wrappedHeight(QStringLiteral("w0"), serif, 8, false, 150));
    QVERIFY(ReportItem::wrappedHeight(text, serif, 8, false, 75) > height);
    // QFontInfo tells which font is really used. If this family were not installed, Qt would
    // quietly take another one and the widths measured here would be those of a different font.
    QCOMPARE(QFontInfo(ReportItem::fontOf(serif, 8, false)).family(), serif);

    ReportPages pages;
    // Built by hand, without a query or a layout, so that only measuring and painting are tested.
    // With no margins the coordinates of the items count from the corner of the sheet.
    pages.pageLayout =
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    pages.pages.emplace_back();
    ReportItem wrapped;
    wrapped.text = text;
    wrapped.fontSize = 8;
    wrapped.fontFamily = serif;
    wrapped.wrap = true;
    wrapped.rect = QRectF(0, 0, 150, height);
    ReportItem plain = wrapped;
    plain.wrap = false;
    // Starts at x = 300, well to the right of the wrapped item, which ends at x = 150, so the two
    // texts do not overlap. One line of height is all it gets.
    plain.rect = QRectF(300, 0, 150, 12);
    pages.pages.back().items = {wrapped, plain};
    const QString file = pdf(QStringLiteral("wrapped.pdf"));
    QVERIFY(pages.writePdf(file));
    const QString printed = PdfText::page(file, 1).join(QLatin1Char('\n'));
    QVERIFY(printed.contains(QStringLiteral("w29")));
    QVERIFY(printed.count(QLatin1Char('\n')) >= 2);
    // Both items print the first word, hence two. The blank after it keeps the search to w0
    // itself. The last word comes once, from the wrapped item, because the plain one is cut short
    // before it gets there.
    QCOMPARE(printed.count(QStringLiteral("w0 ")), 2);
    QCOMPARE(printed.count(QStringLiteral("w29")), 1);
}

void ReportLayerTest::wrappedFieldGrowsItsBand_data()
{
    // The field is 14 high: an element starting right at its bottom edge is below it too.
    QTest::addColumn<int>("afterY");
    QTest::newRow("a gap below") << 16;
    QTest::newRow("exactly below") << 14;
}

void ReportLayerTest::wrappedFieldGrowsItsBand()
{
    // A memo of many words in a narrow field: every word prints, and what follows it in its
    // band and the next row come below its last line instead of over it.
    QFETCH(int, afterY);
    const QStringList words = numberedWords(40);
    const QString report =
        write(QStringLiteral("Memo.rpt"),
              memoReport(words, QStringLiteral(R"("detail": {"height": 14, "elements": [
    {"type": "field", "field": "MEMO", "width": 120, "wrap": true},
    {"type": "text", "y": %1, "text": "after {N}"}]})")
                                    .arg(afterY))
                  .toUtf8());
    const QString file = pdf(QStringLiteral("memo.pdf"));
    ReportRunner runner;
    runner.toPdf(report, file);
    const QStringList lines = PdfText::page(file, 1);
    // The first page's header shows the first row.
    QCOMPARE(lines.value(0), QStringLiteral("top 1"));
    const QString printed = lines.join(QLatin1Char(' '));
    // The word boundaries matter: a plain search for w1 would also be met by w10 to w19, and a
    // lost word would go unnoticed. The lines are joined first because the words are spread over
    // many of them.
    for (const QString& word : words)
        QVERIFY2(printed.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))),
                 qPrintable(printed));
    const qsizetype after = lines.indexOf(QStringLiteral("after 1"));
    QVERIFY2(after > 2, qPrintable(lines.join('\n')));
    // The text must follow the last line of the memo directly. Were the band not grown, it would
    // stand at its own height among the first lines of the memo.
    QVERIFY(lines.at(after - 1).endsWith(QStringLiteral("w39")));
    QCOMPARE(lines.mid(after + 1, 2), (QStringList{"next row", "after 2"}));
}

void ReportLayerTest::memoLongerThanAPageGoesOnOverPages()
{
    // A memo longer than a page, below a label: what fits prints down to the page footer, the
    // rest goes on at the top of the next pages, and what follows it comes after its last
    // line. Nothing is lost beyond a page's foot nor printed under its footer.
    const QStringList words = numberedWords(700);
    // The memo starts at y = 14, below the label, and the last text at y = 30, below the field as
    // defined. That text is pushed down by as much as the memo grows, here over several pages.
    const QString report =
        write(QStringLiteral("LongMemo.rpt"),
              memoReport(words, QStringLiteral(R"("detail": {"height": 14, "elements": [
    {"type": "text", "text": "label {N}"},
    {"type": "field", "field": "MEMO", "y": 14, "width": 120, "wrap": true},
    {"type": "text", "y": 30, "text": "after {N}"}]},
    "pageFooter": {"height": 14, "elements": [{"type": "text", "text": "foot {PAGE} of {PAGES}"}]})"))
                  .toUtf8());
    const QString file = pdf(QStringLiteral("longmemo.pdf"));
    ReportRunner runner;
    runner.toPdf(report, file);
    const QList<QStringList> pages = PdfText::pages(file);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList& lines = pages.at(page);
        QVERIFY2(lines.size() > 2, qPrintable(lines.join('\n')));
        QCOMPARE(lines.last(), QStringLiteral("foot %1 of %2").arg(page + 1).arg(pages.size()));
        // Takes off the page header and footer, so that the lines of all pages put together read
        // as one unbroken band. The size check above leaves at least one line per page.
        printed << lines.mid(1, lines.size() - 2);
    }
    QCOMPARE(printed.value(0), QStringLiteral("label 1"));
    // Drops the label and keeps what comes before the first " after 1", which is the memo alone.
    // Comparing it with the joined words finds words lost, doubled or out of order at a page
    // break.
    const QString memo =
        printed.mid(1).join(QLatin1Char(' ')).section(QStringLiteral(" after 1"), 0, 0);
    QCOMPARE(memo, words.join(QLatin1Char(' ')));
    // The second row follows at once, with its short memo on one line and nothing left over from
    // the long one.
    QCOMPARE(printed.mid(printed.indexOf(QStringLiteral("after 1"))),
             (QStringList{"after 1", "label 2", "next row", "after 2"}));
    // What follows the memo goes on the page of its last line: no page is broken after it.
    const QStringList& last = pages.last();
    QVERIFY2(last.join(QLatin1Char(' ')).contains(QStringLiteral("w699 after 1 label 2")),
             qPrintable(QStringLiteral("%1 and %2 lines: ")
                            .arg(pages.at(pages.size() - 2).size())
                            .arg(pages.at(pages.size() - 1).size()) +
                        last.join('\n')));
}

void ReportLayerTest::splitFieldPrintsEveryWord_data()
{
    // Size and width decide how many lines the memo needs and how high they are, and so where the
    // pages break; the resolution decides how wide the text is set. The rows vary them because a
    // word may be lost with one combination and not with another.
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dpi"); // a printer's resolution; 0: the PDF file
    QTest::newRow("12 pt in 250 points to PDF") << 12.0 << 250 << 0;
    QTest::newRow("12 pt in 250 points printed at 300 dpi") << 12.0 << 250 << 300;
    QTest::newRow("9 pt in 250 points printed at 300 dpi") << 9.0 << 250 << 300;
    QTest::newRow("9 pt in 120 points printed at 300 dpi") << 9.0 << 120 << 300;
    QTest::newRow("10 pt in 400 points printed at 600 dpi") << 10.0 << 400 << 600;
}

void ReportLayerTest::splitFieldPrintsEveryWord()
{
    // A memo of 6,000 words broken over pages, to a PDF file and to printers of lower
    // resolutions, where the text is set a little wider than it was measured: every word is
    // printed once and in order, none lost at a page's foot where a piece ends.
    QFETCH(double, size);
    QFETCH(int, width);
    QFETCH(int, dpi);
    // Words of a remark, each numbered so that it can be found.
    const QStringList said = QStringLiteral("the,engine,company,arrived,laid,a,supply,line,and,"
                                            "ventilated,roof,while,crew,searched,upper,stairs")
                                 .split(QLatin1Char(','));
    // The number makes each word unique although the 16 words repeat: word 0 is "the0", word 16
    // "the16", word 17 "engine17".
    QStringList words;
    for (int i = 0; i < 6000; ++i)
        words << said.at(i % said.size()) + QString::number(i);
    db_->exec(QStringLiteral("CREATE TABLE REPORT_MEMOS (N INTEGER, MEMO BLOB SUB_TYPE TEXT)"));
    {
        Transaction t(db_->db());
        auto insert =
            db_->db().prepare(QStringLiteral("INSERT INTO REPORT_MEMOS VALUES (1, :MEMO)"));
        // The memo is about 60,000 characters long (31,125 of words, 22,890 of digits, 5,999
        // blanks). It goes into a table as a bound value instead of standing in the query as the
        // shorter memos of the other tests do.
        insert->setParam(QStringLiteral("MEMO"), words.join(QLatin1Char(' ')));
        insert->execute(db_->db().transaction());
        t.commit();
    }
    const QString report = write(QStringLiteral("Split.rpt"),
                                 QStringLiteral(R"({"format": "fire-report", "title": "Split",
  "query": "SELECT N, MEMO FROM REPORT_MEMOS",
  "bands": {"pageHeader": {"height": 14, "elements": [{"type": "text", "text": "top"}]},
    "detail": {"height": 14, "elements": [
      {"type": "field", "field": "MEMO", "x": 20, "width": %1, "size": %2, "wrap": true}]},
    "pageFooter": {"height": 14, "elements": [{"type": "text", "text": "foot {PAGE}"}]}}})")
                                     .arg(width)
                                     .arg(size)
                                     .toUtf8());
    const QString file = pdf(QStringLiteral("split.pdf"));
    ReportRunner runner;
    if (dpi > 0) {
        // The printer lives within this block only, so it is gone before the file it wrote is
        // read. The resolution is set before the run, as the pages are painted at it.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(dpi);
        printer.setOutputFileName(file);
        QCOMPARE(runner.toPrinter(report, &printer), ReportRunner::Outcome::Printed);
    } else {
        QCOMPARE(runner.toPdf(report, file), ReportRunner::Outcome::Printed);
    }
    const QList<QStringList> pages = PdfText::pages(file);
    QVERIFY2(pages.size() > 3, qPrintable(QString::number(pages.size())));
    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList& lines = pages.at(page);
        QVERIFY2(lines.size() > 2, qPrintable(lines.join('\n')));
        QCOMPARE(lines.first(), QStringLiteral("top"));
        QCOMPARE(lines.last(), QStringLiteral("foot %1").arg(page + 1));
        printed << lines.mid(1, lines.size() - 2);
    }
    // Joining the lines with blanks and splitting again gives back the row of words, wherever the
    // lines and pages were broken.
    const QStringList shown = printed.join(QLatin1Char(' ')).split(QLatin1Char(' '));
    // Gathered for the message: the count and the first 20 missing words show where the text was
    // cut, which comparing two lists of 6,000 does not. The comparison after it is the stricter
    // one, as it also finds words doubled or out of order.
    QStringList lost;
    for (const QString& word : words)
        if (!shown.contains(word))
            lost << word;
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 lost: ").arg(lost.size()) +
                                        lost.mid(0, 20).join(QLatin1Char(' '))));
    QCOMPARE(shown, words);
}

void ReportLayerTest::everyElementOfABandOverPagesIsPrinted()
{
    // Beside a memo that runs over pages: a label and a line at its top, a label further
    // down beside it; below it, a label that follows its last line. Each is printed once,
    // within its page, on the page where its place falls.
    const QStringList words = numberedWords(1500);
    // The field ends at y = 60 as defined. The texts at 0 and 30 and the line at 16 lie beside it
    // and keep their places; the text at 62 lies below it and moves down with the end of the memo.
    const QString report =
        write(QStringLiteral("Beside.rpt"),
              memoReport(words, QStringLiteral(R"("detail": {"height": 14, "elements": [
    {"type": "field", "field": "MEMO", "x": 130, "width": 200, "height": 60, "wrap": true},
    {"type": "text", "width": 120, "text": "Remarks of {N}"},
    {"type": "line", "y": 16, "width": 120, "height": 0},
    {"type": "text", "y": 30, "width": 120, "text": "beside {N}"},
    {"type": "text", "y": 62, "width": 120, "text": "after {N}"}]},
    "pageFooter": {"height": 14, "elements": [{"type": "text", "text": "foot {PAGE}"}]})"))
                  .toUtf8());
    const QString file = pdf(QStringLiteral("beside.pdf"));
    ReportRunner runner;
    QCOMPARE(runner.toPdf(report, file), ReportRunner::Outcome::Printed);
    const QList<QStringList> pages = PdfText::pages(file);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    // Gives the page numbers, counted from 1, once for each time the text is found: twice on page
    // 1 would give {1, 1}. Comparing with a list of one page thus checks the place and that it is
    // printed once.
    const auto pagesWith = [&](const QString& text) {
        QList<int> found;
        for (int page = 0; page < pages.size(); ++page)
            for (int n = int(pages.at(page).join(QLatin1Char(' ')).count(text)); n > 0; --n)
                found << page + 1;
        return found;
    };
    QCOMPARE(pagesWith(QStringLiteral("Remarks of 1")), QList<int>{1});
    QCOMPARE(pagesWith(QStringLiteral("beside 1")), QList<int>{1});
    const QList<int> memoEnd = pagesWith(QStringLiteral("w1499"));
    QCOMPARE(memoEnd.size(), 1);
    // Compared with the page where the last word was found and not with a fixed number, so the
    // test holds however many pages the fonts make of the memo.
    QCOMPARE(pagesWith(QStringLiteral("after 1")), memoEnd);
    QCOMPARE(pagesWith(QStringLiteral("Remarks of 2")), QList<int>{int(pages.size())});

    // The line too lies within its page, as everything else laid out does.
    const ReportDefinition definition = ReportDefinition::fromFile(report);
    const ReportRows rows = ReportQuery::read(db_->db(), definition, {}, {});
    const ReportPages laidOut =
        ReportLayout(definition, rows, {}, QStringLiteral("Beside"), QDate::currentDate()).run();
    // Shows that this layout matches the printed file, so that what is found on its pages holds
    // for the file too.
    QCOMPARE(laidOut.pageCount(), int(pages.size()));
    // Asked for in points, the unit of the items' places; it is the height within the margins,
    // from which an item must not stick out.
    const double height = laidOut.pageLayout.paintRect(QPageLayout::Point).height();
    int lines = 0;
    for (int page = 0; page < laidOut.pageCount(); ++page)
        for (const ReportItem& item : laidOut.pages[page].items) {
            QVERIFY2(item.rect.top() >= 0 && item.rect.bottom() <= height,
                     qPrintable(QStringLiteral("page %1: %2 at %3")
                                    .arg(page + 1)
                                    .arg(item.text)
                                    .arg(item.rect.top())));
            if (item.kind == ReportItem::Kind::Line) {
                ++lines;
                // The pages are gone through in order, so the first line met belongs to row 1 and
                // must be on page index 0; the second belongs to row 2, which begins on the last
                // page.
                QCOMPARE(page, lines == 1 ? 0 : laidOut.pageCount() - 1);
            }
        }
    QCOMPARE(lines, 2);
}

void ReportLayerTest::previewIsMaximisedAtPageWidth()
{
    const QString report = write(QStringLiteral("Listing.rpt"),
                                 definitionOf(QStringLiteral("SELECT FDID FROM FDID")).toUtf8());
    bool maximised = false;
    int pages = 0;
    int shownPage = 0;
    int scrolledBy = -1;
    int pageWidth = 0;
    int viewWidth = 0;
    // Armed before toPreview(), which returns after the preview has been closed. The values are
    // copied out while the window is there and compared after the run.
    ModalDriver::onNextModal([&](QWidget* window) {
        auto* preview = qobject_cast<ReportPreview*>(window);
        QVERIFY(preview);
        maximised = preview->windowState().testFlag(Qt::WindowMaximized);
        pages = preview->pageCount();
        // Lets the event loop run for a moment, so that the window has taken its size and the view
        // has fitted its page before anything is measured.
        QTest::qWait(50);
        ReportPageView* view = preview->pageView();
        shownPage = view->currentPage();
        // It opens at the top of page 1, the page as wide as the view less its margins.
        scrolledBy = view->verticalScrollBar()->value();
        viewWidth = view->viewport()->width();
        QImage shot = view->viewport()->grab().toImage();
        // Counts the white pixels along one row across the view: the page is white and what
        // surrounds it is not. For a view 1000 pixels wide more than 900 must be white, which
        // leaves room for the margins and for text that crosses the row.
        const int middle = shot.height() / 2;
        for (int x = 0; x < shot.width(); ++x)
            pageWidth += shot.pixelColor(x, middle) == Qt::white ? 1 : 0;
        preview->reject();
    });
    ReportRunner runner;
    QCOMPARE(runner.toPreview(report), ReportRunner::Outcome::Printed);
    QVERIFY(maximised);
    QCOMPARE(pages, 1);
    QCOMPARE(shownPage, 1);
    QCOMPARE(scrolledBy, 0);
    QVERIFY2(pageWidth > viewWidth * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(pageWidth).arg(viewWidth)));
}

void ReportLayerTest::repeatedTextsAreHeldOnce()
{
    // A long report shows millions of texts, most of them repeated row after row (a crew
    // down its rows): a page holds each of its texts once however many of its places show
    // it, and holds what it shows even once the rows are gone.
    const QString file = write(QStringLiteral("Crews.rpt"), R"({"format": "fire-report",
        "title": "Crew Listing",
        "query": "WITH RECURSIVE D (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 200) SELECT N, 'ENGINE ' || (N / 100) AS CREW, 'ROW ' || N AS NAME FROM D ORDER BY 1",
        "bands": {
          "pageHeader": { "height": 20, "elements": [ { "type": "text", "text": "{TITLE}" } ] },
          "detail": { "height": 14, "elements": [
            { "type": "field", "field": "NAME", "width": 80 },
            { "type": "field", "field": "CREW", "x": 90, "width": 100 } ] },
          "pageFooter": { "height": 16, "elements": [
            { "type": "text", "text": "Page {PAGE} of {PAGES}", "align": "center" } ] } }})");
    // The runner is a temporary and gone at the end of this line. The pages are looked at
    // afterwards, so they must own the texts they show or share in owning them.
    const std::optional<ReportPages> pages = ReportRunner().layOut(file);
    QVERIFY(pages.has_value());
    const int count = pages->pageCount();
    QVERIFY2(count > 2, qPrintable(QString::number(count)));
    QMap<QString, int> shown;
    // Sharing is checked page by page; the same text may be held again on another page, as the
    // header is.
    for (int p = 0; p < count; ++p) {
        // Where each text of the page is held.
        QMap<QString, QSet<const QChar*>> held;
        for (const ReportItem& item : pages->pages[p].items) {
            // QString shares its characters between copies, so equal addresses mean one buffer
            // behind several items. constData() reads the address without making a copy of its
            // own, which would spoil the check.
            held[item.text].insert(item.text.constData());
            ++shown[item.text];
        }
        // The keys of the map are sorted, and the title comes before the texts that start with
        // ENGINE, Page and ROW.
        QCOMPARE(held.firstKey(), QStringLiteral("Crew Listing"));
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            QVERIFY2(it->size() == 1, qPrintable(QStringLiteral("page %1 holds %2 %3 times")
                                                     .arg(p + 1)
                                                     .arg(it.key())
                                                     .arg(it->size())));
    }
    // N / 100 is a division of whole numbers: rows 1 to 99 give ENGINE 0, rows 100 to 199 give
    // ENGINE 1, and row 200 alone gives ENGINE 2. Hence 99 and 100.
    QCOMPARE(shown.value(QStringLiteral("ENGINE 0")), 99);
    QCOMPARE(shown.value(QStringLiteral("ENGINE 1")), 100);
    QCOMPARE(shown.value(QStringLiteral("Crew Listing")), count);
    QCOMPARE(shown.value(QStringLiteral("ROW 150")), 1);
    QCOMPARE(shown.value(QStringLiteral("Page 2 of %1").arg(count)), 1);
}

void ReportLayerTest::pictureIsPaintedInItsPlace()
{
    // A picture field shows its row's picture in the element's place, each row its own.
    const ReportDefinition definition = ReportDefinition::fromJson(
        R"({"format": "fire-report", "query": "SELECT 1 FROM RDB$DATABASE",
            "bands": { "detail": { "height": 60, "elements": [
              { "type": "picture", "field": "DIAGRAM", "x": 100, "width": 50, "height": 50 } ] } }})",
        QStringLiteral("Pictures.rpt"));
    ReportRows rows;
    // The column's name is what ties the picture element to the value in each row, so it has to
    // match the element's field.
    rows.columns = QStringList{QStringLiteral("DIAGRAM")};
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "JPEG"));
        rows.rows.push_back(QVariantList{jpeg});
    }
    const ReportPages pages =
        ReportLayout(definition, rows, {}, QStringLiteral("Pictures"), QDate::currentDate()).run();
    QCOMPARE(pages.pageCount(), 1);
    QImage page(600, 800, QImage::Format_RGB32);
    // Sets the image to 72 dots per inch (2835 per metre), so that one point of the layout is one
    // pixel and the places in the definition can be used as pixel coordinates.
    page.setDotsPerMeterX(qRound(72 / 0.0254));
    page.setDotsPerMeterY(qRound(72 / 0.0254));
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&page);
        pages.paintPage(painter, 0);
    }
    // The middle of each row's picture, and beside it.
    const auto near = [](QColor seen, QColor wanted) {
        return std::abs(seen.red() - wanted.red()) < 40 &&
               std::abs(seen.green() - wanted.green()) < 40 &&
               std::abs(seen.blue() - wanted.blue()) < 40;
    };
    // The picture covers x 100 to 150 and y 0 to 50, so its middle is at 125, 25. The second row's
    // band starts 60 lower, which puts its middle at 85. The point at x = 60 lies left of the
    // picture and has to stay white.
    QVERIFY(near(page.pixelColor(125, 25), Qt::red));
    QVERIFY(near(page.pixelColor(125, 85), Qt::blue));
    QVERIFY(near(page.pixelColor(60, 25), Qt::white));
}

FIRE_TEST_MAIN(ReportLayerTest)
#include "tst_reportlayer.moc"
