/*
 * Ties the equipment form to its row, with lookup boxes for the type and the two conditions and a
 * code button for each of them.
 */
#include "personnel/records/TfmEditEquipment.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditEquipment.h"

namespace fire {

TfmEditEquipment::TfmEditEquipment(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditEquipment>())
{
    ui->setupUi(clientArea());
    // Help topic 0 is the base's starting value too, so Help shows the contents here.
    setRecord(dm().dsEquipment, 0, ui->dblEquipmentType);
    TdmFirePersonnel& personnel = dm();
    bindFields({{"dbeSerialNo", "SERIALNO"},
                {"dbeMake", "MAKE"},
                {"dbeModel", "MODEL"},
                {"dtpDateIssued", "DATEISSUED"},
                {"dtpDateReturned", "DATERETURNED"}});
    bindLookup(ui->dblEquipmentType, "EQUIPMENTCDE", personnel.tqEquipmentCodes);
    // Both condition boxes read the one condition list, so a change made to it through either
    // button concerns both.
    bindLookup(ui->dblConditionIssued, "CONDITIONISSUED", personnel.tqConditionCodes);
    bindLookup(ui->dblConditionReturned, "CONDITIONRETURNED", personnel.tqConditionCodes);
    // Unlike a list button, a code button writes the chosen code into the named column; an empty
    // choice leaves the column as it was.
    bindCodeButton(ui->sbEquipmentType, "EQUIPMENT TYPE", "EQUIPMENTCDE",
                   personnel.tqEquipmentCodes);
    bindCodeButton(ui->sbConditionIssued, "CONDITIONOFEQUIPMENT", "CONDITIONISSUED",
                   personnel.tqConditionCodes);
    bindCodeButton(ui->sbConditionReturned, "CONDITIONOFEQUIPMENT", "CONDITIONRETURNED",
                   personnel.tqConditionCodes);
}

TfmEditEquipment::~TfmEditEquipment() = default;

} // namespace fire
