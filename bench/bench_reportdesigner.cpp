// The report designer on a view of 10,000 rows grouped in two levels: until its grid shows
// the first rows, the whole 10,000 in the grid, and the same report to a PDF file.
// Targets: the grid under 500 ms; the PDF within the report layer's 3 s.
// Run by hand: ninja -C build bench_reportdesigner && QT_QPA_PLATFORM=offscreen
// build/bench/bench_reportdesigner
#include "bench/BenchAmounts.h"
#include "bench/FreshDatabase.h"
#include "core/hosts/ReportDesignDefinition.h"
#include "core/hosts/ReportRowsModel.h"
#include "core/hosts/TfmReportDesigner.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportRunner.h"

#include <cstdio>
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

constexpr int rowCount = 10000;

double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The table must exist before the view that selects from it. The view is made in a transaction of
// its own and committed, because other transactions see it only after that.
void fill(fire::Database& db)
{
    fire::bench::fillAmounts(db, rowCount);
    fire::fb::TransactionHandle ddl(db.attachment());
    db.attachment().execute(ddl, QStringLiteral("CREATE VIEW VIEWBENCHAMOUNTS AS SELECT * FROM "
                                                "BENCH_AMOUNTS"));
    ddl.commit();
}

// Built anew on each call. The designer, the report file and the column list of the full grid each
// call it, so a change here reaches all three alike.
fire::ReportDesign design()
{
    using Format = fire::ReportElement::Format;
    fire::ReportDesign d;
    d.title = QStringLiteral("Bench Runs");
    d.view = QStringLiteral("VIEWBENCHAMOUNTS");
    d.columns = {{QStringLiteral("ROWNO"), QStringLiteral("Run"), 50, Format::Plain, -1},
                 {QStringLiteral("AMOUNT"), QStringLiteral("Amount"), 80, Format::Number, 2},
                 {QStringLiteral("NOTE"), QStringLiteral("Note"), 200, Format::Plain, -1}};
    // The order of the entries is the nesting: REGION outside with a sum of AMOUNT, STATION inside
    // with its average.
    d.groups = {{QStringLiteral("REGION"), true, true, fire::ReportElement::Aggregate::Sum,
                 QStringLiteral("AMOUNT")},
                {QStringLiteral("STATION"), true, true, fire::ReportElement::Aggregate::Average,
                 QStringLiteral("AMOUNT")}};
    d.order = {{QStringLiteral("ROWNO"), false}};
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the database, so it is destroyed after it and the folder is not removed
    // while the database is still open.
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    fill(*db);

    fire::TfmReportDesigner designer;
    designer.setDesign(design());
    designer.show();
    auto* grid = designer.findChild<QTableView*>(QStringLiteral("grdPreview"));
    QElapsedTimer timer;
    timer.start();
    // The click runs its handlers before it returns, processEvents() delivers what they queued,
    // and repaint() draws at once. Without the last two, painting could fall outside the measured
    // time.
    designer.findChild<QPushButton*>(QStringLiteral("btnShowRows"))->click();
    QApplication::processEvents();
    grid->viewport()->repaint();
    std::printf("grid shows the first %d of %d rows: %.0f ms (target 500 ms)\n",
                grid->model()->rowCount(), rowCount, msSince(timer));

    // The whole report's rows in a grid of their own, as a grid of every row would be.
    const fire::ReportViewCatalogue catalogue = fire::ReportViewCatalogue::read(*db);
    const fire::ReportView* view = catalogue.view(QStringLiteral("VIEWBENCHAMOUNTS"));
    // Made before the clock restarts, so only parsing, reading and showing are timed. The same
    // bytes are written to disk below for the PDF run.
    const QByteArray file = fire::ReportDesignDefinition::file(design(), *view);
    timer.restart();
    const fire::ReportDefinition definition =
        fire::ReportDefinition::fromJson(file, QStringLiteral("Runs.rpt"));
    fire::ReportRows rows = fire::ReportQuery::read(*db, definition, {}, {});
    fire::ReportRowsModel model;
    std::vector<fire::ReportRowsModel::Column> columns;
    // The loop keeps the temporary design alive because columns is a data member of it. An
    // accessor returning a reference would not give that guarantee before C++23.
    for (const fire::ReportDesignColumn& c : design().columns)
        columns.push_back({c.name, c.heading, c.format, c.decimals});
    // The rows are moved into the model, so the count printed below is taken from the model and no
    // longer from rows.
    model.show(std::move(rows), columns);
    QTableView all;
    all.setModel(&model);
    all.resize(1000, 600);
    all.show();
    QApplication::processEvents();
    all.viewport()->repaint();
    std::printf("all %d rows read and shown in a grid: %.0f ms (target 500 ms)\n", model.rowCount(),
                msSince(timer));

    const QString report = dir.filePath(QStringLiteral("Runs.rpt"));
    {
        // The block closes the file, which flushes it, before the runner opens it by path. The
        // clock restarts only after that.
        QFile out(report);
        out.open(QIODevice::WriteOnly);
        out.write(file);
    }
    fire::ReportRunner runner;
    timer.restart();
    runner.toPdf(report, dir.filePath(QStringLiteral("runs.pdf")));
    std::printf("%d rows to PDF: %.0f ms (target 3000 ms)\n", rowCount, msSince(timer));
    return 0;
}
