// A box that takes no typing looks so in every window: each read-only box shown is painted
// in the button face and says where its value comes from as its tooltip, and the boxes a
// picker or the program fills take no typing. They used to look like the boxes beside them
// that do (a member's City and State, the E911 record's Address and Zip, the permit's
// inspector, a trainee's number, the hydrant's department).
#include "platform/ui/ReadOnlyBoxes.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace fire;

class ReadOnlyBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase and cleanupTestCase once around the whole class, and init and
    // cleanup around each data row. The fixture's class-wide setup is therefore shared by the
    // rows, while startCase and endCase bracket one row.
    void initTestCase()
    {
        run.startClass();
        run.keepCodeLists();
    }
    void cleanupTestCase() { run.endClass(); }
    void init() { run.startCase(); }
    // A false answer from endCase fails the row even when its own checks passed, so a window that
    // a row was expecting and did not get cannot go unnoticed.
    void cleanup() { QVERIFY2(run.endCase(), "an expected window never opened"); }

    void everyReadOnlyBoxLooksSo_data();
    void everyReadOnlyBoxLooksSo();
    void boxesFilledForTheUser_data();
    void boxesFilledForTheUser();

private:
    test::ProgramWindowsFixture run;
};

// The rows come from the fixture's list of windows, so a window added to that list is checked here
// without a change to this test.
void ReadOnlyBoxesTest::everyReadOnlyBoxLooksSo_data()
{
    test::programWindowRows();
}

void ReadOnlyBoxesTest::everyReadOnlyBoxLooksSo()
{
    QFETCH(int, index);
    test::OpenedWindow opened = test::openShown(index);
    // Waits, with the event loop running, until the modal driver has nothing pending, so that the
    // boxes are looked at in a settled window.
    QTRY_VERIFY(!test::ModalDriver::pending());
    QWidget* window = opened.window.get();
    QCoreApplication::processEvents();
    QStringList wrong;
    int seen = 0;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QWidget* parent = box->parentWidget();
        // findChildren goes down the whole tree, so it also returns the line edit inside a spin
        // box or an editable combo box. Those are parts of another control and are passed over, as
        // are hidden boxes and boxes that take typing.
        if (!box->isVisible() || !box->isReadOnly() ||
            qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
            continue;
        ++seen;
        // Two tests of the look: the program's own predicate, and the colour itself. The second
        // fails a box that the predicate accepts but whose background is still the one the
        // application gives to that class of widget.
        if (!ReadOnlyBoxes::looksReadOnly(box) ||
            box->palette().color(QPalette::Base) ==
                QApplication::palette(box).color(QPalette::Base))
            wrong << box->objectName() + QStringLiteral(": looks as if it took typing");
        if (box->toolTip().isEmpty())
            wrong << box->objectName() +
                         QStringLiteral(": does not say where its value comes from");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // Reached only when nothing was wrong. A window in which no box was tested is reported as
    // skipped, so it does not pass for one that was checked.
    if (seen == 0)
        QSKIP("no read-only box");
}

// Each row names a window by its class, a box by its object name and the exact tooltip expected. A
// change to the wording of a tip has to be made here too.
void ReadOnlyBoxesTest::boxesFilledForTheUser_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a member's City") << "TfmAddressPhone"
                                     << "dbeCity"
                                     << "Filled from 'Zip'";
    QTest::newRow("a member's State") << "TfmAddressPhone"
                                      << "dbeState"
                                      << "Filled from 'Zip'";
    QTest::newRow("the E911 record's Address")
        << "TfmEditE911"
        << "edFullAddress"
        << "The address of the location picked with the button beside it";
    QTest::newRow("the E911 record's Zip")
        << "TfmEditE911"
        << "dbeZip"
        << "The Zip code of the location picked with the button beside the address";
    QTest::newRow("the permit's Inspector")
        << "TfmEditPermit"
        << "dbeInspectorNo"
        << "The inspector picked with the button beside the name";
    QTest::newRow("training's Personnel #") << "TfmTrainingAttendance"
                                            << "edPersonnelNo"
                                            << "The member picked with the button beside it";
    QTest::newRow("the hydrant's FDID") << "TfmMainHydrant"
                                        << "dbeFDID"
                                        << "The department of the district";
}

void ReadOnlyBoxesTest::boxesFilledForTheUser()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, tip);
    // A negative index means that the list has no window of that name. It is caught before
    // openShown is given the index.
    const int index = test::programWindowIndex(window);
    QVERIFY2(index >= 0, qPrintable(window));
    test::OpenedWindow opened = test::openShown(index);
    QTRY_VERIFY(!test::ModalDriver::pending());
    auto* edit = opened.window->findChild<QLineEdit*>(box);
    // QVERIFY2 returns from the function on failure, so the lines below can use the pointer
    // without testing it for null.
    QVERIFY2(edit, qPrintable(box));
    QVERIFY(edit->isReadOnly());
    QVERIFY(ReadOnlyBoxes::looksReadOnly(edit));
    // As the mouse resting on the box shows it.
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    // Sending the help event straight to the box takes the path a real hover takes but needs no
    // mouse movement or hover delay. The text is then read from QToolTip, which shows what the
    // user would see and not just what the property holds.
    QCoreApplication::sendEvent(edit, &hover);
    QTRY_COMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
    // Typing changes nothing.
    const QString shown = edit->text();
    // The text is kept before the key is sent and compared afterwards, so the check holds for a
    // box that is empty and for one already filled.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("X"));
    QCOMPARE(edit->text(), shown);
}

FIRE_TEST_MAIN(ReadOnlyBoxesTest)
#include "tst_readonlyboxes.moc"
