/*
 * Loads, edits, computes and stores one hydrant flow test with its outlet data rows and its
 * pressure-flow curve. HydrantId and TestId decide what the three editable queries read: they are
 * bound just before opening, so they must be set first, and moving to another test means closing
 * and opening again. Edits gather in the queries until Save posts them and writes the test, its
 * data and its curve in that order. The flow methods feed the formulas of HydrantCalculations from
 * the current rows and from TotalFlow, which opening a test does not set. Deletes bypass Save, run
 * in a transaction and close the queries afterwards.
 */
#include "services/hydranttests/TdmHydrantTest.h"

#include "core/util/TextHelpers.h"
#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/data/WallClock.h"
#include "services/hydranttests/HydrantCalculations.h"

#include <QDateTime>
#include <QPair>

namespace fire {

namespace {

// Null reads as 0, so the checks built on this treat a blank field and a typed 0 alike.
double testNumber(const DataSet& dataSet, const char* name)
{
    const Field& value = field(dataSet, name);
    return value.isNull() ? 0.0 : value.asFloat();
}

bool testTextGiven(const DataSet& dataSet, const char* name)
{
    return !trimmedText(dataSet, name).isEmpty();
}

// Drops whatever the query holds that was not saved, and closes it.
void dropTestQuery(Query& query)
{
    if (!query.isOpen())
        return;
    dropPendingChanges(query);
    query.close();
}

} // namespace

// Sets the queries up without opening them. The handlers read TestId and HydrantId when they fire,
// not here, so one module can serve one test after another.
TdmHydrantTest::TdmHydrantTest(QObject* parent)
    : QObject(parent), dsHydrantTests(&tqHydrantTests), dsHydrantTestData(&tqHydrantTestData),
      dsPSIFlow(&tqPSIFlow)
{
    setObjectName(QStringLiteral("dmHydrantTest"));
    define(tqUnits, fireDatabase, "tqUnits",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FCUNITS_OF_MEASURE ORDER BY CODE"));
    define(tqPersonnel, fireDatabase, "tqPersonnel",
           QStringLiteral("SELECT PERSONNELNO, FIRST_NAME, MIDDLE_NAME, LAST_NAME FROM "
                          "PERSONNELNAME WHERE ID = :ID"));

    define(tqHydrantTests, fireDatabase, "tqHydrantTests",
           QStringLiteral("SELECT * FROM HYDRANT_TESTS WHERE (HYDRANT_TEST_ID = :HYDRANT_TEST_ID) "
                          "AND (HYDRANT_ID = :HYDRANT_ID)"),
           true);
    // The columns to write are listed by hand while the select takes them all, so a column added
    // to the table is read but not in this list until it is added here. The calculated PERSONNELNO
    // and FULL_NAME stay out, as they come from the personnel query and not from this table.
    usqlHydrantTests.describe(
        {QStringLiteral("HYDRANT_TESTS"),
         {QStringLiteral("HYDRANT_TEST_ID")},
         {QStringLiteral("HYDRANT_ID"), QStringLiteral("TESTED_BY"), QStringLiteral("ELEVATION"),
          QStringLiteral("TEST_DATE_TIME"), QStringLiteral("STATIC_PRESSURE"),
          QStringLiteral("RESIDUAL_PRESSURE"), QStringLiteral("TOTAL_TEST_FLOW"),
          QStringLiteral("TEST_GAUGE"), QStringLiteral("TEST_REMARKS"), QStringLiteral("GEO_ID")}});
    editable(tqHydrantTests, usqlHydrantTests);
    tqHydrantTests.addCalculatedField(QStringLiteral("PERSONNELNO"), FieldType::VarChar, 10);
    tqHydrantTests.addCalculatedField(QStringLiteral("FULL_NAME"), FieldType::VarChar, 100);
    tqHydrantTests.onCalcFields = [this](DataSet& test) { calcTest(test); };
    tqHydrantTests.beforeOpen = [this](DataSet&) {
        tqHydrantTests.paramByName(QStringLiteral("HYDRANT_TEST_ID")).setValue(TestId);
        tqHydrantTests.paramByName(QStringLiteral("HYDRANT_ID")).setValue(HydrantId);
    };
    tqHydrantTests.onNewRecord = [this](DataSet& test) {
        // The key is taken when the row is appended, not when it is stored, and kept in TestId, so
        // that data and curve rows can name the test before it reaches the database.
        TestId = nextKey(fireDatabase, "GET_HYDRANT_TESTS_ID");
        field(test, "HYDRANT_TEST_ID").setValue(TestId);
        field(test, "HYDRANT_ID").setValue(HydrantId);
        // A test is usually entered the day it was made.
        const QDateTime now = QDateTime::currentDateTime();
        // The time is rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.731
        // becomes 14:05:09.
        field(test, "TEST_DATE_TIME")
            .setValue(wallClock(
                now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    };

    define(
        tqHydrantTestData, fireDatabase, "tqHydrantTestData",
        QStringLiteral("SELECT HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, FLOW_HYDRANT, "
                       "TEST_DATA_GAUGE, DIAMETER, DIAMETER_UNIT_CODE, COEFFICIENT, PITOT, FLOW "
                       "FROM HYDRANT_TEST_DATA WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID ORDER BY "
                       "HYDRANT_TEST_ID, HYDRANT_TEST_DATA_ID"),
        true);
    usqlHydrantTestData.describe(
        {QStringLiteral("HYDRANT_TEST_DATA"),
         {QStringLiteral("HYDRANT_TEST_DATA_ID")},
         {QStringLiteral("HYDRANT_TEST_ID"), QStringLiteral("FLOW_HYDRANT"),
          QStringLiteral("TEST_DATA_GAUGE"), QStringLiteral("DIAMETER"),
          QStringLiteral("DIAMETER_UNIT_CODE"), QStringLiteral("COEFFICIENT"),
          QStringLiteral("PITOT"), QStringLiteral("FLOW")}});
    editable(tqHydrantTestData, usqlHydrantTestData);
    codeLookup(tqHydrantTestData, "UNIT_DESCRIPTION", "DIAMETER_UNIT_CODE", tqUnits);
    tqHydrantTestData.beforeOpen = [this](DataSet&) {
        // UNIT_DESCRIPTION is looked up in tqUnits, so the units are opened ahead of the rows that
        // need them.
        openIfClosed(tqUnits);
        tqHydrantTestData.paramByName(QStringLiteral("HYDRANT_TEST_ID")).setValue(TestId);
    };
    tqHydrantTestData.setDisplayLabels({{"FLOW_HYDRANT", "Flow Hydrant"},
                                        {"TEST_DATA_GAUGE", "Gauge"},
                                        {"DIAMETER", "Diameter"},
                                        {"DIAMETER_UNIT_CODE", "Units"},
                                        {"COEFFICIENT", "Coefficient"},
                                        {"PITOT", "Pitot"},
                                        {"FLOW", "Flow"}});
    tqHydrantTestData.onNewRecord = [this](DataSet& data) {
        field(data, "HYDRANT_TEST_DATA_ID")
            .setValue(nextKey(fireDatabase, "GET_HYDRANT_TEST_DATA_ID"));
        field(data, "HYDRANT_TEST_ID").setValue(TestId);
    };

    define(tqPSIFlow, fireDatabase, "tqPSIFlow",
           QStringLiteral("SELECT * FROM PSI_FLOW WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID ORDER "
                          "BY HYDRANT_TEST_ID, PSI_ID"),
           true);
    usqlPSIFlow.describe({QStringLiteral("PSI_FLOW"),
                          {QStringLiteral("PSI_ID")},
                          {QStringLiteral("HYDRANT_TEST_ID"), QStringLiteral("FLOW_UNIT"),
                           QStringLiteral("PSI_CALCULATED")}});
    editable(tqPSIFlow, usqlPSIFlow);
    tqPSIFlow.beforeOpen = [this](DataSet&) {
        tqPSIFlow.paramByName(QStringLiteral("HYDRANT_TEST_ID")).setValue(TestId);
    };
    tqPSIFlow.onNewRecord = [this](DataSet& curve) {
        field(curve, "PSI_ID").setValue(nextKey(fireDatabase, "GET_PSI_FLOW_ID"));
        field(curve, "HYDRANT_TEST_ID").setValue(TestId);
    };
}

TdmHydrantTest::~TdmHydrantTest()
{
    CloseAll();
}

// Fills the tester's number and name from TESTED_BY. Each person is queried once and then served
// from people_, since calculated fields can be worked out many times for one row; a name changed
// in the database meanwhile is not seen by this module. Without a tester both fields are left
// unset.
void TdmHydrantTest::calcTest(DataSet& test)
{
    const int person = integer(test, "TESTED_BY");
    if (person <= 0)
        return;
    if (!people_.contains(person)) {
        tqPersonnel.close();
        tqPersonnel.paramByName(QStringLiteral("ID")).setValue(person);
        tqPersonnel.open();
        people_.insert(person, {trimmedText(tqPersonnel, "PERSONNELNO"),
                                FormatPersonName(trimmedText(tqPersonnel, "FIRST_NAME"),
                                                 trimmedText(tqPersonnel, "MIDDLE_NAME"),
                                                 trimmedText(tqPersonnel, "LAST_NAME"))});
        tqPersonnel.close();
    }
    const QPair<QString, QString>& known = people_.value(person);
    field(test, "PERSONNELNO").setValue(known.first);
    field(test, "FULL_NAME").setValue(known.second);
}

void TdmHydrantTest::OpenAll()
{
    openIfClosed(tqUnits);
    openIfClosed(tqHydrantTests);
    openIfClosed(tqHydrantTestData);
    openIfClosed(tqPSIFlow);
}

// Closes in the reverse of OpenAll's order, details before the test. Edits not yet saved are lost,
// but TestId, HydrantId and TotalFlow keep their values, which is what lets OpenTest reopen the
// same test.
void TdmHydrantTest::CloseAll()
{
    for (Query* query : {&tqPSIFlow, &tqHydrantTestData, &tqHydrantTests, &tqUnits})
        dropTestQuery(*query);
}

void TdmHydrantTest::OpenTest()
{
    CloseAll();
    OpenAll();
}

// Opens the test query on key 0 and appends the new row to it; the append sets TestId to the new
// key. The details must be opened after that, or they would be bound to key 0 instead of the new
// test.
void TdmHydrantTest::AppendTest()
{
    CloseAll();
    TestId = 0;
    TotalFlow = 0;
    openIfClosed(tqUnits);
    tqHydrantTests.open();
    tqHydrantTests.append();
    ReopenDetails();
}

// Drops unsaved detail edits and reads both details for the current TestId. The test row itself is
// not touched, so a test still being entered survives.
void TdmHydrantTest::ReopenDetails()
{
    for (Query* detail : {&tqHydrantTestData, &tqPSIFlow}) {
        dropTestQuery(*detail);
        detail->open();
    }
}

// Tells whether the user entered anything in the test. TEST_DATE_TIME is left out on purpose: a
// new row gets it by itself, and counting it would make an untouched test look filled.
bool TdmHydrantTest::testFilled() const
{
    const DataSet& test = tqHydrantTests;
    if (integer(test, "TESTED_BY") > 0)
        return true;
    for (const char* name : {"ELEVATION", "TEST_GAUGE", "TEST_REMARKS"})
        if (testTextGiven(test, name))
            return true;
    for (const char* name : {"STATIC_PRESSURE", "RESIDUAL_PRESSURE", "TOTAL_TEST_FLOW", "GEO_ID"})
        if (testNumber(test, name) != 0.0)
            return true;
    return false;
}

// The keys are not looked at, because a new row is given them at once. FLOW is not counted either,
// so a row holding nothing but a flow is taken as empty.
bool TdmHydrantTest::dataFilled() const
{
    const DataSet& data = tqHydrantTestData;
    for (const char* name : {"FLOW_HYDRANT", "TEST_DATA_GAUGE", "DIAMETER_UNIT_CODE"})
        if (testTextGiven(data, name))
            return true;
    for (const char* name : {"DIAMETER", "COEFFICIENT", "PITOT"})
        if (testNumber(data, name) != 0.0)
            return true;
    return false;
}

// Settles the rows still being edited: a filled one is posted, and an inserted one with nothing
// entered is cancelled so that no blank record is stored. This changes the queries only; Save does
// the writing.
void TdmHydrantTest::PostPending()
{
    OpenAll();
    struct Pending {
        Query* query;
        bool filled;
    };
    // Parents first: a data or curve row names the test.
    tqHydrantTests.updateRecord();
    tqHydrantTestData.updateRecord();
    tqPSIFlow.updateRecord();
    // The filled flags are worked out for all three rows before the first post, and after
    // updateRecord, because they read the fields. A curve row needs only its two keys, which
    // onNewRecord supplies.
    const Pending rows[] = {
        {&tqHydrantTests, tqHydrantTests.isEditing() && testFilled()},
        {&tqHydrantTestData, tqHydrantTestData.isEditing() && dataFilled()},
        {&tqPSIFlow, tqPSIFlow.isEditing() && integer(tqPSIFlow, "PSI_ID") > 0 &&
                         integer(tqPSIFlow, "HYDRANT_TEST_ID") > 0},
    };
    for (const Pending& row : rows) {
        if (!row.query->isEditing())
            continue;
        if (row.filled)
            row.query->post();
        else if (row.query->state() == DataSetState::Insert)
            row.query->cancel();
    }
}

// The groups are listed parents first, because data and curve rows refer to the test by its key; a
// new test has to exist before they are written.
bool TdmHydrantTest::Save()
{
    PostPending();
    const QString failure = QStringLiteral("The hydrant test could not be saved.");
    return IncidentSave::WriteGroups(
        {{{&tqHydrantTests}, failure}, {{&tqHydrantTestData}, failure}, {{&tqPSIFlow}, failure}});
}

namespace {

// HYDRANT_ID is the single key here and must match the parameter named in the condition of
// DescribeTests.
const RecordKind testsOfAHydrant("tests of a hydrant", {QStringLiteral("HYDRANT_ID")},
                                 TdmHydrantTest::DescribeTests);

} // namespace

// The tests are described first, and DeleteCurrentTest relies on that when it asks for index 0.
// The curve names HYDRANT_TESTS as its parent explicitly, since its rows belong to the test and
// not to a data row.
void TdmHydrantTest::DescribeTests(RecordAsRead& tests)
{
    // The rows of each test by the tests' keys as read: a hydrant's cost is its own tests.
    const QString test = QStringLiteral("HYDRANT_TEST_ID");
    tests.rows(QStringLiteral("HYDRANT_TESTS"), {test}, QStringLiteral("HYDRANT_ID = :HYDRANT_ID"))
        .children(QStringLiteral("HYDRANT_TEST_DATA"),
                  {test, QStringLiteral("HYDRANT_TEST_DATA_ID")}, {test})
        .childrenOf(QStringLiteral("HYDRANT_TESTS"), QStringLiteral("PSI_FLOW"),
                    {test, QStringLiteral("PSI_ID")}, {test});
}

// Deletes the test on the current row, or TestId when there is no row. The key is read before
// anything closes. Throws DatabaseError when testsShown does not hold the test, so callers must be
// ready to catch it.
void TdmHydrantTest::DeleteCurrentTest(RecordAsRead& testsShown)
{
    const int test = onRow(tqHydrantTests) ? integer(tqHydrantTests, "HYDRANT_TEST_ID") : TestId;
    Database& db = tqHydrantTests.database();
    Transaction transaction(db);
    // Checked inside the transaction and ahead of the removal, so a test missing from the list
    // ends the call before anything is removed or committed.
    if (!testsShown.holds(0, {test}))
        throw DatabaseError(UpdateSql::recordChangedText());
    testsShown.removeAllOf(test);
    transaction.commit();
    CloseAll();
}

// Works from HydrantId alone and needs no open test. The queries are closed only after the commit,
// so when the statement throws they stay as they were.
void TdmHydrantTest::DeleteTestsOfHydrant()
{
    Database& db = tqHydrantTests.database();
    Transaction transaction(db);
    // One call: the procedure walks the tests by the hydrant's index and takes each one's
    // rows by the test's.
    Query statement(db.name(),
                    QStringLiteral("EXECUTE PROCEDURE DELETE_HYDRANT_TESTS(:HYDRANT_ID)"));
    statement.paramByName(QStringLiteral("HYDRANT_ID")).setValue(HydrantId);
    statement.execSql();
    transaction.commit();
    CloseAll();
}

// Reads the rows by index and leaves the cursor where it is, so a grid on the same data does not
// jump. Blank flows are skipped: 671, blank and 500 give 1171. A closed query gives 0.
double TdmHydrantTest::TotalTestFlow() const
{
    if (!tqHydrantTestData.isOpen())
        return 0.0;
    const int flow = field(tqHydrantTestData, "FLOW").index();
    double total = 0.0;
    for (int row = 0; row < tqHydrantTestData.recordCount(); ++row) {
        const QVariant value = tqHydrantTestData.valueAt(row, flow);
        if (!value.isNull())
            total += value.toDouble();
    }
    return total;
}

// Uses TotalFlow, not the stored TOTAL_TEST_FLOW, so TotalFlow must be current. With a total of
// 1000, static 80 and residual 60, the flow at 20 is 1000 x 60^0.54 / 20^0.54, which rounds to
// 1810.
double TdmHydrantTest::FlowAtPressure(double pressure) const
{
    return static_cast<double>(
        FlowAtResidualPressure(TotalFlow, testNumber(tqHydrantTests, "STATIC_PRESSURE"),
                               testNumber(tqHydrantTests, "RESIDUAL_PRESSURE"), pressure));
}

// Returns an empty text when nothing stands in the way. Equal pressures are refused too, as the
// formula would divide by a drop of 0. While either pressure is blank or 0 there is no refusal, so
// a half-entered test raises no message.
QString TdmHydrantTest::CurveRefusal() const
{
    const double staticPressure = testNumber(tqHydrantTests, "STATIC_PRESSURE");
    const double residual = testNumber(tqHydrantTests, "RESIDUAL_PRESSURE");
    if (staticPressure > 0 && residual > 0 && residual >= staticPressure)
        return QStringLiteral("This test cannot be computed: the Residual Pressure must be "
                              "below the Static Pressure.");
    return {};
}

// Halves go to the even neighbour, so 52.5 gives 52 and 53.5 gives 54. A blank residual gives 0.
int TdmHydrantTest::ObservedResidual() const
{
    return static_cast<int>(RoundHalfEven(testNumber(tqHydrantTests, "RESIDUAL_PRESSURE")));
}

// Brings the curve in line with the test: adds the pressures it lacks, then computes the flow of
// every row again. The test must be open and TotalFlow current. Rows are never removed here.
void TdmHydrantTest::RebuildFlowCurve()
{
    openIfClosed(tqPSIFlow);
    // A row still being typed is posted first, so that its pressure is found by the search below
    // and not added a second time.
    if (tqPSIFlow.isEditing())
        tqPSIFlow.post();
    QList<int> pressures(flowCurvePressures.begin(), flowCurvePressures.end());
    pressures << ObservedResidual();
    for (const int pressure : pressures) {
        // Skipping pressures already present also covers a residual equal to a fixed one: with a
        // residual of 20 the curve gets 0, 10 and 20, not a second 20.
        if (tqPSIFlow.locate(QStringLiteral("FLOW_UNIT"), pressure))
            continue;
        tqPSIFlow.append();
        field(tqPSIFlow, "FLOW_UNIT").setValue(pressure);
        tqPSIFlow.post();
    }
    // Every row follows the test: a former residual's row and a pressure typed into the
    // strip alike.
    for (tqPSIFlow.first(); !tqPSIFlow.eof(); tqPSIFlow.next()) {
        const Field& pressure = field(tqPSIFlow, "FLOW_UNIT");
        const double flow = pressure.isNull() ? 0.0 : FlowAtPressure(pressure.asInteger());
        // The row may not be in edit state after this call, hence the check before posting. A row
        // without a pressure gets a flow of 0.
        setChanged(tqPSIFlow, "PSI_CALCULATED", flow);
        if (tqPSIFlow.isEditing())
            tqPSIFlow.post();
    }
    tqPSIFlow.first();
}

// Gives no value, as opposed to 0, when the row cannot be computed, so the caller can tell the two
// apart. For a 2.5 inch outlet, coefficient 0.9 and pitot 16, the flow is 29.83 x 0.9 x 6.25 x 4 =
// 671.175, rounded to 671.
std::optional<double> TdmHydrantTest::OutletFlow() const
{
    if (!onRow(tqHydrantTestData) && !tqHydrantTestData.isEditing())
        return std::nullopt;
    // The formula takes inches only, so another unit gives no flow instead of a wrong one. A blank
    // unit fails here as well, though DiameterInInches accepts it.
    if (trimmedText(tqHydrantTestData, "DIAMETER_UNIT_CODE").toUpper() !=
        QLatin1String(flowDiameterUnit))
        return std::nullopt;
    const double diameter = testNumber(tqHydrantTestData, "DIAMETER");
    const double coefficient = testNumber(tqHydrantTestData, "COEFFICIENT");
    const double pitot = testNumber(tqHydrantTestData, "PITOT");
    // A negative pitot has no real root; a negative size or coefficient measures nothing.
    if (!(diameter > 0.0 && coefficient > 0.0 && pitot > 0.0))
        return std::nullopt;
    return static_cast<double>(PitotFlow(diameter, coefficient, pitot));
}

// A blank unit counts as inches, so a row whose unit is not yet chosen does not pass for one in a
// foreign unit.
bool TdmHydrantTest::DiameterInInches() const
{
    const QString unit = trimmedText(tqHydrantTestData, "DIAMETER_UNIT_CODE");
    return unit.isEmpty() || unit.toUpper() == QLatin1String(flowDiameterUnit);
}

// The g format drops trailing zeros, so 671.0 shows as 671, and 15 digits keep large flows out of
// exponent notation.
QString TdmHydrantTest::FlowText(double flow)
{
    return QString::number(flow, 'g', 15);
}

} // namespace fire
