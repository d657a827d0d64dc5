/*
 * Edits one data row of a flow test: the row current in tqHydrantTestData when the dialog is
 * constructed, so the caller has to position or append it first. The other input boxes are bound
 * to the row, but the Flow box is filled by hand and reaches FLOW only in bbOKClick. Two flags
 * govern its text: typedFlow_ protects a flow the user entered, and showsComputed_ marks one to
 * withdraw when the inputs stop giving a result.
 */
#include "services/hydranttests/TfmEditHydrantTest.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "services/hydranttests/HydrantCalculations.h"
#include "services/hydranttests/TdmHydrantTest.h"
#include "ui_TfmEditHydrantTest.h"

#include <cmath>
#include <QLocale>

namespace fire {

TfmEditHydrantTest::TfmEditHydrantTest(TdmHydrantTest& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEditHydrantTest>())
{
    ui->setupUi(this);
    // Its help has no topic of its own.
    ui->bbHelp->setVisible(false);
    ui->lblFlowNote->setVisible(false);

    DataSource* source = &dm_.dsHydrantTestData;
    Binder::bind(ui->dbeFlowHydrant, source, QStringLiteral("FLOW_HYDRANT"));
    Binder::bind(ui->dbeGauge, source, QStringLiteral("TEST_DATA_GAUGE"));
    Binder::bind(ui->dbeDiameter, source, QStringLiteral("DIAMETER"));
    Binder::bind(ui->dblcUnit, source, QStringLiteral("DIAMETER_UNIT_CODE"),
                 LookupList{&dm_.tqUnits, QStringLiteral("CODE"), QStringLiteral("CODE")});
    Binder::bind(ui->dbeCoefficient, source, QStringLiteral("COEFFICIENT"));
    Binder::bind(ui->dbePitot, source, QStringLiteral("PITOT"));

    const Field& flow = field(dm_.tqHydrantTestData, "FLOW");
    // A null FLOW shows as an empty box rather than 0, which keeps "no flow" apart from a flow of
    // 0.
    storedFlow_ = flow.isNull() ? QString() : TdmHydrantTest::FlowText(flow.asFloat());
    ui->edFlow->setText(storedFlow_);
    ShowFlow();

    // Connected after the bindings: the box's link has written the value when these run.
    for (QLineEdit* input : {ui->dbeDiameter, ui->dbeCoefficient, ui->dbePitot})
        connect(input, &QLineEdit::editingFinished, this,
                [this] { RunUserAction([this] { InputLeft(); }); });
    // The unit is not among the line edits above, so its changes are heard from the dataset. This
    // route leaves typedFlow_ alone, so a typed flow survives a change of unit.
    connect(&dm_.tqHydrantTestData, &DataSet::fieldChanged, this, [this](Field* changed) {
        if (changed && changed->fieldName() == QLatin1String("DIAMETER_UNIT_CODE"))
            RunUserAction([this] { ShowFlow(); });
    });
    // textEdited comes from the user's typing only, so the setText calls in ShowFlow do not count
    // as a typed flow.
    connect(ui->edFlow, &QLineEdit::textEdited, this, [this] {
        typedFlow_ = true;
        showsComputed_ = false;
    });
    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &TfmEditHydrantTest::reject);
}

TfmEditHydrantTest::~TfmEditHydrantTest()
{
    QuietChildren(this);
}

void TfmEditHydrantTest::InputLeft()
{
    Query& test = dm_.tqHydrantTestData;
    if (!test.isOpen() || (!onRow(test) && !test.isEditing()))
        return;
    if (trimmedText(test, "DIAMETER_UNIT_CODE").isEmpty())
        setChanged(test, "DIAMETER_UNIT_CODE", QString::fromLatin1(flowDiameterUnit));
    // Leaving an input hands the Flow box back to the computation. If the inputs give no flow, the
    // typed text still stays, because typing had cleared showsComputed_.
    typedFlow_ = false;
    ShowFlow();
}

void TfmEditHydrantTest::ShowFlow()
{
    ui->lblFlowNote->setVisible(!dm_.DiameterInInches());
    if (typedFlow_)
        return;
    if (const std::optional<double> computed = dm_.OutletFlow()) {
        ui->edFlow->setText(TdmHydrantTest::FlowText(*computed));
        showsComputed_ = true;
    } else if (showsComputed_) {
        // The inputs no longer give a flow: the row's own stored one, never an earlier
        // computation.
        ui->edFlow->setText(storedFlow_);
        showsComputed_ = false;
    }
}

void TfmEditHydrantTest::bbOKClick()
{
    Query& test = dm_.tqHydrantTestData;
    try {
        test.updateRecord();
        // Skipped for a typed flow, since InputLeft clears typedFlow_ and would let the computed
        // flow replace it.
        if (!typedFlow_)
            InputLeft();
        const QString shown = ui->edFlow->text().trimmed();
        // Texts are compared, so an untouched box leaves FLOW as it is. Otherwise an emptied box
        // stores null, "250" stores 250, and "12a" is turned away with the dialog still open.
        if (shown != storedFlow_) {
            bool number = shown.isEmpty();
            const double flow = shown.isEmpty() ? 0.0 : QLocale::c().toDouble(shown, &number);
            if (!number || !std::isfinite(flow)) {
                Messages::warning(QStringLiteral("Flow must be a number."));
                ui->edFlow->setFocus();
                return;
            }
            if (!test.isEditing())
                test.edit();
            field(test, "FLOW").setValue(shown.isEmpty() ? QVariant() : QVariant(flow));
        }
        dm_.PostPending();
    } catch (const std::exception&) {
        Messages::warning(QStringLiteral("Test Information not updated"));
        return;
    }
    accept();
}

// Cancel, Escape and the close box all end here; after a successful OK the row is already posted.
void TfmEditHydrantTest::reject()
{
    // An unposted row goes with the dialog.
    RunUserAction([this] {
        if (dm_.tqHydrantTestData.isEditing())
            dm_.tqHydrantTestData.cancel();
    });
    QDialog::reject();
}

} // namespace fire
