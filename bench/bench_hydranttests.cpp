// Hydrant flow tests on the hydrant register's benchmark file (50,000 hydrants): a test with
// 10 outlet rows opened until "Edit Hydrant Test" is shown (target under 100 ms), the outlet
// dialog's OK until the total and the curve are refreshed (30 ms), the test window's OK
// (100 ms), and the delete of every test of a hydrant with 1,000 tests of 6 data rows (1 s).
// Run by hand: ninja -C build bench_hydranttests &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hydranttests /tmp/hydrants.fdb
#include "bench/BenchDatabase.h"
#include "bench/HydrantGenerator.h"
#include "bench/Timings.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "services/hydranttests/THydrantTestComp.h"

#include <cstdio>
#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using namespace fire;
using fire::bench::Timings;

namespace {

// Works the hydrant test windows as a user would and times the steps, then times the deletion of
// all tests of a hydrant. EditTest blocks while its window is open, so testWindow schedules
// callbacks beforehand that run inside the modal event loops, one for the test window and a nested
// one for the outlet dialog. These callbacks use the locals of testWindow by reference, which
// holds only because EditTest does not return before they have run.
constexpr int benchHydrants = 50000;
constexpr int benchDistricts = 200;

// The keys of params are the parameter names without their colon, and each must occur in the SQL.
void run(Database& db, const QString& sql, const QVariantMap& params = {})
{
    Query statement(db.name(), sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

int firstHydrant(Database& db, int from)
{
    // Takes the next stored key when from itself is not there. With no hydrant at or above it, MIN
    // answers NULL.
    Query next(db.name(), QStringLiteral("SELECT MIN(HYDRANT_ID) FROM HYDRANTS WHERE "
                                         "HYDRANT_ID >= :ID"));
    next.paramByName(QStringLiteral("ID")).setValue(from);
    next.open();
    return next.field(0).asInteger();
}

// Stores tests of a hydrant, each with its data rows and the four curve rows; the last key.
int storeTests(Database& db, int hydrant, int tests, int dataRows)
{
    Transaction transaction(db);
    int test = 0;
    for (int t = 0; t < tests; ++t) {
        test = nextKey(db.name(), "GET_HYDRANT_TESTS_ID");
        run(db,
            QStringLiteral("INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID, "
                           "STATIC_PRESSURE, RESIDUAL_PRESSURE, TOTAL_TEST_FLOW, TEST_DATE_TIME) "
                           "VALUES (:T, :H, 80, 60, :F, CURRENT_TIMESTAMP)"),
            {{QStringLiteral("T"), test},
             {QStringLiteral("H"), hydrant},
             {QStringLiteral("F"), 671 * dataRows}});
        for (int d = 0; d < dataRows; ++d)
            run(db,
                QStringLiteral("INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, "
                               "HYDRANT_TEST_ID, DIAMETER, DIAMETER_UNIT_CODE, COEFFICIENT, PITOT, "
                               "FLOW) VALUES (:D, :T, 2.5, 'IN', 0.9, 16, 671)"),
                {{QStringLiteral("D"), nextKey(db.name(), "GET_HYDRANT_TEST_DATA_ID")},
                 {QStringLiteral("T"), test}});
        for (const int pressure : {0, 10, 20, 60})
            run(db,
                QStringLiteral("INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID, FLOW_UNIT, "
                               "PSI_CALCULATED) VALUES (:P, :T, :U, 1000)"),
                {{QStringLiteral("P"), nextKey(db.name(), "GET_PSI_FLOW_ID")},
                 {QStringLiteral("T"), test},
                 {QStringLiteral("U"), pressure}});
    }
    transaction.commit();
    return test;
}

// Runs act in the next modal window, once the event loop has shown it.
void inNextModal(const std::function<void(QWidget*)>& act)
{
    // A zero timer fires once an event loop runs, which is normally that of the window about to
    // open; until a modal window is there, the function schedules itself again. It accepts
    // whichever modal window is active, so call it just before the step that opens the one you
    // want. The lambda copies act because this function returns before the timer fires.
    QTimer::singleShot(0, [act]() {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) {
            inNextModal(act);
            return;
        }
        act(window);
    });
}

void click(QWidget* window, const char* name)
{
    // The name must be that of a button in the window, as the result is used unchecked. The click
    // runs its handler before returning, so a button that opens a modal dialog returns only after
    // that dialog has closed.
    window->findChild<QAbstractButton*>(QLatin1String(name))->click();
}

void testWindow(Database& db)
{
    Timings opening;
    Timings outletOk;
    Timings windowOk;
    for (int runNo = 0; runNo < 10; ++runNo) {
        // Spreads the runs over the register: the first stored hydrants from keys 11, 5,011 and so
        // on up to 45,011.
        const int hydrant = firstHydrant(db, 11 + runNo * (benchHydrants / 10));
        THydrantTestComp tests;
        tests.HydrantId = hydrant;
        tests.TestId = storeTests(db, hydrant, 1, 10);
        QElapsedTimer clock;
        inNextModal([&](QWidget* window) {
            opening.add(Timings::elapsedMs(clock));
            QElapsedTimer dialogOk;
            inNextModal([&](QWidget* dialog) {
                for (const auto& [name, value] : {std::pair{"dbeDiameter", "4.5"},
                                                  {"dbeCoefficient", "0.9"},
                                                  {"dbePitot", "9"}}) {
                    auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
                    box->setText(QLatin1String(value));
                    // setText does not send this signal, so it is sent by hand, as when a user
                    // leaves the field.
                    emit box->editingFinished();
                }
                // Read after the click on sbAddData returns, so it covers the closing of the
                // dialog and what the test window does after it.
                dialogOk.start();
                click(dialog, "bbOK");
            });
            click(window, "sbAddData");
            outletOk.add(Timings::elapsedMs(dialogOk));
            windowOk.add(Timings::measure([&] { click(window, "bbOK"); }));
            // If OK left the window open, EditTest would never return and the run would hang.
            if (window->isVisible())
                window->close();
        });
        // Started last, so that storing the test is not counted.
        clock.start();
        tests.EditTest();
    }
    report("EditTest with 10 outlet rows, to window shown", opening, 100);
    report("Outlet dialog OK, to total and curve refreshed", outletOk, 30);
    report("Test window OK", windowOk, 100);
}

void deleteAll(Database& db)
{
    Timings timings;
    for (int runNo = 0; runNo < 3; ++runNo) {
        // The three runs start at keys 17, 16,683 and 33,349. Each stores 1,000 * (1 + 6 + 4) =
        // 11,000 rows before the measurement begins.
        const int hydrant = firstHydrant(db, 17 + runNo * (benchHydrants / 3));
        storeTests(db, hydrant, 1000, 6);
        THydrantTestComp tests;
        tests.HydrantId = hydrant;
        timings.add(Timings::measure([&] { tests.DeleteAllTests(); }));
    }
    report("DeleteAllTests, 1,000 tests of 6 data rows", timings, 1000);
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before the benchmark starts and in force until main ends, so it covers both parts.
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    return bench::runOnBenchDatabase(
        argc, argv,
        [](const QString& file) {
            bench::HydrantGenerator::fillNewDatabase(file, benchHydrants, benchDistricts);
        },
        [](Database& db) {
            testWindow(db);
            deleteAll(db);
        });
}
