/*
 * Shows and edits the extinguishing system columns of the structure row. The constructor binds the
 * coded fields and the sprinkler count, and operationRule then picks the group to show, once on
 * showing and again after each choice from the operation list.
 */
#include "incidents/structure/TAutomaticExtinguisherDlg.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/structure/StructureCodeFields.h"
#include "platform/ui/Binder.h"
#include "ui_TAutomaticExtinguisherDlg.h"

namespace fire {

TAutomaticExtinguisherDlg::TAutomaticExtinguisherDlg(TdmNewFireAdmin& dm, TCodeHandler& codes,
                                                     QWidget* parent)
    : StructureRowDialog(dm, parent), ui(std::make_unique<Ui::TAutomaticExtinguisherDlg>())
{
    ui->setupUi(this);
    ui->gbSprinklers->setVisible(false);
    ui->gbAESFailure->setVisible(false);
    TdmFireCodes& c = *dmFireCodes;
    StructureCodeFields::bind(
        {{ui->dbeAESType, ui->dblcAESType, ui->sbAESType, "AESTYPE", &c.tqFCAESType,
          "AUTOMATIC EXTINGUISHMENT SYSTEM M2"},
         {ui->dbeAESOperation, ui->dblcAESOperation, ui->sbAESOperation, "AESOPERATION",
          &c.tqFCAESOper, "AUTOMATIC EXTINGUISHMENT SYSTEM M3"},
         {ui->dbeAESFailure, ui->dblcAESFailure, ui->sbAESFailure, "AESFAILUREREASON",
          &c.tqFCAESFail, "AUTOMATIC EXTINGUISHMENT SYSTEM M5"}},
        &dm_.dsFireStructure, codes, this);
    Binder::bind(ui->dbeNumberSprinklers, &dm_.dsFireStructure, QStringLiteral("NUMBERSPRINKLERS"));
    // Connected after the bindings, because Qt runs slots in connection order; the rule reads the
    // edit, not the list. The signal comes from a user's choice only.
    connect(ui->dblcAESOperation, &QComboBox::activated, this, [this]() { operationRule(); });
    finishSetUp(ui->bbOK, ui->bbCancel);
}

TAutomaticExtinguisherDlg::~TAutomaticExtinguisherDlg() = default;

void TAutomaticExtinguisherDlg::operationRule()
{
    // Trimmed, so a padded code such as "4 " still matches.
    const QString operation = ui->dbeAESOperation->text().trimmed();
    const bool heads = operation == QLatin1String("1") || operation == QLatin1String("2");
    const bool failure = operation == QLatin1String("4");
    ui->gbSprinklers->setVisible(heads);
    ui->gbAESFailure->setVisible(failure);
}

} // namespace fire
