/*
 * Edits the current row of dmOccupancy's dsOccEquip. The constructor binds the plain edits first
 * and then the two code lists, whose rows come from dmOccupancyCodes, so both modules must exist
 * before the dialog is built.
 */
#include "prevention/preplan/TfmEditOccEquip.h"

#include "platform/ui/Binder.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "ui_TfmEditOccEquip.h"

namespace fire {

namespace {

constexpr int editEquipmentHelp = 523;

} // namespace

TfmEditOccEquip::TfmEditOccEquip(QWidget* parent)
    : DetailRowDialog<QDialog>(parent), ui(std::make_unique<Ui::TfmEditOccEquip>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editEquipmentHelp);
    DataSource* row = &dmOccupancy->dsOccEquip;
    TdmOccupancyCodes& codes = *dmOccupancyCodes;
    Binder::bind(ui->dbeEquipTypeId, row, QStringLiteral("EQUIPTYPEID"));
    Binder::bind(ui->dbeLocation, row, QStringLiteral("LOCATION"));
    Binder::bind(ui->dtpInspectionDate, row, QStringLiteral("INSPECTIONDATE"));
    Binder::bind(ui->dbeInspectionFreq, row, QStringLiteral("INSPECTIONFREQ"));
    // EQUIPTYPEID is already bound to dbeEquipTypeId above. The list works on the same row and
    // column, so the code can be typed or picked. INSPECTIONFREQ is paired in the same way below,
    // and a renamed column must be changed in both places.
    OccupancyDetailRows::BindCodeList(ui->dblcEquipType, row, "EQUIPTYPEID", codes.tqfcEquipType,
                                      ui->sbEquipCodeEdit, "OCCUPANCY EQUIPMENT TYPE", EditCodes);
    OccupancyDetailRows::BindCodeList(ui->dblcInspectFreq, row, "INSPECTIONFREQ",
                                      codes.tqfcInspFreq, ui->spFreqCodeEdit,
                                      "INSPECTION FREQUENCY", EditCodes);
    OccupancyDetailRows::ConnectButtons(this, ui->bbOK, ui->bbCancel, ui->bbHelp, ui->StatusBar);
}

TfmEditOccEquip::~TfmEditOccEquip() = default;

} // namespace fire
