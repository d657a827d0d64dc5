#include "personnel/records/TfmEditEquipment.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditEquipment.h"

namespace fire {

TfmEditEquipment::TfmEditEquipment(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditEquipment>())
{
    ui->setupUi(clientArea());
    setRecord(dm().dsEquipment, 0, ui->dblEquipmentType);
    TdmFirePersonnel& data = dm();
    bindFields({{"dbeSerialNo", "SERIALNO"},
                {"dbeMake", "MAKE"},
                {"dbeModel", "MODEL"},
                {"dtpDateIssued", "DATEISSUED"},
                {"dtpDateReturned", "DATERETURNED"}});
    bindLookup(ui->dblEquipmentType, "EQUIPMENTCDE", data.tqEquipmentCodes);
    bindLookup(ui->dblConditionIssued, "CONDITIONISSUED", data.tqConditionCodes);
    bindLookup(ui->dblConditionReturned, "CONDITIONRETURNED", data.tqConditionCodes);
    bindCodeButton(ui->sbEquipmentType, "EQUIPMENT TYPE", "EQUIPMENTCDE", data.tqEquipmentCodes);
    bindCodeButton(ui->sbConditionIssued, "CONDITIONOFEQUIPMENT", "CONDITIONISSUED",
                   data.tqConditionCodes);
    bindCodeButton(ui->sbConditionReturned, "CONDITIONOFEQUIPMENT", "CONDITIONRETURNED",
                   data.tqConditionCodes);
}

TfmEditEquipment::~TfmEditEquipment() = default;

} // namespace fire
