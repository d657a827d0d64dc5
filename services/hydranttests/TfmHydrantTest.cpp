/*
 * Runs the window for one flow test: bound header boxes, a read-only grid of data rows, and a
 * strip of curve panels built by hand from tqPSIFlow. Data runs one way: the flows of the data
 * rows give the total, the total goes to dm_.TotalFlow, and the curve rows are computed from that
 * and the two pressures. RefreshFlows runs this chain after a data row or a pressure changes, and
 * once more on OK. Edits stay in the data module's datasets until bbOKClick calls Save.
 */
#include "services/hydranttests/TfmHydrantTest.h"

#include "core/app/TUserPref.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/UserAction.h"
#include "services/hydranttests/TdmHydrantTest.h"
#include "services/hydranttests/TfmEditHydrantTest.h"
#include "ui_TfmHydrantTest.h"

#include <algorithm>
#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

namespace fire {

namespace {

// A residual pressure of the curve: whole pounds up to 999.
const NumberKeys::Rule curvePressure = NumberKeys::Rule::digits(999);

// One curve row as the strip shows it.
struct CurvePoint {
    int psiId;
    QVariant pressure;
    double flow;
};

// Reads the rows by index into a separate list, so neither the curve's current row nor its own
// order is disturbed by the sorting. A closed dataset gives an empty list.
QList<CurvePoint> curvePoints(const Query& curve)
{
    QList<CurvePoint> points;
    if (!curve.isOpen())
        return points;
    const int key = field(curve, "PSI_ID").index();
    const int pressure = field(curve, "FLOW_UNIT").index();
    const int flow = field(curve, "PSI_CALCULATED").index();
    for (int row = 0; row < curve.recordCount(); ++row)
        points.append({curve.valueAt(row, key).toInt(), curve.valueAt(row, pressure),
                       curve.valueAt(row, flow).toDouble()});
    // Lowest pressure first, as a curve is read.
    std::stable_sort(points.begin(), points.end(), [](const CurvePoint& a, const CurvePoint& b) {
        // A null pressure counts as 0 here, and the stable sort keeps equal rows in dataset order:
        // 20, null, 0, 10 becomes null, 0, 10, 20.
        return a.pressure.toInt() < b.pressure.toInt();
    });
    return points;
}

// The Window colour is painted only while the panel fills its own background, so both are switched
// together. Unmarking takes the colour back from the parent, which lets a panel lose its mark
// without being rebuilt.
void markObservedPoint(QWidget* panel, bool observed)
{
    panel->setAutoFillBackground(observed);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window,
                     observed ? QColor(Qt::yellow)
                              : panel->parentWidget()->palette().color(QPalette::Window));
    panel->setPalette(colours);
    panel->setProperty("observed", observed);
}

} // namespace

TfmHydrantTest::TfmHydrantTest(TdmHydrantTest& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmHydrantTest>())
{
    ui->setupUi(this);
    // Single border: the size is fixed.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ui->dbeGeoId->setVisible(false);

    DataSource* test = &dm_.dsHydrantTests;
    Binder::bind(ui->dbeTestNo, test, QStringLiteral("HYDRANT_TEST_ID"));
    Binder::bind(ui->dbeTestedBy, test, QStringLiteral("PERSONNELNO"));
    Binder::bind(ui->dbeName, test, QStringLiteral("FULL_NAME"));
    Binder::bind(ui->dbeGauge, test, QStringLiteral("TEST_GAUGE"));
    Binder::bind(ui->dbeStaticPressure, test, QStringLiteral("STATIC_PRESSURE"));
    Binder::bind(ui->dbeResidualPressure, test, QStringLiteral("RESIDUAL_PRESSURE"));
    Binder::bind(ui->dbmRemarks, test, QStringLiteral("TEST_REMARKS"));
    Binder::bind(ui->dbeElevation, test, QStringLiteral("ELEVATION"));
    Binder::bind(ui->dbeGeoId, test, QStringLiteral("GEO_ID"));
    // The date box and the time box share one field.
    new DateTimePairLink(ui->dtpTestDate, ui->dtpTestTime, test, QStringLiteral("TEST_DATE_TIME"));

    ui->dbgTestData->setDataSource(
        &dm_.dsHydrantTestData,
        {QStringLiteral("FLOW_HYDRANT"), QStringLiteral("TEST_DATA_GAUGE"),
         QStringLiteral("DIAMETER"), QStringLiteral("DIAMETER_UNIT_CODE"),
         QStringLiteral("COEFFICIENT"), QStringLiteral("PITOT"), QStringLiteral("FLOW")});
    // Rows are edited in the outlet dialog; Flow is what the dialog computed or was given.
    ui->dbgTestData->setReadOnly(true);

    picker_.DataBaseName = fireDatabase;
    picker_.ViewAll = false;

    connect(ui->sbTestedBy, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { ChooseTester(); }); });
    connect(ui->sbAddData, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { AddData(); }); });
    connect(ui->sbDeleteData, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { DeleteData(); }); });
    connect(ui->dbgTestData, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { EditData(); }); });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(&dm_.tqHydrantTests, &DataSet::fieldChanged, this, [this](Field* changed) {
        RunUserAction([this, changed] { PressureChanged(changed); });
    });

    ShowTest();
}

TfmHydrantTest::~TfmHydrantTest()
{
    QuietChildren(this);
}

// Sums the data rows but does not rebuild the curve, so opening the window shows the curve rows as
// the data module holds them.
void TfmHydrantTest::ShowTest()
{
    SetTotalFlow(dm_.TotalTestFlow());
    ShowCurve();
}

void TfmHydrantTest::SetTotalFlow(double value)
{
    total_ = std::max(value, 0.0);
    ui->edTotalFlow->setText(TdmHydrantTest::FlowText(total_));
    // FlowAtPressure works from this value, so it has to be set before a curve flow is computed,
    // whether by a rebuild or by a typed pressure.
    dm_.TotalFlow = total_;
}

// For example, data rows flowing 500 and 250 give a total of 750, and every curve flow is then
// worked out again from 750. The strip is redrawn last, from the finished rows.
void TfmHydrantTest::RefreshFlows()
{
    // The curve is computed from the total, so the total comes first.
    refreshing_ = true;
    SetTotalFlow(dm_.TotalTestFlow());
    dm_.RebuildFlowCurve();
    refreshing_ = false;
    ShowCurve();
}

void TfmHydrantTest::PressureChanged(const Field* changed)
{
    // A field change raised while RefreshFlows is at work would otherwise start a second refresh
    // inside the first.
    if (refreshing_ || !changed)
        return;
    const QString name = changed->fieldName();
    if (name == QLatin1String("STATIC_PRESSURE") || name == QLatin1String("RESIDUAL_PRESSURE")) {
        RefreshFlows();
        // The curve then holds only 0: say why, rather than show it as a result.
        const QString refusal = dm_.CurveRefusal();
        if (!refusal.isEmpty())
            Messages::warning(refusal);
    }
}

void TfmHydrantTest::ShowCurve()
{
    // The old panels are deleted at once, taking their boxes and connections with them. ShowCurve
    // must therefore not be called from a handler of a pressure box in the strip, as it would
    // destroy the box being typed in.
    for (QFrame* panel : ui->wCurve->findChildren<QFrame*>(QStringLiteral("pnlCurvePoint")))
        delete panel;
    const int observed = dm_.ObservedResidual();
    int position = 0;
    for (const CurvePoint& point : curvePoints(dm_.tqPSIFlow)) {
        auto* panel = new QFrame(ui->wCurve);
        panel->setObjectName(QStringLiteral("pnlCurvePoint"));
        panel->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget(new QLabel(QStringLiteral("Res. Pressure/Flow"), panel));
        auto* pressure = new QLineEdit(panel);
        pressure->setObjectName(QStringLiteral("edCurvePressure"));
        NumberKeys::keep(pressure, curvePressure);
        pressure->setText(point.pressure.isNull() ? QString() : point.pressure.toString());
        auto* flow = new QLineEdit(panel);
        flow->setObjectName(QStringLiteral("edCurveFlow"));
        flow->setReadOnly(true);
        flow->setText(TdmHydrantTest::FlowText(point.flow));
        layout->addWidget(pressure);
        layout->addWidget(flow);
        // An observed residual of 0 marks no panel, although the curve keeps a row for 0 psi. With
        // 35 observed, the panel whose pressure is 35 turns yellow.
        markObservedPoint(panel, observed != 0 && !point.pressure.isNull() &&
                                     point.pressure.toInt() == observed);
        // The row is remembered by its PSI_ID, because the panels are in sorted order and a
        // position in the strip need not match one in the dataset. The captured flow box is in the
        // same panel as the sender, so the two live equally long.
        const int key = point.psiId;
        connect(pressure, &QLineEdit::textEdited, this, [this, key, flow](const QString& typed) {
            RunUserAction([this, key, typed, flow] { PressureTyped(key, typed, flow); });
        });
        ui->layCurve->insertWidget(position++, panel);
    }
}

// Runs at each edit of a pressure box and updates only that panel in place. The panels are not
// sorted again until the next ShowCurve, so they do not move under the user's cursor.
void TfmHydrantTest::PressureTyped(int psiId, const QString& typed, QLineEdit* flow)
{
    Query& curve = dm_.tqPSIFlow;
    if (!curve.locate(QStringLiteral("PSI_ID"), psiId))
        return;
    // A text the box refuses when it is left changes nothing of the curve.
    if (!NumberKeys::refusal(typed, curvePressure, {}).isEmpty())
        return;
    bool number = false;
    // Text that does not parse as a whole number, such as an emptied box, stores a null pressure
    // and a flow of 0. Typing "30" passes through 3 and then 30, with the flow computed for each.
    const int pressure = typed.trimmed().toInt(&number);
    curve.edit();
    field(curve, "FLOW_UNIT").setValue(number ? QVariant(pressure) : QVariant());
    // The flow follows the pressure typed at once.
    const double computed = number ? dm_.FlowAtPressure(pressure) : 0.0;
    field(curve, "PSI_CALCULATED").setValue(computed);
    // Posting at every keystroke only changes the cached row; the database is not written until
    // Save.
    curve.post();
    flow->setText(TdmHydrantTest::FlowText(computed));
    const int observed = dm_.ObservedResidual();
    markObservedPoint(flow->parentWidget(), number && observed != 0 && pressure == observed);
}

void TfmHydrantTest::ChooseTester()
{
    picker_.FDID = TUserPref().DefaultFDID();
    picker_.SelectedDate = QDate::currentDate();
    if (!picker_.Execute() || picker_.Selected.isEmpty())
        return;
    // Only the first person picked is used. An entry that is not a number converts to 0 and is
    // dropped by the next check, leaving the tester unchanged.
    const int person = picker_.Selected.first().toInt();
    if (person <= 0)
        return;
    if (!dm_.tqHydrantTests.isOpen())
        dm_.tqHydrantTests.open();
    setChanged(dm_.tqHydrantTests, "TESTED_BY", person);
}

// Works on the current data row, so callers position or append it first. The dialog's result is
// not needed: OK has posted the row and Cancel has dropped its edit, and the refresh reads
// whatever rows remain.
void TfmHydrantTest::RunOutletDialog()
{
    TfmEditHydrantTest dialog(dm_, this);
    dialog.exec();
    RefreshFlows();
}

void TfmHydrantTest::AddData()
{
    // Settles any row still being edited before the new one is started.
    dm_.PostPending();
    dm_.tqHydrantTestData.append();
    RunOutletDialog();
}

void TfmHydrantTest::EditData()
{
    dm_.PostPending();
    // With no current row, editing becomes adding.
    if (!onRow(dm_.tqHydrantTestData))
        dm_.tqHydrantTestData.append();
    RunOutletDialog();
}

void TfmHydrantTest::DeleteData()
{
    dm_.PostPending();
    // Tested after PostPending, which may itself have dropped an empty new row and so changed what
    // is current.
    if (onRow(dm_.tqHydrantTestData))
        dm_.tqHydrantTestData.remove();
    RefreshFlows();
}

// The order matters: pending input is taken into the row, the total is refreshed from the data
// rows, and only then is it stored and the row posted for Save. With no test row and no edit there
// is nothing to store, and the window stays open.
void TfmHydrantTest::bbOKClick()
{
    Query& test = dm_.tqHydrantTests;
    test.updateRecord();
    RefreshFlows();
    if (!onRow(test) && !test.isEditing())
        return;
    setChanged(test, "TOTAL_TEST_FLOW", total_);
    // The test row goes with OK even when nothing but its flow was given.
    if (test.isEditing())
        test.post();
    // A failed Save leaves the window open with the changes still pending, so OK can be pressed
    // again.
    if (dm_.Save())
        accept();
}

} // namespace fire
