// Every window and dialog of the program fits a 1280 by 800 screen with its frame: the size
// it opens at and the least size its layout allows, each with a title bar and borders as
// the usual window managers draw them. Long pages scroll instead of growing the window.
// On an X server with a window manager, the frame the manager draws opens inside the
// screen's available area (a title bar above the screen cannot be reached by the mouse).
// A status bar shows the long part of a "short|long" hint, never the bar.
// On the X server, no caption is cut: a label, check box or radio button is as wide as its
// text needs in the desktop's font.
// Every date and time box of every window is the one typed date control: it reads what the
// user types (a box left to the picker's own section typing takes no typed month or day, and
// shows its lowest date, 09/14/1752, when empty) and shows month/day/year whatever the
// machine's locale.
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "shell/ProgramBody.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

using namespace fire;

namespace {

const QSize screen(1280, 800);
// Borders left and right, a title bar and a border at the bottom.
const QSize frameAllowance(2 * 4, 30 + 4);

// Captions a window shows cut on purpose: "window/control" and why.
const QHash<QString, QString>& cutOnPurpose()
{
    static const QHash<QString, QString> captions{};
    return captions;
}

// The width the caption's text needs, in its own font; 0 for a control whose text wraps or
// is no caption (a picture, rich text).
int neededWidth(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return 0;
        return label->minimumSizeHint().width();
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return static_cast<const QAbstractButton*>(control)->text().isEmpty()
                   ? 0
                   : control->sizeHint().width();
    return 0;
}

// Lets the window's layouts and the window manager's answers run until no control of the
// window moves or resizes any more, so that what is measured is what the user sees however
// busy the machine is (a bounded number of rounds, never a time).
void settle(QWidget* window)
{
    const auto geometries = [window] {
        QList<QRect> all{window->geometry()};
        for (const QWidget* child : window->findChildren<QWidget*>())
            all << child->geometry();
        return all;
    };
    QList<QRect> before = geometries();
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QLayout* layout : window->findChildren<QLayout*>())
            layout->activate();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const QList<QRect> now = geometries();
        if (now == before)
            return;
        before = now;
    }
}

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
    void noCaptionIsCut_data();
    void noCaptionIsCut();
    void noStatusBarShowsAHintsBar_data();
    void noStatusBarShowsAHintsBar();
    void everyDateBoxReadsTypedDates_data();
    void everyDateBoxReadsTypedDates();

private:
    test::ProgramWindowsFixture fixture;
};

void WindowSizesTest::initTestCase()
{
    fixture.startClass();
}

void WindowSizesTest::cleanupTestCase()
{
    fixture.endClass();
}

void WindowSizesTest::init()
{
    fixture.startCase();
}

void WindowSizesTest::cleanup()
{
    QVERIFY2(fixture.endCase(), "an expected window never opened");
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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The frame as the window manager drew it, once it has (a window without one, a splash
    // or a popup list, is its own frame).
    const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint) ||
                           window->windowType() == Qt::Popup;
    QVERIFY2(frameless ||
                 QTest::qWaitFor(
                     [window] { return !window->windowHandle()->frameMargins().isNull(); }, 10000),
             "no window manager framed the window");
    const QRect area = window->screen()->availableGeometry();
    const auto frameText = [window] {
        const QRect frame = window->frameGeometry();
        return QStringLiteral("frame %1x%2%3%4%5%6")
            .arg(frame.width())
            .arg(frame.height())
            .arg(frame.x() < 0 ? QString() : QStringLiteral("+"))
            .arg(frame.x())
            .arg(frame.y() < 0 ? QString() : QStringLiteral("+"))
            .arg(frame.y());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(window->frameGeometry()), qPrintable(frameText()),
                              5000);
}

void WindowSizesTest::noCaptionIsCut_data()
{
    test::programWindowRows();
}

void WindowSizesTest::noCaptionIsCut()
{
    QFETCH(int, index);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the desktop's fonts are those of the X server");
    const QString windowName = test::programWindows().at(index).name;
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!test::ModalDriver::pending());
    settle(window);
    QStringList cut;
    const auto findCut = [&] {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible())
                continue;
            const int needed = neededWidth(control);
            if (needed <= control->width() ||
                cutOnPurpose().contains(windowName + QLatin1Char('/') + control->objectName()))
                continue;
            const auto* label = qobject_cast<QLabel*>(control);
            const QString found =
                QStringLiteral("%1 \"%2\" (%3 of %4 pixels)")
                    .arg(control->objectName(),
                         label ? label->text() : static_cast<QAbstractButton*>(control)->text())
                    .arg(control->width())
                    .arg(needed);
            if (!cut.contains(found))
                cut << found;
        }
    };
    findCut();
    // Every page of the window's tabs, as the user brings each to the front.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isVisible() || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            settle(window);
            findCut();
        }
        tabs->setCurrentIndex(shown);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void WindowSizesTest::noStatusBarShowsAHintsBar_data()
{
    test::programWindowRows();
}

void WindowSizesTest::noStatusBarShowsAHintsBar()
{
    QFETCH(int, index);
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    QTRY_VERIFY(!test::ModalDriver::pending());
    const QList<QStatusBar*> bars = window->findChildren<QStatusBar*>();
    if (bars.isEmpty())
        return;
    // The hint of a control of the window, as the mouse coming over it sends it.
    QWidget* control = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!qobject_cast<QStatusBar*>(child) && !bars.first()->isAncestorOf(child)) {
            control = child;
            break;
        }
    QVERIFY(control);
    QStatusTipEvent hint(QStringLiteral("| Inspection Records"));
    QCoreApplication::sendEvent(control, &hint);
    for (const QStatusBar* bar : bars)
        QVERIFY2(!bar->currentMessage().contains(QLatin1Char('|')),
                 qPrintable(bar->objectName() + QStringLiteral(": ") + bar->currentMessage()));
}

void WindowSizesTest::everyDateBoxReadsTypedDates_data()
{
    test::programWindowRows();
}

void WindowSizesTest::everyDateBoxReadsTypedDates()
{
    QFETCH(int, index);
    // A machine whose own dates read day.month.year.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    test::OpenedWindow opened = test::openShown(index);
    QVERIFY(QTest::qWaitForWindowExposed(opened.window.get()));
    QTRY_VERIFY(!test::ModalDriver::pending());
    // The date part of a format, when it has one, is month, day and year as numbers.
    static const QRegularExpression monthDayYear(QStringLiteral("^(MM?/dd?/yy(yy)?)?[^dMy]*$"));
    QStringList wrong;
    for (QDateTimeEdit* box : opened.window->findChildren<QDateTimeEdit*>()) {
        const bool typed =
            box->findChild<TypedDateReader*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        if (!typed || !monthDayYear.match(box->displayFormat()).hasMatch())
            wrong << QStringLiteral("%1 (%2%3)")
                         .arg(box->objectName(), box->displayFormat(),
                              typed ? QString() : QStringLiteral(", untyped"));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

FIRE_TEST_MAIN(WindowSizesTest)
#include "tst_windowsizes.moc"
