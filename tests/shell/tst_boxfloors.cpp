// Boxes of counts, sizes, amounts and ages take their floor from their column's declaration
// alone: a negative typed into one and left is refused naming the box's label, and the field
// keeps no such value. The windows used to mark such boxes by hand, box by box, so a box
// missed or bound anew took a negative, and a data module's own writes were not held to it.
#include "EditableBoxes.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/FieldLink.h"
#include "ProgramDataModules.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace fire;

namespace {

// Brings the pages that hold the box to the front, so that the user could reach it.
void showPagesOf(QWidget* box)
{
    // Every level up to the window is visited, so a page nested inside another page has both
    // brought forward. A QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent
    // is the stack and the tab widget is one step above it.
    for (QWidget* child = box; child->parentWidget(); child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            // For tabs the switch goes through the QTabWidget, which keeps its tab bar in step
            // with the page shown.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    }
}

} // namespace

// Each rule runs once per data row: first through a real box in an open window, then by a direct
// write to a module's field with no window involved.
class BoxFloorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this and cleanup around every data row, so no row sees the answers of another.
    void init() { run.startCase(); }
    void cleanup() { QVERIFY2(run.endCase(), "an expected window never opened"); }

    void aNegativeTypedIsRefusedByTheBoxsLabel_data();
    void aNegativeTypedIsRefusedByTheBoxsLabel();
    void aDataModuleCannotWriteANegative_data();
    void aDataModuleCannotWriteANegative();

private:
    test::ProgramWindowsFixture run;
};

void BoxFloorsTest::initTestCase()
{
    run.startClass();
    // The lists must exist before the first row opens a window; endClass releases them ahead of
    // the database.
    run.keepCodeLists();
}

void BoxFloorsTest::cleanupTestCase()
{
    run.endClass();
}

void BoxFloorsTest::aNegativeTypedIsRefusedByTheBoxsLabel_data()
{
    // Column names and types must match the QFETCH lines of the test, and each row streams its
    // values in this order.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("refusal");
    // A sample of the windows over tables, views and incident modules, numbers and numbers
    // kept as text.
    QTest::newRow("incident: property loss") << "TfmNewIncident"
                                             << "edPropertyLoss"
                                             << "Property cannot be negative.";
    QTest::newRow("structure fire: stories above grade") << "TfmStructureFire"
                                                         << "dbeAboveGrade"
                                                         << "Above Grade cannot be negative.";
    QTest::newRow("rescue: divers") << "TfmRescue"
                                    << "dbeDivers"
                                    << "Divers cannot be negative.";
    QTest::newRow("EMS: age") << "TfmEMS"
                              << "dbeAge"
                              << "Age cannot be negative.";
    QTest::newRow("inspection: fee") << "TfmEditInspection"
                                     << "dbeFee"
                                     << "Fee cannot be negative.";
    QTest::newRow("wildland: flame length") << "TfmWildLand"
                                            << "dbeFlameLength"
                                            << "Flame Length cannot be negative.";
    // A column declared with both bounds answers with the range wording, which quotes the typed
    // value and the column's label, instead of the short sentence of the other rows.
    QTest::newRow("wildland: acres, with its range") << "TfmWildLand"
                                                     << "dbeTotalAcres"
                                                     << "'-5' is not a valid value for field "
                                                        "'Total Acres Burned'. The allowed "
                                                        "range is 0 to 999999999.9.";
    QTest::newRow("fire: buildings") << "TfmFire"
                                     << "dbeNumberBuildings"
                                     << "Buildings cannot be negative.";
    QTest::newRow("work history: rate of pay") << "TfmEditWorkHistory"
                                               << "dbeRateOfPay"
                                               << "Rate of Pay cannot be negative.";
    QTest::newRow("training detail: hours kept as text") << "Tfmtrainingdetail"
                                                         << "dbeHours"
                                                         << "Hours cannot be negative.";
}

void BoxFloorsTest::aNegativeTypedIsRefusedByTheBoxsLabel()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, refusal);
    // A negative index means that no program window has this name, so a mistyped row fails here
    // with the name shown.
    const int index = test::programWindowIndex(window);
    QVERIFY2(index >= 0, qPrintable(window));
    test::OpenedWindow opened = test::openShown(index);
    QTRY_VERIFY(!test::ModalDriver::pending());
    // This answerer is set up once the window is open, so the texts compared below come from
    // leaving the box and not from opening the window.
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);

    auto* edit = opened.window->findChild<QLineEdit*>(box);
    QVERIFY2(edit, qPrintable(box));
    FieldLink* link = FieldLink::of(edit);
    QVERIFY(link);
    if (DataSet* dataSet = link->dataSet())
        test::beginRecord(*dataSet);
    // A box on a hidden page can't become visible or take the focus, so its pages come forward
    // before both are checked.
    showPagesOf(edit);
    QVERIFY(!link->isReadOnly());
    QTRY_VERIFY(edit->isVisible());

    edit->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // The typed text must replace what the record already holds: appended to 12 it would read 12-5
    // and test something else.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-5"));
    // Tab moves the focus out of the box, and leaving it is what brings the refusal.
    QTest::keyClick(edit, Qt::Key_Tab);
    // The whole list is compared, so no box, a second box or another wording each fail the row.
    QCOMPARE(test::WindowTestFixture::texts(answers), QStringList{refusal});
    const Field* field = link->field();
    QVERIFY(field);
    // The field may be empty or keep its earlier value; only the refused number is ruled out, with
    // blanks around it ignored for columns kept as text.
    QVERIFY2(field->value().toString().trimmed() != QStringLiteral("-5"),
             qPrintable(field->value().toString()));
    link->reset();
}

void BoxFloorsTest::aDataModuleCannotWriteANegative_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("column");
    QTest::newRow("inspection fee") << "TdmOccupancy"
                                    << "tqInspections"
                                    << "FEE";
    QTest::newRow("member's height, kept as text") << "TdmFirePersonnel"
                                                   << "tqPersonnel"
                                                   << "HEIGHT";
    QTest::newRow("wildland flame length") << "TdmWildLand"
                                           << "tqWildLand"
                                           << "FLAMELENGTH";
}

void BoxFloorsTest::aDataModuleCannotWriteANegative()
{
    QFETCH(QString, module);
    QFETCH(QString, query);
    QFETCH(QString, column);
    // Holds the module until the test returns, so that the query found below stays alive while it
    // is used.
    std::vector<std::shared_ptr<void>> keep;
    for (const test::ModuleMaker& maker : test::dataModules())
        if (QLatin1String(maker.name) == module)
            keep.push_back(maker.make(keep));
    QVERIFY2(!keep.empty(), qPrintable(module));
    Query* rows = nullptr;
    // The query is found by object name among all living ones, so the module has to be made first.
    for (const Query* alive : Query::alive())
        if (alive->objectName() == query)
            rows = const_cast<Query*>(alive);
    QVERIFY2(rows, qPrintable(query));
    rows->setCachedUpdates(true);
    if (!rows->isOpen())
        rows->open();
    rows->append();
    Field& field = rows->fieldByName(column);
    // A label that belongs to no column shows that the refusal takes its wording from displayLabel
    // and not from the column's name.
    field.displayLabel = QStringLiteral("Written");
    // Stays empty when setValue doesn't throw, so an accepted negative fails the comparison below.
    QString refusal;
    try {
        field.setValue(QStringLiteral("-5"));
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    QCOMPARE(refusal, QStringLiteral("Written cannot be negative."));
    // The row is newly appended, so a null field shows that the refusal came before anything was
    // stored.
    QVERIFY(field.isNull());
    // The appended row is dropped without being posted.
    rows->cancel();
}

FIRE_TEST_MAIN(BoxFloorsTest)
#include "tst_boxfloors.moc"
