// A long report: its pages are laid out under a bar with a Cancel while the program's windows
// keep painting, Cancel stops the layout with no preview, and the memory the pages and their
// preview took goes back once the preview closes, so a second run grows no higher than the
// first. The layout used to freeze every window until it was done, and the program stayed at
// its peak size after the preview closed.
#include "platform/report/ReportProgress.h"
#include "platform/report/ReportRunner.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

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

// A value of /proc/self/status in kB (VmRSS: now, VmHWM: the peak since it was reset).
qint64 statusKb(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qstrlen(name) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Closes every preview as soon as it shows; counts them.
class PreviewCloser : public QObject {
public:
    int shown = 0;
    PreviewCloser()
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
                    preview && preview->isVisible()) {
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
        QTRY_VERIFY(!ModalDriver::pending());
        db_.reset();
        settings_.reset();
        dir_.reset();
    }

    void cancelStopsTheLayoutWhileWindowsPaint();
    void closingThePreviewGivesTheMemoryBack();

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

void LongReportTest::cancelStopsTheLayoutWhileWindowsPaint()
{
    const QString report = write(longReport(3));
    // A window of the program, asking to be painted again and again.
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    window.installEventFilter(&counter);
    QTimer repaint;
    repaint.setInterval(0);
    connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start();
    QCoreApplication::processEvents();
    counter.paints = 0;

    QString caption;
    int rows = 0;
    bool bar = false;
    QPointer<QPushButton> cancel;
    ModalDriver::onNextModal([&](QWidget* shown) {
        auto* progress = qobject_cast<QProgressDialog*>(shown);
        QVERIFY2(progress, qPrintable(shown->metaObject()->className()));
        QCOMPARE(progress->objectName(), ReportProgress::objectName);
        caption = progress->windowTitle();
        rows = progress->maximum();
        bar = progress->findChild<QProgressBar*>() != nullptr;
        cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        counter.paints = 0;
    });
    // Cancel is pressed once the window has painted a few times while the bar shows: only
    // a layout that lets the events through gets there.
    int paintsBeforeCancel = 0;
    connect(&repaint, &QTimer::timeout, &window, [&] {
        if (cancel && counter.paints >= 3 && paintsBeforeCancel == 0) {
            paintsBeforeCancel = counter.paints;
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    PreviewCloser previews;
    ReportRunner runner;
    QCOMPARE(runner.toPreview(report), ReportRunner::Outcome::Cancelled);
    QCOMPARE(previews.shown, 0);
    QCOMPARE(caption, QStringLiteral("Long Listing"));
    QCOMPARE(rows, 30000);
    QVERIFY(bar);
    // The window painted while the pages were being laid out, before Cancel was pressed.
    QVERIFY2(paintsBeforeCancel >= 3, qPrintable(QString::number(paintsBeforeCancel)));
}

void LongReportTest::closingThePreviewGivesTheMemoryBack()
{
    if (statusKb("VmHWM:") < 0 || !resetPeak())
        QSKIP("this system does not report or reset the peak memory of a process");
    const QString report = write(longReport(3));
    PreviewCloser previews;
    struct Run {
        qint64 before = 0;
        qint64 peak = 0;
        qint64 after = 0;
    };
    const auto run = [&] {
        Run r;
        r.before = statusKb("VmRSS:");
        resetPeak();
        // The bar answers no question; the preview closes as it shows.
        ReportRunner runner;
        const auto outcome = runner.toPreview(report);
        r.peak = statusKb("VmHWM:");
        r.after = statusKb("VmRSS:");
        return std::make_pair(outcome, r);
    };
    // Once before measuring: what the program keeps from its first report of all (code paged
    // in, fonts and caches met, the engine's own pools) is not the report's to give back, and
    // run alone this test would otherwise count it.
    QCOMPARE(run().first, ReportRunner::Outcome::Printed);
    const auto [firstOutcome, first] = run();
    QCOMPARE(firstOutcome, ReportRunner::Outcome::Printed);
    const auto [secondOutcome, second] = run();
    QCOMPARE(secondOutcome, ReportRunner::Outcome::Printed);
    QCOMPARE(previews.shown, 3);
    const auto text = [](const Run& r) {
        return QStringLiteral("before %1 kB, peak %2 kB, after %3 kB")
            .arg(r.before)
            .arg(r.peak)
            .arg(r.after);
    };
    const QString both = text(first) + QStringLiteral("; then ") + text(second);
    const qint64 grown = first.peak - first.before;
    // The report is long enough to be seen in the process's size at all.
    QVERIFY2(grown > 20 * 1024, qPrintable(both));
    // Closed, the program is back near where it started: at most a quarter of the growth
    // stays (code and caches met the first time).
    QVERIFY2(first.after - first.before < grown / 4, qPrintable(both));
    // The second run climbs no higher than the first (within a twentieth of its growth).
    QVERIFY2(second.peak <= first.peak + grown / 20, qPrintable(both));
}

FIRE_TEST_MAIN(LongReportTest)
#include "tst_longreport.moc"
