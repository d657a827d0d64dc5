/*
 * Fills two lists with the districts of all departments, split by whether the current battalion
 * already has them, and passes the keys chosen on OK to the data module.
 */
#include "core/organisation/TfmDistrictSelect.h"

#include "core/organisation/PickLists.h"
#include "core/organisation/TdmBatallion.h"
#include "platform/data/DataSetHelpers.h"
#include "ui_TfmDistrictSelect.h"

namespace fire {

TfmDistrictSelect::TfmDistrictSelect(TdmBatallion& dm, QWidget* parent)
    : AssignmentDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmDistrictSelect>())
{
    ui->setupUi(this);
    attach({ui->lbAvailable, ui->lbAssigned, ui->bbRight, ui->bbAllRight, ui->bbLeft, ui->bbAllLeft,
            ui->bbOK, ui->bbCancel, ui->bbHelp});
}

TfmDistrictSelect::~TfmDistrictSelect() = default;

void TfmDistrictSelect::FillLists()
{
    Query& all = dm_.tqAllDistricts;
    // A list that is already open is walked again from its first row without being reread.
    if (!all.isOpen())
        all.open();
    // LocateDistrict moves the cursor of tqDistrict while testing each id, so the current district
    // is remembered here and found again after the loop.
    const int current = integer(dm_.tqDistrict, "DISTRICT_ID");
    for (all.first(); !all.eof(); all.next()) {
        const int id = integer(all, "DISTRICT_ID");
        lists().add(text(all, "DISTRICT"), id, dm_.LocateDistrict(id));
    }
    dm_.LocateDistrict(current);
}

void TfmDistrictSelect::Assign(const QVariantList& keys)
{
    QList<int> ids;
    for (const QVariant& key : keys)
        ids << key.toInt();
    dm_.AssignDistricts(ids);
}

} // namespace fire
