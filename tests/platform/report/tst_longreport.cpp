// A long report: its window comes before its statement starts, and Cancel answers in every
// phase (the statement in the engine, the layout of many rows or of one row over hundreds of
// pages, the printing) while the program's windows keep painting; the preview shows page one
// at once and holds the pictures of the pages in sight only, however long the report. The
// statement used to run before any window came, the bar came only from 500 rows, and the
// preview painted and kept every page before it showed one.
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportProgress.h"
#include "platform/report/ReportRunner.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace fire;

namespace {

// hundreds x 100 x 100 numbered rows from no table, each with a few texts to lay out.
QByteArray longReport(int hundreds)
{
    return QStringLiteral(
               R"({"format": "fire-report", "title": "Long Listing",
        "query": "WITH RECURSIVE D (N) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 99) SELECT A.N * 10000 + B.N * 100 + C.N AS ROWNO, 'STREET ' || B.N AS STREET, 'UNIT ' || C.N AS UNIT FROM D A CROSS JOIN D B CROSS JOIN D C WHERE A.N < %1 ORDER BY 1",
        "bands": {
          "pageHeader": { "height": 20, "elements": [ { "type": "text", "text": "{TITLE}", "bold": true } ] },
          "detail": { "height": 14, "elements": [
            { "type": "field", "field": "ROWNO", "width": 80 },
            { "type": "field", "field": "STREET", "x": 90, "width": 150 },
            { "type": "field", "field": "UNIT", "x": 250, "width": 100 } ] },
          "pageFooter": { "height": 16, "elements": [ { "type": "text", "text": "Page {PAGE} of {PAGES}", "align": "center" } ] } }})")
        .arg(hundreds)
        .toUtf8();
}

// One row whose statement counts 100 million rows: it runs for long in the engine before
// its first row comes.
QByteArray slowStatement()
{
    return R"({"format": "fire-report", "title": "Slow Count",
        "query": "WITH RECURSIVE D (N) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 99) SELECT COUNT(*) AS ROWNO FROM D A CROSS JOIN D B CROSS JOIN D C CROSS JOIN D E",
        "bands": { "detail": { "height": 14, "elements": [ { "type": "field", "field": "ROWNO" } ] } }})";
}

// Four rows, each a memo of 6,000 words in a narrow field: a few rows, over a hundred pages.
QByteArray longMemos()
{
    return R"({"format": "fire-report", "title": "Long Memos",
        "query": "WITH RECURSIVE D (N) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 99), R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < 4) SELECT R.N AS ROWNO, (SELECT LIST('word' || (A.N * 100 + B.N), ' ') FROM D A CROSS JOIN D B WHERE A.N < 60) AS MEMO FROM R ORDER BY 1",
        "bands": {
          "detail": { "height": 14, "elements": [
            { "type": "field", "field": "ROWNO", "width": 40 },
            { "type": "field", "field": "MEMO", "x": 50, "width": 90, "wrap": true } ] },
          "pageFooter": { "height": 16, "elements": [ { "type": "text", "text": "Page {PAGE}", "align": "center" } ] } }})";
}

QProgressDialog* shownProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w);
            progress && progress->isVisible() &&
            progress->objectName() == ReportProgress::objectName)
            return progress;
    return nullptr;
}

ReportPreview* shownPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<ReportPreview*>(w); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Closes every preview as soon as it shows; counts them.
class PreviewCloser : public QObject {
public:
    int shown = 0;
    PreviewCloser()
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (ReportPreview* preview = shownPreview()) {
                ++shown;
                preview->reject();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Counts the paint events a window gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class LongReportTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        settings_ = std::make_unique<test::TestSettings>();
        db_ = std::make_unique<test::TestDatabase>();
        dir_ = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        db_.reset();
        settings_.reset();
        dir_.reset();
    }

    void cancelAnswersInEveryPhase_data();
    void cancelAnswersInEveryPhase();
    void previewHoldsThePicturesOfThePagesInSight();

private:
    QString write(const QByteArray& content)
    {
        const QString path = dir_->filePath(QStringLiteral("Long.rpt"));
        test::TestFiles::write(path, content);
        return path;
    }

    std::unique_ptr<test::TestSettings> settings_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void LongReportTest::cancelAnswersInEveryPhase_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("phase"); // the window's text in that phase
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("rows"); // the bar's length in that phase; -1: not looked at
    QTest::newRow("the statement in the engine")
        << slowStatement() << QStringLiteral("^Reading rows") << false << -1;
    QTest::newRow("the layout of many rows")
        << longReport(3) << QStringLiteral("^Laying out page \\d+ \\(\\d+ of 30000 rows\\)")
        << false << 30000;
    QTest::newRow("the layout of one row over many pages")
        << longMemos() << QStringLiteral("^Laying out page \\d+ \\(0 of 4 rows\\)") << false << 4;
    QTest::newRow("the printing") << longReport(1) << QStringLiteral("^Printing sheet") << true
                                  << -1;
}

void LongReportTest::cancelAnswersInEveryPhase()
{
    // The window shows before the statement starts; in the phase, Cancel is pressed once the
    // program's window has painted a few times while the bar shows, so only work that lets
    // the events through gets there; then the run ends with nothing shown or printed.
    QFETCH(QByteArray, report);
    QFETCH(QString, phase);
    const QRegularExpression inPhase(phase);
    QFETCH(bool, printing);
    QFETCH(int, rows);
    const QString file = write(report);
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    window.installEventFilter(&counter);

    QString caption;
    bool shownBeforeTheRows = false;
    int barLength = -2;
    int paintsInPhase = -1;
    QElapsedTimer sinceCancel;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, &window, [&] {
        window.update();
        QProgressDialog* progress = shownProgress();
        if (!progress || sinceCancel.isValid())
            return;
        if (caption.isEmpty()) {
            caption = progress->windowTitle();
            shownBeforeTheRows = progress->labelText().startsWith(QStringLiteral("Reading rows"));
        }
        if (!inPhase.match(progress->labelText()).hasMatch()) {
            counter.paints = 0;
            return;
        }
        if (counter.paints < 3)
            return;
        paintsInPhase = counter.paints;
        barLength = progress->findChild<QProgressBar*>() ? progress->maximum() : -2;
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        sinceCancel.start();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watch.start();
    PreviewCloser previews;
    ReportRunner runner;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_->filePath(QStringLiteral("printed.pdf")));
    const ReportRunner::Outcome outcome =
        printing ? runner.toPrinter(file, &printer) : runner.toPreview(file);
    const qint64 answeredMs = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    watch.stop();
    qInfo("Cancel answered in %lld ms", static_cast<long long>(answeredMs));
    QVERIFY2(sinceCancel.isValid(), "Cancel was never pressed in the phase");
    QCOMPARE(outcome, ReportRunner::Outcome::Cancelled);
    QCOMPARE(previews.shown, 0);
    QVERIFY(!caption.isEmpty());
    QVERIFY(shownBeforeTheRows);
    QVERIFY2(paintsInPhase >= 3, qPrintable(QString::number(paintsInPhase)));
    if (rows >= 0)
        QCOMPARE(barLength, rows);
    QVERIFY(!shownProgress());
    // The connection runs the next statement as before.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT 7 FROM RDB$DATABASE")).toInt(), 7);
}

void LongReportTest::previewHoldsThePicturesOfThePagesInSight()
{
    // A report of hundreds of pages: the preview shows page one as soon as it opens, having
    // painted no page out of sight; paged through to its end it holds the pictures of the
    // pages in sight only, and painted only those looked at. What it holds does not grow
    // with the report.
    const QString file = write(longReport(3));
    int pages = 0;
    int paintedAtFirst = -1;
    int heldAtFirst = -1;
    int shownAtFirst = 0;
    int mostHeld = 0;
    int paintedAtEnd = 0;
    int shownAtEnd = 0;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        ReportPreview* preview = shownPreview();
        if (!preview)
            return;
        watch.stop();
        ReportPageView* view = preview->pageView();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        view->viewport()->repaint();
        pages = preview->pageCount();
        paintedAtFirst = view->paintedPages();
        heldAtFirst = view->heldPictures();
        shownAtFirst = view->currentPage();
        // Fifty presses of Page Down, then to the end.
        for (int press = 0; press < 50; ++press) {
            QTest::keyClick(view, Qt::Key_PageDown);
            view->viewport()->repaint();
            mostHeld = std::max(mostHeld, view->heldPictures());
        }
        view->showPage(pages);
        view->viewport()->repaint();
        mostHeld = std::max(mostHeld, view->heldPictures());
        paintedAtEnd = view->paintedPages();
        shownAtEnd = view->currentPage();
        preview->reject();
    });
    watch.start();
    ReportRunner runner;
    QCOMPARE(runner.toPreview(file), ReportRunner::Outcome::Printed);
    QVERIFY2(pages > 400, qPrintable(QString::number(pages)));
    QCOMPARE(shownAtFirst, 1);
    // At page width a page and a part of the next are in sight.
    QVERIFY2(paintedAtFirst >= 1 && paintedAtFirst <= 2,
             qPrintable(QString::number(paintedAtFirst)));
    QCOMPARE(heldAtFirst, paintedAtFirst);
    QVERIFY2(mostHeld <= 3, qPrintable(QString::number(mostHeld)));
    QCOMPARE(shownAtEnd, pages);
    // Every page it went over was painted once as it came into sight, and no other.
    QVERIFY2(paintedAtEnd <= 60, qPrintable(QString::number(paintedAtEnd)));
}

FIRE_TEST_MAIN(LongReportTest)
#include "tst_longreport.moc"
