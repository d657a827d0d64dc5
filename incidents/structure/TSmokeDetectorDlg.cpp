/*
 * Shows and edits the detector columns of the structure row. The constructor binds five coded
 * fields, and operationRule switches between the effectiveness and failure groups when the dialog
 * is shown, when an operation is picked from the list and when a typed one is finished.
 */
#include "incidents/structure/TSmokeDetectorDlg.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/structure/StructureCodeFields.h"
#include "ui_TSmokeDetectorDlg.h"

namespace fire {

TSmokeDetectorDlg::TSmokeDetectorDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent)
    : StructureRowDialog(dm, parent), ui(std::make_unique<Ui::TSmokeDetectorDlg>())
{
    ui->setupUi(this);
    // Both groups must start hidden, because operationRule hides a group only while showing the
    // other one.
    ui->gbDetectorEffectiveness->setVisible(false);
    ui->gbDetectorFailure->setVisible(false);
    TdmFireCodes& c = *dmFireCodes;
    StructureCodeFields::bind(
        {{ui->dbeDetectorType, ui->dblcDetectorType, ui->sbDetectorType, "DETECTORTYPE",
          &c.tqFCDetectType, "DETECTOR L2"},
         {ui->dbeDetectorPower, ui->dblcDetectorPower, ui->sbDetectorPower, "DETECTORPOWER",
          &c.tqFCDetectPower, "DETECTOR L3"},
         {ui->dbeDetectorOperation, ui->dblcDetectorOperation, ui->sbDetectorOperation,
          "DETECTOROPERATION", &c.tqFCDetectOper, "DETECTOR L4"},
         {ui->dbeDetectorEffectiveness, ui->dblcDetectorEffectiveness, ui->sbDetectorEffectiveness,
          "DETECTOREFFECTIVENESS", &c.tqFCDetectEffect, "DETECTOR L5"},
         {ui->dbeDetectorFailure, ui->dblcDetectorFailure, ui->sbDetectorFailure,
          "DETECTORFAILUREREASON", &c.tqFCDetectFail, "DETECTOR L6"}},
        &dm_.dsFireStructure, codes, this);
    connect(ui->dblcDetectorOperation, &QComboBox::activated, this, [this]() { operationRule(); });
    // A code typed into the edit does not activate the list, so it needs its own trigger; this one
    // fires on Enter or when the edit loses focus.
    connect(ui->dbeDetectorOperation, &QLineEdit::editingFinished, this,
            [this]() { operationRule(); });
    finishSetUp(ui->bbOK, ui->bbCancel);
}

TSmokeDetectorDlg::~TSmokeDetectorDlg() = default;

void TSmokeDetectorDlg::operationRule()
{
    const QString operation = ui->dbeDetectorOperation->text().trimmed();
    // Going from "2" to "3" swaps the two groups, so they are not shown together.
    if (operation == QLatin1String("2")) {
        ui->gbDetectorEffectiveness->setVisible(true);
        ui->gbDetectorFailure->setVisible(false);
    } else if (operation == QLatin1String("3")) {
        ui->gbDetectorEffectiveness->setVisible(false);
        ui->gbDetectorFailure->setVisible(true);
    }
}

} // namespace fire
