// A report of 10,000 rows in two group levels with sums and "Page {PAGE} of {PAGES}": to a
// PDF file, and until the preview shows its first page (twice). Prints the times, the peak
// memory and the memory the program holds once the preview has closed.
// Targets: PDF under 3 s and 200 MB; first preview page under 1 s.
// Run by hand: ninja -C build bench_report && QT_QPA_PLATFORM=offscreen build/bench/bench_report
#include "bench/BenchAmounts.h"
#include "bench/FreshDatabase.h"
#include "platform/report/ReportRunner.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>

namespace {

constexpr int rowCount = 10000;

const char* definition = R"({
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    fire::bench::fillAmounts(*db, rowCount);
    const QString report = dir.filePath(QStringLiteral("Amounts.rpt"));
    {
        QFile file(report);
        file.open(QIODevice::WriteOnly);
        file.write(definition);
    }
    const double baseMb = peakMb();

    fire::ReportRunner runner;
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
        double shownMs = 0;
        // The preview is shown once its pages are painted; the time to that moment is the
        // first page the user sees. The bars of the layout and the painting come before it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* preview =
                    qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                shownMs = msSince(timer);
                poll.stop();
                preview->reject();
            }
        });
        poll.start(1);
        const double beforeMb = residentMb();
        timer.restart();
        runner.toPreview(report);
        std::printf("preview %d: until it shows page 1: %.0f ms, peak memory %.0f MB; held "
                    "%.0f MB before, %.0f MB once closed (target 1000 ms)\n",
                    run, shownMs, peakMb(), beforeMb, residentMb());
    }
    return 0;
}
