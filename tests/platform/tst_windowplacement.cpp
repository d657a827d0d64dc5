// Windows open with their frame inside the screen's available area, centred on the window
// they were opened from where that fits: the incident window, "Hydrants" and "Edit Occupancy
// Information" opened with their title bar above the screen (frame at y = -20), where the
// mouse cannot reach it, and "Fire Specific Information" 86 px down over the incident window
// with its bottom off the screen. The placement of a frame size is a table; on an X server
// with a window manager (the _xvfb run) real windows are framed and measured.
#include "platform/ui/WindowPlacement.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace fire;

namespace {

const QRect area(0, 0, 1280, 770); // a 1280 x 800 screen less a panel at the bottom

bool framed(const QWidget& window)
{
    return QTest::qWaitFor([&window] { return !window.windowHandle()->frameMargins().isNull(); },
                           10000);
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void frameOfASize_data();
    void frameOfASize();
    void framedWindowsOpenInsideTheArea_data();
    void framedWindowsOpenInsideTheArea();
};

void WindowPlacementTest::initTestCase()
{
    WindowPlacement::install();
}

void WindowPlacementTest::frameOfASize_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("opener"); // null: none
    QTest::addColumn<QRect>("placed");
    QTest::newRow("centred on the opener")
        << QSize(400, 300) << QRect(100, 100, 800, 500) << QRect(300, 200, 400, 300);
    QTest::newRow("no opener: centred on the area")
        << QSize(400, 300) << QRect() << QRect(440, 235, 400, 300);
    QTest::newRow("opener near the top: not above the area")
        << QSize(600, 700) << QRect(0, 0, 1280, 300) << QRect(340, 0, 600, 700);
    QTest::newRow("opener near the bottom right: moved in")
        << QSize(500, 400) << QRect(1000, 600, 280, 170) << QRect(780, 370, 500, 400);
    QTest::newRow("as tall as the area")
        << QSize(800, 770) << QRect(240, 86, 800, 684) << QRect(240, 0, 800, 770);
    QTest::newRow("larger than the area: its title bar and left edge inside")
        << QSize(1400, 900) << QRect(100, 100, 400, 300) << QRect(0, 0, 1400, 900);
}

void WindowPlacementTest::frameOfASize()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, opener);
    QFETCH(QRect, placed);
    QCOMPARE(WindowPlacement::placed(frame, opener, area), placed);
}

void WindowPlacementTest::framedWindowsOpenInsideTheArea_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("openerAt"); // the opener's frame corner
    QTest::newRow("a tall window over one at the top") << QSize(900, 740) << QPoint(0, 0);
    QTest::newRow("a dialog over a window low on the screen")
        << QSize(500, 400) << QPoint(700, 500);
    QTest::newRow("taller than the screen") << QSize(700, 1000) << QPoint(100, 100);
}

void WindowPlacementTest::framedWindowsOpenInsideTheArea()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("frames are drawn by a window manager on an X server (the _xvfb run)");
    QFETCH(QSize, size);
    QFETCH(QPoint, openerAt);
    QWidget opener;
    opener.setWindowTitle(QStringLiteral("opener"));
    opener.resize(600, 400);
    // Placed by its own code: kept there, inside the area.
    opener.move(openerAt);
    opener.show();
    QVERIFY2(framed(opener), "no window manager framed the window");
    QTRY_COMPARE(opener.frameGeometry().topLeft(),
                 WindowPlacement::keptInside(QRect(openerAt, opener.frameGeometry().size()),
                                             opener.screen()->availableGeometry())
                     .topLeft());

    QDialog dialog(&opener);
    dialog.setWindowTitle(QStringLiteral("opened"));
    dialog.resize(size);
    dialog.show();
    QVERIFY2(framed(dialog), "no window manager framed the window");
    const QRect available = dialog.screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("frame at %1,%2 size %3x%4")
                                .arg(dialog.frameGeometry().x())
                                .arg(dialog.frameGeometry().y())
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())));
    // Centred on the opener where it fits.
    const auto centred = [&] {
        return dialog.frameGeometry() == WindowPlacement::placed(dialog.frameGeometry().size(),
                                                                 opener.frameGeometry(), available);
    };
    QTRY_VERIFY2(centred(), qPrintable(QStringLiteral("frame at %1,%2, opener's at %3,%4")
                                           .arg(dialog.frameGeometry().x())
                                           .arg(dialog.frameGeometry().y())
                                           .arg(opener.frameGeometry().x())
                                           .arg(opener.frameGeometry().y())));
}

FIRE_TEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
