// Boxes wide enough for their whole value, in the windows as they open: a building's cubic
// feet ("000" showed of 120,000), a contact's street name (two letters showed) and the member
// an item is checked out to (a fragment showed).
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

using namespace fire;

// Opens three program windows, one per data row, and measures one named box in each against a long
// sample value. The fixture is started once for the class and again around each row, so every
// window opens in its own case. The box is measured only after the window is exposed and no modal
// dialog is pending, and a row fails when the box is narrower than the text drawn in its own font.
class BoxWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fixture.startClass(); }
    void cleanupTestCase() { fixture.endClass(); }
    void init() { fixture.startCase(); }
    // QtTest runs cleanup even after a failed row, so this check is made for each window.
    void cleanup() { QVERIFY2(fixture.endCase(), "an expected window never opened"); }

    void aFullValueFits_data();
    void aFullValueFits();

private:
    test::ProgramWindowsFixture fixture;
};

void BoxWidthsTest::aFullValueFits_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("cubic feet") << QStringLiteral("TfmEditOccupancy")
                                << QStringLiteral("dbeCubicFeet") << QStringLiteral("99,999,999");
    QTest::newRow("contact street name")
        << QStringLiteral("TfmEditOccupancyContacts") << QStringLiteral("dbeStreetName")
        << QStringLiteral("MARTIN LUTHER KING JR");
    QTest::newRow("checked out to")
        << QStringLiteral("TfmLibraryMain") << QStringLiteral("dbcCheckedOut")
        << QStringLiteral("WASHINGTON, ALEXANDRA ELIZABETH");
}

void BoxWidthsTest::aFullValueFits()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, value);
    const auto& windows = test::programWindows();
    int index = 0;
    // An unknown name leaves index equal to the list's size, and the check below then stops the
    // row before openShown gets a bad index.
    while (index < int(windows.size()) && windows.at(index).name != window)
        ++index;
    QVERIFY(index < int(windows.size()));
    test::OpenedWindow opened = test::openShown(index);
    QVERIFY(QTest::qWaitForWindowExposed(opened.window.get()));
    QTRY_VERIFY(!test::ModalDriver::pending());
    auto* edit = opened.window->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // Measured with the box's own font, so the width needed follows whatever font the window gives
    // it.
    const int needed = edit->fontMetrics().horizontalAdvance(value);
    QVERIFY2(edit->width() >= needed,
             qPrintable(QStringLiteral("%1 wide, %2 needed").arg(edit->width()).arg(needed)));
}

FIRE_TEST_MAIN(BoxWidthsTest)
#include "tst_boxwidths.moc"
