// The status bar of a window shows the long part of the hint under the mouse: a hint
// written "short|long" used to show with its bar ("| Inspection Records").
#include "platform/ui/HintText.h"
#include "platform/ui/StatusHints.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QVBoxLayout>

using namespace fire;

// Each row gives a hint, the short part expected for it and the text the status bar should show.
// The test connects a bar to a window with StatusHints::showIn(), sends the window a status tip
// event as Qt does for a hovered control, and reads the bar. The short part is checked separately
// through HintText.
class StatusHintsTest : public QObject {
    Q_OBJECT

private slots:
    void barShowsTheLongPart_data();
    void barShowsTheLongPart();
};

void StatusHintsTest::barShowsTheLongPart_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("shown");
    // The blanks around the long part are dropped, while the short part keeps its own.
    QTest::newRow("short and long") << " Insert... | Insert Inspection into Grid"
                                    << " Insert... "
                                    << "Insert Inspection into Grid";
    QTest::newRow("long only") << "| Inspection Records"
                               << ""
                               << "Inspection Records";
    // Without a bar the whole hint serves as both parts.
    QTest::newRow("no bar") << "Exit application"
                            << "Exit application"
                            << "Exit application";
}

void StatusHintsTest::barShowsTheLongPart()
{
    QFETCH(QString, hint);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* control = new QLabel(QStringLiteral("grid"), &window);
    auto* bar = new QStatusBar(&window);
    layout->addWidget(control);
    layout->addWidget(bar);
    StatusHints::showIn(&window, bar);
    QStatusTipEvent event(hint);
    // sendEvent() delivers before it returns, so the message can be read at once without running
    // the event loop.
    QCoreApplication::sendEvent(&window, &event);
    QTEST(bar->currentMessage(), "shown");
    QTEST(HintText::shortPart(hint), "tip");
}

FIRE_TEST_MAIN(StatusHintsTest)
#include "tst_statushints.moc"
