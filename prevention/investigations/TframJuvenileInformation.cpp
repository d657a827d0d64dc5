/*
 * Edits the juvenile subject row of the module it is given, and shows that subject's risk factors
 * in a read-only grid. The constructor opens the code lists and the risks before it binds anything
 * to them. Code buttons write into the subject and then reload the lists. The age is worked out by
 * the module through ApplyAge, which runs when the date of birth is left, when the frame is shown
 * and when it is resized while visible.
 */
#include "prevention/investigations/TframJuvenileInformation.h"

#include "incidents/modules/CodedFields.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/InvRowsWriter.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "ui_TframJuvenileInformation.h"

#include <QHeaderView>

namespace fire {

TframJuvenileInformation::TframJuvenileInformation(TdmInvJuvenile& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TframJuvenileInformation>()), dm_(dm)
{
    ui->setupUi(this);
    for (Query* codes :
         {&dm_.tqRace, &dm_.tqEthnicity, &dm_.tqFamilyType, &dm_.tqDisposition, &dm_.tqRiskFactors})
        openIfClosed(*codes);
    dm_.OpenRisks();

    DataSource* subject = &dm_.dsJuvenile;
    // GENDER is stored here as "1" or "2", while the person details frame stores "0" or "1", so
    // the two values cannot be copied across unchanged.
    new RadioGroupLink(ui->dbrgGender, subject, QStringLiteral("GENDER"),
                       {QStringLiteral("1"), QStringLiteral("2")});
    CodedFields::bind(
        {{ui->dbeRace, ui->dblcRace, subject, "RACE", &dm_.tqRace},
         {ui->dbeEthnicity, ui->dblcEthnicity, subject, "ETHNICITY", &dm_.tqEthnicity},
         {ui->dbeFamilyType, ui->dblcFamilyType, subject, "FAMILYTYPE", &dm_.tqFamilyType},
         {ui->dbeDisposition, ui->dblcDisposition, subject, "DISPOSITION", &dm_.tqDisposition}});
    // Each entry gives the button, the title of the code set and the column that takes the chosen
    // code.
    InvestigationCodeButtons::connect(
        this, dm_.tqJuvenile,
        {{ui->sbRace, "RACE", "RACE"},
         {ui->sbEthnicity, "ETHNICITY", "ETHNICITY"},
         {ui->sbFamilyType, "FAMILY TYPE", "FAMILYTYPE"},
         {ui->sbDisposition, "DISPOSITION OF PERSON UNDER 18", "DISPOSITION"}});
    // Runs after the code is written: the picker may have changed the lists themselves.
    for (QToolButton* button : {ui->sbRace, ui->sbEthnicity, ui->sbFamilyType, ui->sbDisposition})
        connect(button, &QToolButton::clicked, this,
                [this]() { RunUserAction([this]() { dm_.ReloadCodeLists(); }); });
    connect(ui->sbRiskFactors, &QToolButton::clicked, this, [this]() {
        RunUserAction([this]() {
            TdmInvestigation* investigation = InvRowsWriter::OwnerOf(&dm_);
            // Without an owning investigation there is no picker to open, and without a subject
            // row nothing to edit, so the click does nothing.
            if (!investigation || !onRow(dm_.tqJuvenile))
                return;
            // The subject is in edit before the picker opens. An edit already running is kept, and
            // nothing in this handler ends it.
            if (!dm_.tqJuvenile.isEditing())
                dm_.tqJuvenile.edit();
            investigation->BrowseCode(QStringLiteral("MOTIVATION/RISK FACTORS"));
            dm_.ReloadCodeLists();
        });
    });

    Binder::bind(ui->dbeAge, subject, QStringLiteral("AGE"));
    Binder::bind(ui->dtpDOB, subject, QStringLiteral("DOB"));
    // The link writes the date first: it connected first.
    connect(ui->dtpDOB, &QDateTimeEdit::editingFinished, this,
            [this]() { RunUserAction([this]() { ApplyAge(); }); });

    ui->dbgRisks->setReadOnly(true);
    ui->dbgRisks->setDataSource(&dm_.dsRisks, {QStringLiteral("CODEDESC")});
    // The caption is set on a field of the risks query, so this has to come after OpenRisks above.
    field(dm_.tqRisks, "CODEDESC").displayLabel = QStringLiteral("Motivation/Risk Factors");
    ui->dbgRisks->horizontalHeader()->setStretchLastSection(true);
    connect(ui->btnRiskFactors, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { dm_.PickRiskFactors(); }); });
}

TframJuvenileInformation::~TframJuvenileInformation()
{
    QuietChildren(this);
}

void TframJuvenileInformation::ApplyAge()
{
    // The module does the calculation and answers only what to do with the age box. Keep leaves
    // the box as the last Enable or Disable set it.
    switch (dm_.ApplyAgeFromBirth(AgeDay)) {
    case TdmInvJuvenile::AgeBox::Enable:
        ui->dbeAge->setEnabled(true);
        break;
    case TdmInvJuvenile::AgeBox::Disable:
        ui->dbeAge->setEnabled(false);
        break;
    case TdmInvJuvenile::AgeBox::Keep:
        break;
    }
}

void TframJuvenileInformation::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The constructor does not work out the age, so an AgeDay set between making and showing the
    // frame already counts the first time.
    RunUserAction([this]() { ApplyAge(); });
}

void TframJuvenileInformation::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Resizes before the frame is visible are passed over, as showEvent applies the age anyway.
    if (isVisible())
        RunUserAction([this]() { ApplyAge(); });
}

} // namespace fire
