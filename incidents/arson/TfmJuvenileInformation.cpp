/*
 * Edits one juvenile and the risk factors that go with it, on the queries of the shared data
 * module. The constructor opens both queries and then binds the controls, and leaving the birth
 * date fills in the age. OK flushes the controls into the record, refuses an age of 18 or more,
 * makes sure there is a risk row and saves; the dialog closes only when the save succeeds. Cancel
 * undoes the pending edits. AgeDay has to be set before the dialog runs, since the age is computed
 * from it.
 */
#include "incidents/arson/TfmJuvenileInformation.h"

#include "core/codes/TdmFireCodes.h"
#include "core/util/Age.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/ModuleRecord.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerStore.h"
#include "incidents/servicecasualty/CachedListEdit.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmJuvenileInformation.h"

#include <QHeaderView>

namespace fire {

const QString TfmJuvenileInformation::TooOld =
    QStringLiteral("Juvenile suspects must be under 18 years of age.");

namespace {

// The first age that is refused: 17 passes, 18 does not.
constexpr int adult = 18;

void paintAge(QLabel* label, const QColor& colour)
{
    // Works on a copy of the label's own palette, so that only the text colour changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

TfmJuvenileInformation::TfmJuvenileInformation(TdmArsonInvestigation& dm, ModuleRecord& record,
                                               QWidget* parent)
    : QDialog(parent), codes_(CodeListsOpen::Juvenile()), dm_(dm), record_(record),
      ui(std::make_unique<Ui::TfmJuvenileInformation>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmJuvenileInformation"));
    NumberKeys::keep(ui->dbeAge, NumberKeys::Rule::digits());
    // Both queries must be open before bind(), which reads DOB and AGE and labels a risk column.
    dm_.tqJuvenile.open();
    dm_.OpenRisks();
    bind();
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbInsertRisk, &QPushButton::clicked, this, [this]() {
        // The new row becomes the current one, so the code picked in the focused list goes into
        // it.
        dm_.tqJuvenileRisk.append();
        ui->dblcRisk->setFocus();
    });
    connect(ui->bbDeleteRisk, &QPushButton::clicked, this,
            [this]() { CachedListEdit::RemoveCurrent(dm_.tqJuvenileRisk); });
}

TfmJuvenileInformation::~TfmJuvenileInformation()
{
    ui->dbgRisk->setDataSource(nullptr);
}

void TfmJuvenileInformation::bind()
{
    DataSource* juvenile = &dm_.dsJuvenile;
    TdmFireCodes& c = *dmFireCodes;
    CodedFields::bind({
        {ui->dbeRace, ui->dblcRace, juvenile, "RACE", &c.tqFCRace},
        {ui->dbeEthnicity, ui->dblcEthnicity, juvenile, "ETHNICITY", &c.tqFCEthnicity},
        {ui->dbeFamilyType, ui->dblcFamilyType, juvenile, "FAMILYTYPE", &c.tqFCFamilyType},
        {ui->dbeDisposition, ui->dblcDisposition, juvenile, "DISPOSITION", &c.tqFCDispositionU18},
        {ui->dbeRisk, ui->dblcRisk, &dm_.dsJuvenileRisk, "CODE", &c.tqFCRiskFactors},
    });
    new RadioGroupLink(ui->rgGender, juvenile, QStringLiteral("GENDER"),
                       {QStringLiteral("1"), QStringLiteral("2")});
    Binder::bind(ui->dbeAge, juvenile, QStringLiteral("AGE"));
    Binder::bind(ui->dtpDOB, juvenile, QStringLiteral("DOB"));
    // After the link has written the date.
    connect(ui->dtpDOB, &QAbstractSpinBox::editingFinished, this, [this]() { dtpDOBExit(); });
    // The age can be typed when there is no birth date, or when the stored age is 0 or less. With
    // a birth date and an age of 9 the box is locked, as the date then decides the age.
    ui->dbeAge->setEnabled(field(dm_.tqJuvenile, "DOB").isNull() ||
                           field(dm_.tqJuvenile, "AGE").asInteger() <= 0);

    field(dm_.tqJuvenileRisk, "CODEDESC").displayLabel = QStringLiteral("Motivation/Risk Factors");
    ui->dbgRisk->setDataSource(&dm_.dsJuvenileRisk, {QStringLiteral("CODEDESC")});
    ui->dbgRisk->setReadOnly(true);
    ui->dbgRisk->horizontalHeader()->setStretchLastSection(true);
}

void TfmJuvenileInformation::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Reaches the bound controls through their links; the two risk buttons have no link and are
    // switched separately.
    for (FieldLink* link : findChildren<FieldLink*>())
        link->setReadOnly(readOnly);
    ui->bbInsertRisk->setEnabled(!readOnly);
    ui->bbDeleteRisk->setEnabled(!readOnly);
}

void TfmJuvenileInformation::dtpDOBExit()
{
    Query& juvenile = dm_.tqJuvenile;
    const Field& dob = field(juvenile, "DOB");
    const std::optional<Age> age =
        dob.isNull() ? std::nullopt : Age::on(dob.asDateTime().date(), AgeDay);
    // Without a usable birth date the stored age stays as it is and can be typed by hand.
    if (!age) {
        ui->dbeAge->setEnabled(true);
        return;
    }
    // A child under one year is 0 years old here.
    const int years = age->unit == Age::Unit::Years ? age->value : 0;
    // The record must be in edit state before AGE is set. A child of 9 years gets AGE 9 and a
    // locked box; one of 7 months gets 0 and the box stays open.
    if (!juvenile.isEditing())
        juvenile.edit();
    field(juvenile, "AGE").setValue(years);
    ui->dbeAge->setEnabled(years <= 0);
}

bool TfmJuvenileInformation::save()
{
    Query& arson = record_.Row();
    QList<ModuleSave::Step> steps;
    // The juvenile hangs on the arson record, which may not be written yet.
    if (PickerStore::IsNew(arson))
        steps << ModuleSave::Step{{&arson}, ModuleSave::RecordFailure};
    // The juvenile and its risk factors share one step, placed after the arson record they depend
    // on.
    steps << ModuleSave::Step{{&dm_.tqJuvenile, &dm_.tqJuvenileRisk}, ModuleSave::DetailFailure};
    return RunUserAction([&] { return ModuleSave::Save(record_.IncidentId(), steps); });
}

void TfmJuvenileInformation::accept()
{
    if (readOnly_) {
        reject();
        return;
    }
    // The age check below reads the record and not the box, so the typed values have to be written
    // to it first.
    for (FieldLink* link : findChildren<FieldLink*>())
        link->updateRecord();
    // Clears the red left by an earlier refused OK before the age is tested again.
    paintAge(ui->laAge, Qt::black);
    Query& juvenile = dm_.tqJuvenile;
    if (field(juvenile, "AGE").asInteger() >= adult) {
        paintAge(ui->laAge, Qt::red);
        ui->dbeAge->setFocus();
        Messages::warning(TooOld);
        return;
    }
    Query& risks = dm_.tqJuvenileRisk;
    // A juvenile is saved with at least one risk row; code U is stored when none was entered. If
    // the save then fails, the row is still there, so the next OK does not add a second one.
    if (risks.isEmpty()) {
        risks.append();
        field(risks, "CODE").setAsString(QStringLiteral("U"));
        risks.post();
    }
    // On failure the dialog stays open with the entries in place.
    if (!save())
        return;
    QDialog::accept();
}

void TfmJuvenileInformation::reject()
{
    // Also runs for Escape, which QDialog turns into reject().
    if (dm_.tqJuvenile.isEditing())
        dm_.tqJuvenile.cancel();
    CachedListEdit::Drop(dm_.tqJuvenileRisk);
    QDialog::reject();
}

} // namespace fire
