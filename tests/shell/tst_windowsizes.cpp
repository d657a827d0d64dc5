// Every window and dialog of the program fits a 1280 by 800 screen with its frame: the size
// it opens at and the least size its layout allows, each with a title bar and borders as
// the usual window managers draw them. Long pages scroll instead of growing the window.
#include "ProgramWindows.h"
#include "tests/support/TestRegistry.h"
#include "WindowTestRun.h"

#include <QTest>

using namespace fire;

namespace {

const QSize screen(1280, 800);
// Borders left and right, a title bar and a border at the bottom.
const QSize frameAllowance(2 * 4, 30 + 4);

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class WindowSizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();

private:
    test::WindowTestRun run;
};

void WindowSizesTest::initTestCase()
{
    run.startClass();
}

void WindowSizesTest::cleanupTestCase()
{
    run.endClass();
}

void WindowSizesTest::init()
{
    run.startTest();
}

void WindowSizesTest::cleanup()
{
    QVERIFY2(run.endTest(), "an expected window never opened");
}

void WindowSizesTest::everyWindowFitsTheScreen_data()
{
    test::programWindowRows();
}

void WindowSizesTest::everyWindowFitsTheScreen()
{
    QFETCH(int, index);
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!test::ModalDriver::pending());
    const QSize opens = window->size() + frameAllowance;
    const QSize least =
        window->minimumSizeHint().expandedTo(window->minimumSize()) + frameAllowance;
    QVERIFY2(opens.width() <= screen.width() && opens.height() <= screen.height(),
             qPrintable(QStringLiteral("opens at ") + sizeText(opens)));
    QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
             qPrintable(QStringLiteral("needs at least ") + sizeText(least)));
}

FIRE_TEST_MAIN(WindowSizesTest)
#include "tst_windowsizes.moc"
