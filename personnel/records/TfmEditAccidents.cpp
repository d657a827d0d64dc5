/*
 * Sets up the accident form inside the shared detail dialog and ties its controls to the columns
 * of one accident row. The work is all done in the constructor; starting the row, saving it and
 * dropping it are left to TfmPersonnelEdit.
 */
#include "personnel/records/TfmEditAccidents.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditAccidents.h"
#include <QPushButton>

namespace fire {

TfmEditAccidents::TfmEditAccidents(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditAccidents>())
{
    ui->setupUi(clientArea());
    // Must follow setupUi, because it copies the caption from the filled client area, and must
    // precede the bind calls, which use the source it stores. The null widget means a new row
    // moves no focus.
    setRecord(dm().dsAccidents, 189, nullptr);
    TdmFirePersonnel& personnel = dm();
    bindFields({{"dtpAccidentDate", "ACCIDENT_DATE"},
                {"dbeLocation", "LOCATION"},
                {"dbeVehicleNo", "VEHICLENO"},
                {"dbeDamage", "DAMAGE"},
                {"dtpActionDate", "ACTION_DATE"},
                {"dbmCause", "CAUSE"},
                {"dbmRemarks", "REMARKS"}});
    const struct {
        QComboBox* box;
        QPushButton* button;
        const char* column;
        const char* title;
        // Refers to the module's own query: the button handlers go on using it after this local
        // table is gone.
        Query& list;
    } codeLists[] = {
        {ui->dblAccidentType, ui->sbAccidentType, "ACCIDENT_TYPE", "ACCIDENTS ACTIVITY TYPE",
         personnel.tqAccidentType},
        {ui->dblActivity, ui->sbActivity, "ACTIVITY", "ACCIDENTS ACTIVITY", personnel.tqActivity},
        {ui->dblInjuryType, ui->sbInjuryType, "INJURY_TYPE", "ACCIDENTS INJURY TYPE",
         personnel.tqInjuryType},
        {ui->dblInjuryPart, ui->sbInjuryPart, "INJURY_PART", "INJURY PART", personnel.tqInjuryPart},
        {ui->dblDiscipline, ui->sbDiscipline, "DISCPLINARY_ACTION", "ACCIDENTS DISCPLINARY",
         personnel.tqAccidentDiscipline},
    };
    for (const auto& each : codeLists) {
        // The box stores the picked code in the row. The button beside it only opens the list
        // editor and leaves the row alone.
        bindLookup(each.box, each.column, each.list);
        bindListButton(each.button, each.title, each.list);
    }
    const QStringList yesNo{QStringLiteral("Yes"), QStringLiteral("No")};
    bindRadio(ui->rgDoctor, "DOCTOR", yesNo);
    bindRadio(ui->rgPreventable, "PREVENTABLE", yesNo);
    bindRadio(ui->rgLostTime, "LOST_TIME", yesNo);
    bindRadio(ui->rgActionTaken, "ACTION_TAKEN", yesNo);
    helpButton()->hide();
}

TfmEditAccidents::~TfmEditAccidents() = default;

} // namespace fire
