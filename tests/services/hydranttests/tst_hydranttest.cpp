// Flow tests as a user keeps them: "Edit Hydrant Test" with its outlet dialog, driven through
// the test component and the Testing page of "Hydrants". The total and the curve follow each
// change at once; OK stores the test with its rows in one transaction and Cancel nothing; a
// row's Flow box never shows another row's flow; deletes are whole or not at all. A date and a
// time typed into the test's pickers count as typed, left or not: Escape asks over them and
// OK stores them.
#include "platform/data/Database.h"
#include "platform/data/UpdateSql.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRunner.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "services/hydrants/THydrantform.h"
#include "services/hydranttests/THydrantTestComp.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TypedPickers.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// A curve as the strip shows it: pressure text to flow text.
using Strip = QMap<QString, QString>;

QLineEdit* box(QWidget* window, const char* name)
{
    auto* edit = qobject_cast<QLineEdit*>(ModalDriver::child(window, QLatin1String(name)));
    // A missing box ends the run here with its name, in place of a crash at the first use of a
    // null pointer.
    if (!edit)
        qFatal("no box %s", name);
    return edit;
}

// Types into a box and leaves it, as the user's Tab does.
void enter(QWidget* window, const char* name, const QString& text)
{
    ModalDriver::type(window, QLatin1String(name), text);
    // Emitted by hand, since typing alone does not finish the edit. The window takes an entry over
    // on this signal, so without it a total or curve read next could still be the former one.
    emit box(window, name)->editingFinished();
}

Strip strip(QWidget* window)
{
    // Keyed by pressure, so a comparison does not depend on the order of the panels. Two panels
    // with the same pressure would fall together, and the map would come out one entry short.
    Strip shown;
    for (QFrame* panel : window->findChildren<QFrame*>(QStringLiteral("pnlCurvePoint")))
        shown.insert(panel->findChild<QLineEdit*>(QStringLiteral("edCurvePressure"))->text(),
                     panel->findChild<QLineEdit*>(QStringLiteral("edCurveFlow"))->text());
    return shown;
}

QString observedPanel(QWidget* window)
{
    // The panel marked observed is the one at the measured residual pressure, whose flow is the
    // test's total. Returns an empty text when no panel is marked.
    for (QFrame* panel : window->findChildren<QFrame*>(QStringLiteral("pnlCurvePoint")))
        if (panel->property("observed").toBool())
            return panel->findChild<QLineEdit*>(QStringLiteral("edCurvePressure"))->text();
    return {};
}

// An empty field means that addOutlet leaves that box alone. Without a unit the dialog keeps its
// own, which the stored rows show as IN.
struct Outlet {
    QString diameter;
    QString unit;
    QString coefficient;
    QString pitot;
    QString typedFlow;
};

// Gives 29.83 x 0.9 x 6.25 x 4 = 671, and the large outlet 29.83 x 0.9 x 20.25 x 3 = 1631. Their
// sum, 2302, is the total that the tests below build on.
const Outlet smallOutlet{
    QStringLiteral("2.5"), {}, QStringLiteral("0.9"), QStringLiteral("16"), {}};
const Outlet largeOutlet{QStringLiteral("4.5"), {}, QStringLiteral("0.9"), QStringLiteral("9"), {}};

// What the outlet dialog showed before OK.
struct OutletShown {
    // The text of the Flow box, empty when nothing could be computed and nothing was typed.
    QString flow;
    bool noteShown = false;
};

// Adds a data row through "Add new test data" and the outlet dialog, answered with OK.
OutletShown addOutlet(QWidget* window, const Outlet& outlet)
{
    OutletShown shown;
    // The dialog opens within the click on sbAddData further down, so the handler is set first. It
    // fills shown by reference, which is complete once that click has come back.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        if (!outlet.unit.isEmpty()) {
            // Chosen as the user does, from the list.
            auto* unit = dialog->findChild<QComboBox*>(QStringLiteral("dblcUnit"));
            unit->setCurrentIndex(unit->findText(outlet.unit));
            // Choosing an index from code does not emit activated, so the signal is sent by hand
            // for the dialog to take the unit as the user's choice.
            emit unit->activated(unit->currentIndex());
        }
        if (!outlet.diameter.isEmpty())
            enter(dialog, "dbeDiameter", outlet.diameter);
        if (!outlet.coefficient.isEmpty())
            enter(dialog, "dbeCoefficient", outlet.coefficient);
        if (!outlet.pitot.isEmpty())
            enter(dialog, "dbePitot", outlet.pitot);
        // Comes after the inputs that the flow is computed from, so that it is the last word on
        // the box. It is typed without an editingFinished, and the OK that follows has to take it
        // all the same.
        if (!outlet.typedFlow.isEmpty())
            ModalDriver::type(dialog, QStringLiteral("edFlow"), outlet.typedFlow);
        // Read before OK, while the dialog is still open; isVisible on the note would be false
        // once its window has closed.
        shown.flow = box(dialog, "edFlow")->text();
        shown.noteShown = dialog->findChild<QLabel*>(QStringLiteral("lblFlowNote"))->isVisible();
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("sbAddData"));
    return shown;
}

void prepare(QWidget* window)
{
    window->activateWindow();
    // Makes the window active for Qt at once, so that focus and key events reach its boxes without
    // waiting for the window system.
    QApplication::setActiveWindow(window);
}

// Runs the component's window; act must close it.
bool inTestWindow(const std::function<bool()>& open, const std::function<void(QWidget*)>& act)
{
    // Set before open runs, as the window appears and is worked within that call.
    ModalDriver::onNextModal([&](QWidget* window) {
        prepare(window);
        act(window);
        // Closes what act has left open, as in pressuresWithoutACurveAreNamed, so that open can
        // come back.
        if (window->isVisible())
            ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    // The component's own answer: the tests expect true after OK has stored the test and false
    // after Cancel or Escape.
    return open();
}

// The usual test: static 80, residual 60, the two outlets.
void fillSample(QWidget* window)
{
    // Leaves the window with a total of 2302 and curve points at 0, 10, 20 and 60 psi, of which 60
    // is the observed residual.
    enter(window, "dbeStaticPressure", QStringLiteral("80"));
    enter(window, "dbeResidualPressure", QStringLiteral("60"));
    addOutlet(window, smallOutlet);
    addOutlet(window, largeOutlet);
}

} // namespace

// Lets Outlet travel as a column of a test table through addColumn and QFETCH. The macro has to
// stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Outlet)

class HydrantTestWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTestFromTheTestingPage();
    void editingFollowsThePressures();
    void cancelLeavesTheDatabase();
    void outletInputs_data();
    void outletInputs();
    void guardsTouchNothing_data();
    void guardsTouchNothing();
    void deletingEveryRowEmptiesTheCurve();
    void deleteFromTheTestingPageAsks_data();
    void deleteFromTheTestingPageAsks();
    void deleteOneOfTwoKeepsTheOther();
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void failedCurveDeleteKeepsTheTest();
    void hydrantDeleteTakesItsTests_data();
    void hydrantDeleteTakesItsTests();
    void pressuresWithoutACurveAreNamed_data();
    void pressuresWithoutACurveAreNamed();
    // Last: it installs the discard guard the program runs with, for the rest of the run.
    void aDepartmentsReportReadsTheTestDataView();
    void typedTestTimeIsTheTests_data();
    void typedTestTimeIsTheTests();

private:
    // scoped refers to *answerer and so is declared after it. Members are destroyed in reverse
    // order, and cleanup resets them in that order too.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    test::HydrantFixture fixture;
    // rows, testOf, the component helpers and onTestingPage all read the key from here when
    // called. A test that assigns another hydrant turns all of them to that one, and has to do so
    // before it calls them.
    test::StoredHydrant hydrant;

    QStringList rows(const QString& sql)
    {
        // Binds :H to the current hydrant. A row comes back as one text with its columns parted by
        // a bar and a missing value written as null.
        return test::rowsAsText(tdb->db(), sql, {{QStringLiteral("H"), hydrant.id}});
    }
    // Everything stored for the hydrant's tests in one list: the tests, then their outlet rows,
    // then the curve. The sample gives 1 + 2 + 4 = 7 entries, and a hydrant without tests an empty
    // list, so one comparison shows whether anything changed.
    QStringList testRows()
    {
        return rows(
                   QStringLiteral("SELECT STATIC_PRESSURE, RESIDUAL_PRESSURE, TOTAL_TEST_FLOW FROM "
                                  "HYDRANT_TESTS WHERE HYDRANT_ID = :H ORDER BY HYDRANT_TEST_ID")) +
               rows(QStringLiteral("SELECT D.DIAMETER, D.DIAMETER_UNIT_CODE, D.PITOT, D.FLOW FROM "
                                   "HYDRANT_TEST_DATA D JOIN HYDRANT_TESTS T ON "
                                   "T.HYDRANT_TEST_ID = D.HYDRANT_TEST_ID WHERE T.HYDRANT_ID = :H "
                                   "ORDER BY D.HYDRANT_TEST_DATA_ID")) +
               curve();
    }
    // The columns hold the reverse of what their names suggest: FLOW_UNIT is the pressure and
    // PSI_CALCULATED the flow, so "20|4166" is 4166 at 20 psi. Sorting by FLOW_UNIT puts the
    // points in order of pressure.
    QStringList curve()
    {
        return rows(QStringLiteral("SELECT P.FLOW_UNIT, P.PSI_CALCULATED FROM PSI_FLOW P JOIN "
                                   "HYDRANT_TESTS T ON T.HYDRANT_TEST_ID = P.HYDRANT_TEST_ID "
                                   "WHERE T.HYDRANT_ID = :H ORDER BY P.FLOW_UNIT"));
    }
    // The highest key is the test stored last, and the callers use it right after storing one.
    // Without tests MAX is null, which toInt turns into 0.
    int testOf()
    {
        return tdb
            ->scalar(QStringLiteral("SELECT MAX(HYDRANT_TEST_ID) FROM HYDRANT_TESTS WHERE "
                                    "HYDRANT_ID = %1")
                         .arg(hydrant.id))
            .toInt();
    }
    // The usual test, stored through the component.
    int storeSample()
    {
        THydrantTestComp tests;
        tests.HydrantId = hydrant.id;
        const bool stored = inTestWindow([&] { return tests.AddTest(); },
                                         [](QWidget* window) {
                                             fillSample(window);
                                             ModalDriver::click(window, QStringLiteral("bbOK"));
                                         });
        // A test that builds on the sample has nothing to check without it, so the run ends here
        // instead of failing later for a misleading reason.
        if (!stored)
            qFatal("the sample test was not stored");
        return testOf();
    }
    // Both keys are set because EditTest refuses to open without them, as guardsTouchNothing
    // shows. Returns true when the window was closed by a storing OK.
    bool editTest(int testId, const std::function<void(QWidget*)>& act)
    {
        THydrantTestComp tests;
        tests.HydrantId = hydrant.id;
        tests.TestId = testId;
        return inTestWindow([&] { return tests.EditTest(); }, act);
    }
    // "Hydrants" on the hydrant, at its Testing page.
    void onTestingPage(const std::function<void(QWidget*)>& act)
    {
        ModalDriver::onNextModal([&](QWidget* window) {
            prepare(window);
            // Page 1 is the Testing page. It is brought up before act runs, so that act can press
            // its buttons and read its list.
            window->findChild<QTabWidget*>(QStringLiteral("pcHydrant"))->setCurrentIndex(1);
            act(window);
            if (window->isVisible())
                ModalDriver::click(window, QStringLiteral("bbCancel"));
        });
        THydrantform launcher;
        // The launcher takes the hydrant that is current at this moment, so a test has to assign
        // hydrant before it calls this.
        launcher.ID = hydrant.id;
        launcher.Execute(nullptr);
    }
};

void HydrantTestWindowTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    hydrant = fixture.store(QStringLiteral("no=H1; location=Oak St"));
    // Adds MM to the units for the millimetre row of outletInputs, which chooses it from the
    // dialog's list. The SELECT fetches the heading's key by its title, so no key is written out
    // here.
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                             "TITLE_ID, 'MM', 'Millimetres' FROM FIRECODEHEADING WHERE TITLE = "
                             "'UNITS OF MEASURE'"));
}

void HydrantTestWindowTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    scoped.reset();
    answerer.reset();
    tdb.reset();
}

void HydrantTestWindowTest::newTestFromTheTestingPage()
{
    QStringList flowsShown;
    QString total;
    Strip shown;
    QString observed;
    QString caption;
    int listed = -1;
    onTestingPage([&](QWidget* hydrants) {
        // Three windows deep: Hydrants, the test window over it, and the outlet dialog that
        // addOutlet answers over that. Each handler is set just before the click that opens its
        // window.
        ModalDriver::onNextModal([&](QWidget* window) {
            prepare(window);
            caption = window->windowTitle();
            enter(window, "dbeStaticPressure", QStringLiteral("80"));
            enter(window, "dbeResidualPressure", QStringLiteral("60"));
            flowsShown << addOutlet(window, smallOutlet).flow;
            flowsShown << addOutlet(window, largeOutlet).flow;
            // Total and curve are read before OK, so they show what the window computed by itself
            // as the rows came in. What was stored is compared separately, through testRows.
            total = box(window, "edTotalFlow")->text();
            shown = strip(window);
            observed = observedPanel(window);
            ModalDriver::click(window, QStringLiteral("bbOK"));
        });
        ModalDriver::click(hydrants, QStringLiteral("sbAddTest"));
        // Counted while Hydrants is still open, after the test window has closed: the list has to
        // show the new test without the page being opened again.
        listed = hydrants->findChild<QAbstractItemView*>(QStringLiteral("dbgTests"))
                     ->model()
                     ->rowCount();
    });
    QCOMPARE(caption, QStringLiteral("Edit Hydrant Test"));
    QCOMPARE(flowsShown, (QStringList{QStringLiteral("671"), QStringLiteral("1631")}));
    // 671 + 1631: the sum of the rounded flows of the rows.
    QCOMPARE(total, QStringLiteral("2302"));
    // 2302 x 4^0.54 = 4866.5; x 3.5^0.54 = 4527.95; x 3^0.54 = 4166.3
    const Strip expected{{QStringLiteral("0"), QStringLiteral("4867")},
                         {QStringLiteral("10"), QStringLiteral("4528")},
                         {QStringLiteral("20"), QStringLiteral("4166")},
                         {QStringLiteral("60"), QStringLiteral("2302")}};
    QCOMPARE(shown, expected);
    QCOMPARE(observed, QStringLiteral("60"));
    QCOMPARE(listed, 1);
    QCOMPARE(testRows(), (QStringList{QStringLiteral("80|60|2302"), QStringLiteral("2.5|IN|16|671"),
                                      QStringLiteral("4.5|IN|9|1631"), QStringLiteral("0|4867"),
                                      QStringLiteral("10|4528"), QStringLiteral("20|4166"),
                                      QStringLiteral("60|2302")}));
    QVERIFY(answerer->shown().isEmpty());
}

void HydrantTestWindowTest::editingFollowsThePressures()
{
    const int id = storeSample();
    Strip shown;
    QString typedFlow;
    QVERIFY(editTest(id, [&](QWidget* window) {
        // The drop goes from 80 - 60 = 20 to 80 - 50 = 30 while the total stays 2302. At 0 psi
        // that gives 2302 x (80/30)^0.54 = 3910, less than the 4867 of before.
        enter(window, "dbeResidualPressure", QStringLiteral("50"));
        shown = strip(window);
        ModalDriver::click(window, QStringLiteral("bbOK"));
    }));
    // 2302 x (20/30)^0.54 = 1849.3 for the former residual
    const Strip expected{{QStringLiteral("0"), QStringLiteral("3910")},
                         {QStringLiteral("10"), QStringLiteral("3638")},
                         {QStringLiteral("20"), QStringLiteral("3347")},
                         {QStringLiteral("50"), QStringLiteral("2302")},
                         {QStringLiteral("60"), QStringLiteral("1849")}};
    // 50 is now the observed point and carries the total. The former residual of 60 stays in the
    // curve as an ordinary point, with its flow computed anew.
    QCOMPARE(shown, expected);
    QCOMPARE(curve(), (QStringList{QStringLiteral("0|3910"), QStringLiteral("10|3638"),
                                   QStringLiteral("20|3347"), QStringLiteral("50|2302"),
                                   QStringLiteral("60|1849")}));

    // A pressure typed into the strip shows its own flow at once: 2302 x (50/30)^0.54.
    QVERIFY(!editTest(id, [&](QWidget* window) {
        for (QFrame* panel : window->findChildren<QFrame*>(QStringLiteral("pnlCurvePoint"))) {
            auto* pressure = panel->findChild<QLineEdit*>(QStringLiteral("edCurvePressure"));
            // Works on the one panel that stands at 0 psi and passes over the others, so no second
            // panel is changed.
            if (pressure->text() != QLatin1String("0"))
                continue;
            pressure->setFocus();
            pressure->selectAll();
            QTest::keyClicks(pressure, QStringLiteral("30"));
            // Read straight after the keys, without an editingFinished and with the focus still in
            // the box: the flow has to follow the typing itself.
            typedFlow = panel->findChild<QLineEdit*>(QStringLiteral("edCurveFlow"))->text();
        }
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    }));
    QCOMPARE(typedFlow, QStringLiteral("3033"));
}

void HydrantTestWindowTest::cancelLeavesTheDatabase()
{
    const QStringList before = test::HydrantFixture::tableCounts();
    THydrantTestComp tests;
    tests.HydrantId = hydrant.id;
    QVERIFY(!inTestWindow([&] { return tests.AddTest(); },
                          [](QWidget* window) {
                              fillSample(window);
                              ModalDriver::click(window, QStringLiteral("bbCancel"));
                          }));
    // Counts are enough here, as the hydrant had no test before. The edits below could change
    // values and leave the counts alone, so those are compared row by row.
    QCOMPARE(test::HydrantFixture::tableCounts(), before);

    const int id = storeSample();
    const QStringList stored = testRows();
    QVERIFY(!editTest(id, [](QWidget* window) {
        enter(window, "dbeStaticPressure", QStringLiteral("90"));
        addOutlet(window, smallOutlet);
        // Together with the new pressure and the added outlet this makes a change, an insert and a
        // delete pending at once, and Cancel has to drop all three.
        ModalDriver::click(window, QStringLiteral("sbDeleteData"));
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    }));
    QCOMPARE(testRows(), stored);
    // Escape drops the same way, without a question.
    QVERIFY(!editTest(id, [](QWidget* window) {
        enter(window, "dbeResidualPressure", QStringLiteral("30"));
        // No question comes because the discard guard is not installed yet.
        // typedTestTimeIsTheTests installs it and is declared last, and Qt Test runs the slots in
        // the order of their declaration.
        QTest::keyClick(window, Qt::Key_Escape);
    }));
    QCOMPARE(testRows(), stored);
    QVERIFY(answerer->shown().isEmpty());
}

void HydrantTestWindowTest::outletInputs_data()
{
    QTest::addColumn<Outlet>("outlet");
    // flowShown, noteShown and total are read from the windows before OK; stored is the outlet's
    // row as read back, with diameter, unit, pitot and flow.
    QTest::addColumn<QString>("flowShown");
    QTest::addColumn<bool>("noteShown");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("stored");

    // The row before computed 1631; a row without its own inputs shows none of it.
    QTest::newRow("only a diameter")
        << Outlet{QStringLiteral("3"), {}, {}, {}, {}} << QString() << false
        << QStringLiteral("2302") << QStringLiteral("3|IN|null|null");
    // A diameter in millimetres is not read as inches; the flow typed counts.
    QTest::newRow("millimetres with a typed flow")
        << Outlet{QStringLiteral("63.5"), QStringLiteral("MM"), QStringLiteral("0.9"),
                  QStringLiteral("16"), QStringLiteral("900")}
        << QStringLiteral("900") << true << QStringLiteral("3202")
        << QStringLiteral("63.5|MM|16|900");
    // A negative pitot has no root: nothing is computed, nothing stored.
    QTest::newRow("negative pitot")
        << Outlet{QStringLiteral("2.5"), {}, QStringLiteral("0.9"), QStringLiteral("-4"), {}}
        << QString() << false << QStringLiteral("2302") << QStringLiteral("2.5|IN|-4|null");
    // Treated like the negative pitot: the inputs are kept as typed, no flow is computed, and the
    // total stays at the 2302 of the two sample rows.
    QTest::newRow("negative coefficient")
        << Outlet{QStringLiteral("2.5"), {}, QStringLiteral("-0.9"), QStringLiteral("16"), {}}
        << QString() << false << QStringLiteral("2302") << QStringLiteral("2.5|IN|16|null");
}

void HydrantTestWindowTest::outletInputs()
{
    QFETCH(Outlet, outlet);
    QFETCH(QString, flowShown);
    QFETCH(bool, noteShown);
    QFETCH(QString, total);
    QFETCH(QString, stored);
    THydrantTestComp tests;
    tests.HydrantId = hydrant.id;
    OutletShown shown;
    QString totalShown;
    QVERIFY(inTestWindow([&] { return tests.AddTest(); },
                         [&](QWidget* window) {
                             // The sample goes in first, so the outlet under test follows a row
                             // with a flow of 1631. That is the figure that must not turn up in
                             // the new row's Flow box.
                             fillSample(window);
                             shown = addOutlet(window, outlet);
                             totalShown = box(window, "edTotalFlow")->text();
                             ModalDriver::click(window, QStringLiteral("bbOK"));
                         }));
    QCOMPARE(shown.flow, flowShown);
    QCOMPARE(shown.noteShown, noteShown);
    QCOMPARE(totalShown, total);
    const QStringList data = rows(QStringLiteral(
        "SELECT D.DIAMETER, D.DIAMETER_UNIT_CODE, D.PITOT, D.FLOW FROM HYDRANT_TEST_DATA D JOIN "
        "HYDRANT_TESTS T ON T.HYDRANT_TEST_ID = D.HYDRANT_TEST_ID WHERE T.HYDRANT_ID = :H ORDER "
        "BY D.HYDRANT_TEST_DATA_ID"));
    // Two sample rows and the one added. Sorted by key, the added one comes last.
    QCOMPARE(data.size(), 3);
    QCOMPARE(data.last(), stored);
    QCOMPARE(
        rows(QStringLiteral("SELECT TOTAL_TEST_FLOW FROM HYDRANT_TESTS WHERE HYDRANT_ID = :H")),
        QStringList{total});
}

void HydrantTestWindowTest::guardsTouchNothing_data()
{
    QTest::addColumn<QString>("operation");
    // hydrantId and testId are flags and no keys: 1 stands for the real key, looked up in
    // guardsTouchNothing, and 0 for one that is not set.
    QTest::addColumn<int>("hydrantId");
    QTest::addColumn<int>("testId");
    QTest::addColumn<QString>("text");
    QTest::newRow("add without hydrant")
        << QStringLiteral("add") << 0 << 0 << QStringLiteral("HydrantId must be set to Add a Test");
    QTest::newRow("edit without test")
        << QStringLiteral("edit") << 1 << 0
        << QStringLiteral("HydrantId and TestId must be set to Edit a Test");
    QTest::newRow("edit without hydrant")
        << QStringLiteral("edit") << 0 << 1
        << QStringLiteral("HydrantId and TestId must be set to Edit a Test");
    QTest::newRow("delete without test")
        << QStringLiteral("delete") << 1 << 0
        << QStringLiteral("HydrantId and TestId must be set to Delete a Test");
    QTest::newRow("delete all without hydrant")
        << QStringLiteral("all") << 0 << 0
        << QStringLiteral("HydrantId must be set to Deleting all Tests");
}

void HydrantTestWindowTest::guardsTouchNothing()
{
    QFETCH(QString, operation);
    QFETCH(int, hydrantId);
    QFETCH(int, testId);
    QFETCH(QString, text);
    // A stored test gives the guards something to protect. On empty tables a delete that slipped
    // past them would leave the counts unchanged.
    storeSample();
    const QStringList before = test::HydrantFixture::tableCounts();
    THydrantTestComp tests;
    tests.HydrantId = hydrantId ? hydrant.id : 0;
    tests.TestId = testId ? testOf() : 0;
    bool answered = true;
    if (operation == QLatin1String("add"))
        answered = tests.AddTest();
    else if (operation == QLatin1String("edit"))
        answered = tests.EditTest();
    else if (operation == QLatin1String("delete"))
        answered = tests.DeleteTest();
    else
        answered = tests.DeleteAllTests();
    QVERIFY(!answered);
    // The guard's text has to be the whole list, so neither a question nor a second message may
    // come with it.
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{text});
    QCOMPARE(test::HydrantFixture::tableCounts(), before);
}

void HydrantTestWindowTest::deletingEveryRowEmptiesTheCurve()
{
    const int id = storeSample();
    QString total;
    Strip shown;
    QVERIFY(editTest(id, [&](QWidget* window) {
        // Each click takes one of the two sample rows and none is selected in between, so the
        // second click also checks that a row is current again after the first.
        ModalDriver::click(window, QStringLiteral("sbDeleteData"));
        ModalDriver::click(window, QStringLiteral("sbDeleteData"));
        total = box(window, "edTotalFlow")->text();
        shown = strip(window);
        ModalDriver::click(window, QStringLiteral("bbOK"));
    }));
    QCOMPARE(total, QStringLiteral("0"));
    // The points stay and their flows fall to 0, because the total they are scaled from is now 0 +
    // 0.
    const Strip expected{{QStringLiteral("0"), QStringLiteral("0")},
                         {QStringLiteral("10"), QStringLiteral("0")},
                         {QStringLiteral("20"), QStringLiteral("0")},
                         {QStringLiteral("60"), QStringLiteral("0")}};
    QCOMPARE(shown, expected);
    // One test row and four curve points; no entry between them, as no outlet row is left.
    QCOMPARE(testRows(),
             (QStringList{QStringLiteral("80|60|0"), QStringLiteral("0|0"), QStringLiteral("10|0"),
                          QStringLiteral("20|0"), QStringLiteral("60|0")}));
}

void HydrantTestWindowTest::deleteFromTheTestingPageAsks_data()
{
    // The buttons travel as int, so that the table needs no metatype for them; the test casts them
    // back.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("testsLeft");
    QTest::newRow("no keeps the test") << int(QMessageBox::No) << 1;
    QTest::newRow("yes removes it") << int(QMessageBox::Yes) << 0;
}

void HydrantTestWindowTest::deleteFromTheTestingPageAsks()
{
    QFETCH(int, answer);
    QFETCH(int, testsLeft);
    storeSample();
    const QStringList stored = testRows();
    // Queued before the window opens, as the question is asked within the click on Delete.
    answerer->queue(QMessageBox::StandardButton(answer));
    int listed = -1;
    onTestingPage([&](QWidget* hydrants) {
        ModalDriver::click(hydrants, QStringLiteral("sbDeleteTest"));
        // Read while the page is open, so the list itself has to follow the answer. The database
        // is checked afterwards.
        listed = hydrants->findChild<QAbstractItemView*>(QStringLiteral("dbgTests"))
                     ->model()
                     ->rowCount();
    });
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{QStringLiteral("Are you sure you wish to delete this test?")});
    QCOMPARE(listed, testsLeft);
    QCOMPARE(testRows(), testsLeft ? stored : QStringList());
}

// A hydrant with two tests: Delete on the Testing page takes the current test with its
// outlets and curve, and the other test keeps all of its rows.
void HydrantTestWindowTest::deleteOneOfTwoKeepsTheOther()
{
    // 2x3x4 stands for two tests, each with three outlet rows and four curve rows, as the "3|4"
    // below confirms.
    hydrant = fixture.store(QStringLiteral("no=H2; location=Elm St; tests=2x3x4"));
    // Per test: its outlet rows and its curve rows.
    const QString perTest = QStringLiteral(
        "SELECT T.HYDRANT_TEST_ID, (SELECT COUNT(*) FROM HYDRANT_TEST_DATA D WHERE "
        "D.HYDRANT_TEST_ID = T.HYDRANT_TEST_ID), (SELECT COUNT(*) FROM PSI_FLOW P WHERE "
        "P.HYDRANT_TEST_ID = T.HYDRANT_TEST_ID) FROM HYDRANT_TESTS T WHERE T.HYDRANT_ID = :H "
        "ORDER BY T.HYDRANT_TEST_ID");
    const QStringList before = rows(perTest);
    QCOMPARE(before.size(), 2);
    answerer->queue(QMessageBox::Yes);
    onTestingPage([&](QWidget* hydrants) {
        auto* list = hydrants->findChild<QAbstractItemView*>(QStringLiteral("dbgTests"));
        // The second row is made current, so that the delete has to go by the chosen row and not
        // by the one the list opens on.
        list->setCurrentIndex(list->model()->index(1, 0));
        ModalDriver::click(hydrants, QStringLiteral("sbDeleteTest"));
    });
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{QStringLiteral("Are you sure you wish to delete this test?")});
    const QStringList after = rows(perTest);
    QCOMPARE(after.size(), 1);
    // The remaining entry has to equal one from before, key and counts together. Which of the two
    // it is stays open, since the order of the list is not assumed to be that of the keys.
    QVERIFY2(before.contains(after.first()), qPrintable(after.first()));
    QCOMPARE(after.first().section(QLatin1Char('|'), 1), QStringLiteral("3|4"));
    // Nothing of the deleted test is left.
    QStringList gone = before;
    // Taking the survivor out of the former list leaves the deleted test's entry, whose first
    // field is its key.
    gone.removeOne(after.first());
    const QString deleted = gone.first().section(QLatin1Char('|'), 0, 0);
    // Asked by key in the child tables themselves: perTest and testRows start from HYDRANT_TESTS
    // and would not show rows whose test is gone.
    for (const char* table : {"HYDRANT_TEST_DATA", "PSI_FLOW"})
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HYDRANT_TEST_ID = %2")
                                 .arg(QLatin1String(table), deleted))
                     .toInt(),
                 0);
}

// Two workstations: the Testing page lists the tests and A presses Delete; while A reads
// the question, B changes the test, one of its rows, or adds one, and commits; A's Yes is
// refused and B's rows stay. The test and its rows used to go by the test's key, B's retest
// remarks with them. The tests are read when Delete is pressed: what B saved before that is
// what A was asked about.
void HydrantTestWindowTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the test's key
    QTest::addColumn<bool>("refused");
    // Chooses when B saves: before A presses Delete, or while A has the question on the screen.
    QTest::addColumn<bool>("beforeDelete");
    QTest::newRow("nothing meanwhile") << QString() << false << false;
    QTest::newRow("the test's remarks")
        << "UPDATE HYDRANT_TESTS SET TEST_REMARKS = 'retest by B' WHERE HYDRANT_TEST_ID = %1"
        << true << false;
    QTest::newRow("an outlet's reading")
        << "UPDATE HYDRANT_TEST_DATA SET PITOT = 99 WHERE HYDRANT_TEST_ID = %1" << true << false;
    QTest::newRow("a curve point added")
        << "INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID, FLOW_UNIT, PSI_CALCULATED) VALUES "
           "(9001, %1, 12345, 1)"
        << true << false;
    // The same insert as in the row above, but earlier. The tests are read at the press of Delete,
    // so B's point is part of what A confirms and goes with the test.
    QTest::newRow("a curve point added before Delete was pressed")
        << "INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID, FLOW_UNIT, PSI_CALCULATED) VALUES "
           "(9001, %1, 12345, 1)"
        << false << true;
}

void HydrantTestWindowTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    QFETCH(bool, beforeDelete);
    const int id = storeSample();
    // A second connection to the same database, so that B's change is committed on its own and A's
    // side does not learn of it.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    // One list over the three tables, each kind marked T, D or P. It carries the columns that the
    // changes touch, remarks, pitot and curve pressure, and the sort makes two readings
    // comparable.
    const QString everything = QStringLiteral(
        "SELECT 'T', HYDRANT_TEST_ID, CAST(TEST_REMARKS AS VARCHAR(100)) FROM HYDRANT_TESTS UNION "
        "ALL "
        "SELECT 'D', HYDRANT_TEST_DATA_ID, PITOT FROM HYDRANT_TEST_DATA UNION ALL SELECT 'P', "
        "PSI_ID, FLOW_UNIT FROM PSI_FLOW ORDER BY 1, 2");
    QStringList bLeft;
    answerer->queue(QMessageBox::Yes);
    const auto bSave = [&] {
        if (!bSaves.isEmpty())
            test::execOn(*other, bSaves.arg(id));
        // Taken right after B has saved, even when B changes nothing. It is what has to be found
        // again after a refused delete.
        bLeft = test::rowsAsText(*other, everything);
    };
    onTestingPage([&](QWidget* hydrants) {
        if (beforeDelete)
            bSave();
        // Runs the change at the moment the question is asked, after A's reading and before A's
        // Yes takes effect. It has to be alive during the click, hence the same scope.
        const test::ChangeWhileAsked whileAsked(*answerer, [&] {
            if (!beforeDelete)
                bSave();
        });
        ModalDriver::click(hydrants, QStringLiteral("sbDeleteTest"));
    });
    const QString question = QStringLiteral("Are you sure you wish to delete this test?");
    // Without a clash the question is the sole message, and the whole test is gone, including a
    // point that B had added in time.
    if (!refused) {
        QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{question});
        QCOMPARE(testRows(), QStringList());
        return;
    }
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             (QStringList{question, QStringLiteral("The hydrant test could not be deleted.\n\r") +
                                        UpdateSql::recordChangedText()}));
    // Read through B's connection: the delete was undone as a whole, and B sees its own rows
    // exactly as it left them.
    QCOMPARE(test::rowsAsText(*other, everything), bLeft);
}

void HydrantTestWindowTest::failedCurveDeleteKeepsTheTest()
{
    const int id = storeSample();
    const QStringList stored = testRows();
    tdb->exec(QStringLiteral("CREATE EXCEPTION CURVE_KEPT 'the curve stays'"));
    // Makes the database refuse to delete any curve row. The trigger names the exception, which
    // therefore has to be created first.
    tdb->exec(QStringLiteral("CREATE TRIGGER PSI_FLOW_KEPT FOR PSI_FLOW BEFORE DELETE AS BEGIN "
                             "EXCEPTION CURVE_KEPT; END"));
    THydrantTestComp tests;
    tests.HydrantId = hydrant.id;
    tests.TestId = id;
    QVERIFY(!tests.DeleteTest());
    // The refusal concerns the curve alone, yet test and outlet rows have to be there as well: the
    // delete is one transaction, and a failing step undoes the others.
    QCOMPARE(testRows(), stored);
    // Called on the component directly, where no question comes first; the one message is the
    // failure, carrying the database's own words.
    QCOMPARE(test::WindowTestFixture::texts(*answerer).size(), 1);
    QVERIFY(test::WindowTestFixture::texts(*answerer).first().contains(
        QStringLiteral("the curve stays")));
}

void HydrantTestWindowTest::hydrantDeleteTakesItsTests_data()
{
    QTest::addColumn<bool>("outletsFail");
    QTest::newRow("whole delete") << false;
    QTest::newRow("outlets refuse") << true;
}

void HydrantTestWindowTest::hydrantDeleteTakesItsTests()
{
    QFETCH(bool, outletsFail);
    // The new hydrant replaces the one from init before anything is read, so that testRows and the
    // Testing page both mean H7.
    hydrant = fixture.store(QStringLiteral("no=H7; location=Elm St; outlets=1; tests=3x6x4"));
    const test::StoredHydrant other = fixture.store(QStringLiteral("no=H8; tests=2x1x1"));
    if (outletsFail) {
        // The failure is put on the hydrant's own outlets and not on its tests, to show that the
        // tests come back too when another part of the delete fails.
        tdb->exec(QStringLiteral("CREATE EXCEPTION OUTLET_KEPT 'the outlets stay'"));
        tdb->exec(QStringLiteral("CREATE TRIGGER OUTLETS_KEPT FOR HYDRANT_OUTLETS BEFORE DELETE "
                                 "AS BEGIN EXCEPTION OUTLET_KEPT; END"));
    }
    const QStringList stored = testRows();
    // Three tests with six outlet rows and four curve points each: 3 + 18 + 12 = 33 entries.
    // Checked first, so that the later comparison cannot pass on a list that was empty from the
    // start.
    QCOMPARE(stored.size(), 3 + 18 + 12);
    answerer->queue(QMessageBox::Yes);
    onTestingPage(
        [](QWidget* hydrants) { ModalDriver::click(hydrants, QStringLiteral("bbDelete")); });
    QCOMPARE(testRows(), outletsFail ? stored : QStringList());
    // Another hydrant's tests are never touched.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANT_TESTS WHERE HYDRANT_ID = %1")
                             .arg(other.id))
                 .toInt(),
             2);
}

void HydrantTestWindowTest::pressuresWithoutACurveAreNamed_data()
{
    QTest::addColumn<QString>("staticPressure");
    QTest::addColumn<QString>("residualPressure");
    // An empty pressure means the box is not touched. The list holds all messages of the run, so
    // an empty one also rules out a message on closing.
    QTest::addColumn<QStringList>("shown");
    const QString notBelow = QStringLiteral(
        "This test cannot be computed: the Residual Pressure must be below the Static Pressure.");
    QTest::newRow("a valid test says nothing") << "80"
                                               << "60" << QStringList{};
    QTest::newRow("residual typed before static") << ""
                                                  << "60" << QStringList{};
    // The rule is strict: 60 against 60 is a drop of zero, and the curve divides by that drop.
    QTest::newRow("residual equal to static") << "60"
                                              << "60" << QStringList{notBelow};
    QTest::newRow("residual above static") << "60"
                                           << "70" << QStringList{notBelow};
    // Refused by the box (the column declares it), so no curve is computed from it.
    QTest::newRow("negative static") << "-5"
                                     << "" << QStringList{"Static Pressure cannot be negative."};
    QTest::newRow("negative residual")
        << "80"
        << "-5" << QStringList{"Residual Pressure cannot be negative."};
}

// Such a test used to compute a curve of zeros without a word.
void HydrantTestWindowTest::pressuresWithoutACurveAreNamed()
{
    QFETCH(QString, staticPressure);
    QFETCH(QString, residualPressure);
    THydrantTestComp tests;
    tests.HydrantId = hydrant.id;
    // act only types and leaves the window open; inTestWindow then cancels it. The result is not
    // looked at, as the messages are what counts.
    inTestWindow([&] { return tests.AddTest(); },
                 [&](QWidget* window) {
                     if (!staticPressure.isEmpty())
                         enter(window, "dbeStaticPressure", staticPressure);
                     if (!residualPressure.isEmpty())
                         enter(window, "dbeResidualPressure", residualPressure);
                 });
    // QTEST compares with the column of that name in the current row, so no QFETCH is needed for
    // it.
    QTEST(test::WindowTestFixture::texts(*answerer), "shown");
}

void HydrantTestWindowTest::aDepartmentsReportReadsTheTestDataView()
{
    // The data rows of a test stored through its window, as a department's own report reads
    // them: through HYDRANT_TEST_DATA_VIEW, every row and every column.
    const int id = storeSample();
    // Named one by one and used for both the table and the view, so that the two readings have the
    // same columns in the same order.
    const QString columns = QStringLiteral("HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, FLOW_HYDRANT, "
                                           "TEST_DATA_GAUGE, DIAMETER, DIAMETER_UNIT_CODE, "
                                           "COEFFICIENT, PITOT, FLOW");
    const QString where =
        QStringLiteral(" WHERE HYDRANT_TEST_ID = %1 ORDER BY HYDRANT_TEST_DATA_ID").arg(id);
    const QStringList stored = test::rowsAsText(
        tdb->db(), QStringLiteral("SELECT %1 FROM HYDRANT_TEST_DATA").arg(columns) + where);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT %1 FROM HYDRANT_TEST_DATA_VIEW").arg(columns) +
                                  where),
             stored);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FlowTestOutlets.rpt"));
    QFile report(file);
    QVERIFY(report.open(QIODevice::WriteOnly));
    // The report is written out as a department would keep it, with the test's key in place of %1.
    // Its single detail band prints one text per row, in the same barred form that the tests
    // compare.
    report.write(QStringLiteral(
                     R"({"format": "fire-report", "title": "Flow Test Outlets",
                "query": "SELECT HYDRANT_TEST_ID, DIAMETER, DIAMETER_UNIT_CODE, PITOT, FLOW FROM HYDRANT_TEST_DATA_VIEW WHERE HYDRANT_TEST_ID = %1 ORDER BY HYDRANT_TEST_DATA_ID",
                "bands": {"detail": {"height": 14, "elements": [{"type": "text",
                  "text": "{DIAMETER}|{DIAMETER_UNIT_CODE}|{PITOT}|{FLOW}"}]}}})")
                     .arg(id)
                     .toUtf8());
    // Closed before the runner opens it, so that everything written is on the disk and not in a
    // buffer.
    report.close();
    // Declared outside the try block, so that the pages are still there for the checks after it.
    std::optional<ReportPages> pages;
    try {
        pages = ReportRunner().layOut(file);
    } catch (const ReportError& e) {
        QFAIL(e.what());
    }
    QVERIFY(pages.has_value());
    QStringList printed;
    // Keeps the text items of all pages in their order; other kinds of item are passed over.
    for (const ReportPage& page : pages->pages)
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Text)
                printed << item.text;
    // One line for each outlet, in the order of their keys, which is the order in which the sample
    // entered them.
    QCOMPARE(printed,
             (QStringList{QStringLiteral("2.5|IN|16|671"), QStringLiteral("4.5|IN|9|1631")}));
}

void HydrantTestWindowTest::typedTestTimeIsTheTests_data()
{
    // The test is stored as of 2024-03-01 11:00.
    test::addTypedDateTimeRows(QDate(2024, 3, 1));
}

void HydrantTestWindowTest::typedTestTimeIsTheTests()
{
    QFETCH(QString, dateKeys);
    QFETCH(QString, storedStamp);
    // Stays in force for the rest of the run, which is why this test is declared last: the Escape
    // in cancelLeavesTheDatabase counts on no question being asked.
    DiscardGuard::install();
    const int id = storeSample();
    // Replaces the time at which the sample was stored by a fixed one, before the window opens, so
    // that the expected stamps can be written down in advance.
    tdb->exec(QStringLiteral("UPDATE HYDRANT_TESTS SET TEST_DATE_TIME = '2024-03-01 11:00:00' "
                             "WHERE HYDRANT_TEST_ID = %1")
                  .arg(id));
    QStringList asked;
    bool stayed = false;
    QVERIFY(editTest(id, [&](QWidget* window) {
        test::typeDateAndTime(window->findChild<QDateTimeEdit*>(QStringLiteral("dtpTestDate")),
                              dateKeys,
                              window->findChild<QDateTimeEdit*>(QStringLiteral("dtpTestTime")),
                              QLatin1String(test::typedTime));
        // Escape is pressed with the typed date and time not yet stored. The question has to come,
        // and after its answer the window has to be still open for OK.
        asked = test::escapeAnswering(window, *answerer);
        stayed = window->isVisible();
        // Drops the question from the record, so that the check after the window has closed
        // concerns OK alone.
        answerer->clear();
        ModalDriver::click(window, QStringLiteral("bbOK"));
    }));
    QCOMPARE(asked, QStringList{UnsavedChanges::discardQuestion()});
    QVERIFY(stayed);
    QVERIFY(answerer->shown().isEmpty());
    // As text a timestamp has 19 characters and four decimals of a second, 24 in all, hence the
    // ".0000" added to the expected stamp.
    QCOMPARE(rows(QStringLiteral("SELECT CAST(TEST_DATE_TIME AS VARCHAR(24)) FROM HYDRANT_TESTS "
                                 "WHERE HYDRANT_ID = :H")),
             QStringList{storedStamp + QStringLiteral(".0000")});
}

FIRE_TEST_MAIN(HydrantTestWindowTest)
#include "tst_hydranttest.moc"
