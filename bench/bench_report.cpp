// Two runs of the report engine, each to the moment the preview shows its first page.
//
// Without arguments: a report of 10,000 rows in two group levels with sums and "Page {PAGE}
// of {PAGES}", on a new database: to a PDF file, and until the preview shows its first page
// (twice). Prints the times, the peak memory and the memory the program holds once the
// preview has closed. Targets: PDF under 3 s and 200 MB; first preview page under 1 s.
//
// With a folder: the shipped "Incidents by Type" for a month and for a year at 10,000, 100,000
// and 1,000,000 incidents (or the sizes given), each run as the report menu runs it with its
// preview (the parameters given as the parameter window gives them), until the preview shows
// its first page; and its statement alone, read to its last row, beside isql-fb running the
// same statement on the same file straight after, each with its page fetches and the ratio.
// Targets at 1,000,000: a month under 1 s to the first page, a year under 5 s, the statement
// within 2x of isql-fb. The files (report<incidents>.fdb in the folder) are made and filled on
// first use and kept; a million incidents, their alarms over ten years as a department's, take
// about half an hour (gen_incidents makes the same file: gen_incidents
// <folder>/report1000000.fdb 1000000 20260301 --years=10); smaller files spread theirs over the
// generator's 700 days.
// With --whole after the folder and one size: "Incidents by Type" over every alarm of the
// file, once, to the first page shown, with its page count and the peak memory (target at
// 1,000,000 incidents: under 600 MB, some 23,000 pages).
// Run by hand:
//   ninja -C build bench_report && QT_QPA_PLATFORM=offscreen build/bench/bench_report
//   QT_QPA_PLATFORM=offscreen build/bench/bench_report /work/bench-data [incidents...]
#include "bench/AttachmentFetches.h"
#include "bench/BenchAmounts.h"
#include "bench/BenchDatabase.h"
#include "bench/EngineFigures.h"
#include "bench/FreshDatabase.h"
#include "bench/IncidentGenerator.h"
#include "bench/Timings.h"
#include "platform/data/DatabaseError.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportRunner.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>
#include <vector>

using namespace fire;

namespace {

constexpr int rowCount = 10000;

const char* amountsDefinition = R"({
  "format": "fire-report",
  "title": "Station Amounts",
  "query": "SELECT REGION, STATION, ROWNO, AMOUNT, NOTE FROM BENCH_AMOUNTS ORDER BY REGION, STATION, ROWNO",
  "groups": [
    { "field": "REGION",
      "header": { "height": 18, "elements": [ { "type": "text", "text": "Region {REGION}", "bold": true } ] },
      "footer": { "height": 18, "elements": [
        { "type": "text", "width": 150, "text": "Region {REGION}" },
        { "type": "total", "function": "count", "x": 160, "width": 60 },
        { "type": "total", "function": "sum", "field": "AMOUNT", "x": 230, "width": 90 } ] } },
    { "field": "STATION",
      "header": { "height": 16, "elements": [ { "type": "text", "x": 10, "text": "Station {STATION}" } ] },
      "footer": { "height": 16, "elements": [
        { "type": "text", "width": 150, "text": "Station {REGION}/{STATION}" },
        { "type": "total", "function": "count", "x": 160, "width": 60 },
        { "type": "total", "function": "sum", "field": "AMOUNT", "x": 230, "width": 90 },
        { "type": "total", "function": "average", "field": "AMOUNT", "x": 330, "width": 90 } ] } }
  ],
  "bands": {
    "pageHeader": { "height": 22, "elements": [
      { "type": "text", "text": "{TITLE}", "bold": true, "size": 12 },
      { "type": "line", "y": 20 } ] },
    "detail": { "height": 12, "elements": [
      { "type": "field", "field": "ROWNO", "x": 20, "width": 60, "format": "number" },
      { "type": "field", "field": "AMOUNT", "x": 90, "width": 80, "format": "number", "decimals": 2 },
      { "type": "field", "field": "NOTE", "x": 180 } ] },
    "pageFooter": { "height": 16, "elements": [ { "type": "text", "text": "Page {PAGE} of {PAGES}", "align": "center" } ] },
    "reportFooter": { "height": 18, "elements": [
      { "type": "text", "width": 150, "text": "Grand total" },
      { "type": "total", "function": "count", "of": "report", "x": 160, "width": 60 },
      { "type": "total", "function": "sum", "field": "AMOUNT", "of": "report", "x": 230, "width": 90 } ] }
  }
})";

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The memory the process holds now, in MB (VmRSS of /proc/self/status).
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs the report to its preview as the report menu does and answers the milliseconds until
// the preview shows its first page; the preview is closed then. The preview is the first
// window the run shows modally that is not a progress bar; its first page is painted before
// the clock stops.
struct Shown {
    int pages = 0;
    double residentMb = 0;
    // Of the heap: what is allocated, and what is free in it but not handed back.
    double allocatedMb = 0;
    double freeMb = 0;
};

double untilFirstPageShown(ReportRunner& runner, const QString& report, Shown* seen = nullptr)
{
    QElapsedTimer timer;
    double shownMs = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown || qobject_cast<QProgressDialog*>(shown))
            return;
        shown->repaint();
        shownMs = msSince(timer);
        poll.stop();
        if (seen) {
            auto* preview = qobject_cast<ReportPreview*>(shown);
            seen->pages = preview ? preview->pageCount() : 0;
            seen->residentMb = residentMb();
            const struct mallinfo2 heap = mallinfo2();
            seen->allocatedMb = double(heap.uordblks) / 1048576.0;
            seen->freeMb = double(heap.fordblks) / 1048576.0;
        }
        if (auto* dialog = qobject_cast<QDialog*>(shown))
            dialog->reject();
        else
            shown->close();
    });
    poll.start(1);
    timer.start();
    runner.toPreview(report);
    return shownMs;
}

int amountsReport()
{
    QTemporaryDir dir;
    const auto db = bench::openFreshDatabase(dir.path());
    bench::fillAmounts(*db, rowCount);
    const QString report = dir.filePath(QStringLiteral("Amounts.rpt"));
    {
        QFile file(report);
        file.open(QIODevice::WriteOnly);
        file.write(amountsDefinition);
    }
    const double baseMb = peakMb();

    ReportRunner runner;
    const QString pdf = dir.filePath(QStringLiteral("amounts.pdf"));
    QElapsedTimer timer;
    timer.start();
    runner.toPdf(report, pdf);
    const double pdfMs = msSince(timer);
    const double pdfMb = peakMb();
    std::printf("%d rows to PDF: %.0f ms, %lld KB, peak memory %.0f MB (%.0f MB before) "
                "(targets 3000 ms, 200 MB)\n",
                rowCount, pdfMs, static_cast<long long>(QFileInfo(pdf).size() / 1024), pdfMb,
                baseMb);

    {
        timer.restart();
        const auto pages = runner.layOut(report);
        std::printf("query and layout alone: %.0f ms, %d pages\n", msSince(timer),
                    pages->pageCount());
    }

    for (int run = 1; run <= 2; ++run) {
        const double beforeMb = residentMb();
        const double shownMs = untilFirstPageShown(runner, report);
        std::printf("preview %d: until it shows page 1: %.0f ms, peak memory %.0f MB; held "
                    "%.0f MB before, %.0f MB once closed (target 1000 ms)\n",
                    run, shownMs, peakMb(), beforeMb, residentMb());
    }
    return 0;
}

// "Incidents by Type" over a span of alarm dates.
struct Span {
    const char* name;
    QDate from;
    QDate to;
    double targetMs;
    // What the program took and read, and isql-fb beside it.
    bench::Timings shown;
    bench::AttachmentFetches::Reading shownFetched;
    bench::Timings statement;
    bench::AttachmentFetches::Reading statementFetched;
    std::size_t rows = 0;
    double engineMs = 0;
    qint64 engineFetches = 0;
};

constexpr int runs = 3;
const QString typesReport = QStringLiteral(FIRE_REPORTS_DIR "/IncidentsByType.rpt");

QVariantMap valuesOf(const Span& span)
{
    // As the parameter window gives them: the days of its date boxes.
    return {{QStringLiteral("FROMDATE"), span.from}, {QStringLiteral("TODATE"), span.to}};
}

QString fileFor(const QString& folder, int incidents)
{
    return QDir(folder).filePath(QStringLiteral("report%1.fdb").arg(incidents));
}

void makeFile(const QString& file, int incidents)
{
    if (QFile::exists(file))
        return;
    bench::IncidentGenerator::fillNewDatabase(
        bench::benchParams(file), incidents, 20260301u, [incidents](bench::IncidentGenerator& g) {
            g.setModulePercent(IncidentModule::Arson, 20);
            if (incidents >= 1'000'000) {
                const QDate first(2025, 1, 1);
                g.setAlarmDays(int(first.daysTo(first.addYears(10))) - 1);
            }
        });
}

void measure(const QString& file, std::vector<Span>& spans)
{
    const ReportDefinition definition = ReportDefinition::fromFile(typesReport);
    QStringList statements;
    {
        const auto db = bench::openBenchDatabase(file);
        const bench::AttachmentFetches fetches(*db);
        const QString sql = ReportQuery::statement(*db, definition, {});
        for (Span& span : spans) {
            // The statement first, which also brings the span's pages into the cache.
            for (int run = 0; run <= runs; ++run) {
                const auto before = fetches.read();
                QElapsedTimer timer;
                timer.start();
                span.rows = ReportQuery::read(*db, definition, valuesOf(span), {}).rows.size();
                if (run > 0)
                    span.statement.add(msSince(timer));
                span.statementFetched = fetches.between(before, fetches.read());
            }
            ReportRunner runner;
            runner.setReportTitle(QStringLiteral("Incidents by Type"));
            runner.setParameterValues(valuesOf(span));
            for (int run = 0; run < runs; ++run) {
                const auto before = fetches.read();
                span.shown.add(untilFirstPageShown(runner, typesReport));
                span.shownFetched = fetches.between(before, fetches.read());
            }
            statements << bench::EngineFigures::withLiterals(
                sql, {{QStringLiteral("FROMDATE"), span.from.toString(Qt::ISODate)},
                      {QStringLiteral("TODATE"), span.to.toString(Qt::ISODate)}});
        }
    }
    // The engine's own run of the same statements, with the file free again.
    std::vector<qint64> engineFetches;
    const std::vector<double> engineMs =
        bench::EngineFigures::isqlMedians(file, statements, 0, runs + 2, &engineFetches);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        spans[i].engineMs = engineMs.at(i);
        spans[i].engineFetches = engineFetches.at(i);
    }
}

void print(int incidents, const QString& file, const std::vector<Span>& spans)
{
    std::printf("\n%d incidents, %s\n", incidents, qPrintable(file));
    for (const Span& span : spans) {
        std::printf("  %s (%s to %s), %zu rows\n", span.name,
                    qPrintable(span.from.toString(Qt::ISODate)),
                    qPrintable(span.to.toString(Qt::ISODate)), span.rows);
        std::printf("    to the first page shown  median %8.1f ms  worst %8.1f ms%s "
                    "(target %.0f ms)  %9lld fetches\n",
                    span.shown.median(), span.shown.worst(),
                    span.shown.worst() > span.targetMs ? " OVER" : "     ", span.targetMs,
                    static_cast<long long>(span.shownFetched.pageFetches));
        const double ratio = span.statement.median() / std::max(span.engineMs, 1.0);
        std::printf(
            "    the statement            %s%s  %9lld fetches  isql %lld fetches\n",
            qPrintable(bench::EngineFigures::beside(span.statement.median(), span.engineMs)),
            ratio > 2 ? " OVER" : "     ",
            static_cast<long long>(span.statementFetched.pageFetches),
            static_cast<long long>(span.engineFetches));
        if (span.statementFetched.recordReads > 1000)
            std::printf("      records read most: %s\n",
                        qPrintable(bench::AttachmentFetches::mostRead(span.statementFetched)));
    }
}

int wholeFile(const QString& file, int incidents)
{
    const auto db = bench::openBenchDatabase(file);
    ReportRunner runner;
    runner.setReportTitle(QStringLiteral("Incidents by Type"));
    runner.setParameterValues({{QStringLiteral("FROMDATE"), QDate(1900, 1, 1)},
                               {QStringLiteral("TODATE"), QDate(2099, 12, 31)}});
    Shown seen;
    const double beforeMb = peakMb();
    const double ms = untilFirstPageShown(runner, typesReport, &seen);
    std::printf(
        "\n%d incidents, %s\n  every alarm, to the first page shown: %.0f ms, %d pages, "
        "peak memory %.0f MB%s (target 600 MB), %.0f MB while shown (%.0f MB of it allocated, "
        "%.0f MB free in the heap), %.0f MB before\n",
        incidents, qPrintable(file), ms, seen.pages, peakMb(), peakMb() > 600 ? " OVER" : "",
        seen.residentMb, seen.allocatedMb, seen.freeMb, beforeMb);
    return 0;
}

int incidentsByType(const QStringList& args)
{
    if (args.size() == 4 && args.at(3) == QLatin1String("--whole")) {
        const int incidents = args.at(2).toInt();
        const QString file = fileFor(args.at(1), incidents);
        makeFile(file, incidents);
        return wholeFile(file, incidents);
    }
    std::vector<int> sizes;
    for (qsizetype i = 2; i < args.size(); ++i)
        sizes.push_back(args.at(i).toInt());
    if (sizes.empty())
        sizes = {10'000, 100'000, 1'000'000};
    QDir().mkpath(args.at(1));
    for (const int incidents : sizes) {
        const QString file = fileFor(args.at(1), incidents);
        makeFile(file, incidents);
        std::vector<Span> spans;
        spans.push_back({"a month", QDate(2025, 3, 1), QDate(2025, 3, 31), 1000, {}, {}, {}, {}});
        spans.push_back({"a year", QDate(2025, 1, 1), QDate(2025, 12, 31), 5000, {}, {}, {}, {}});
        measure(file, spans);
        print(incidents, file, spans);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        return args.size() > 1 ? incidentsByType(args) : amountsReport();
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
