/*
 * Fills two lists with the department's stations, split by whether the current district already
 * has them, and passes the keys chosen on OK to the data module.
 */
#include "core/organisation/TfmCompanySelect.h"

#include "core/organisation/PickLists.h"
#include "core/organisation/TdmBatallion.h"
#include "platform/data/DataSetHelpers.h"
#include "ui_TfmCompanySelect.h"

namespace fire {

TfmCompanySelect::TfmCompanySelect(TdmBatallion& dm, QWidget* parent)
    : AssignmentDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmCompanySelect>())
{
    ui->setupUi(this);
    attach({ui->lbAvailable, ui->lbAssigned, ui->bbRight, ui->bbAllRight, ui->bbLeft, ui->bbAllLeft,
            ui->bbOK, ui->bbCancel, ui->bbHelp});
}

TfmCompanySelect::~TfmCompanySelect() = default;

void TfmCompanySelect::FillLists()
{
    Query& stations = dm_.tqDeptStation;
    // Closed and reopened so that the stations are read afresh each time the lists are filled.
    stations.close();
    stations.open();
    // LocateStation both tells which list a station belongs in and moves the district's station
    // cursor, so the current station is remembered here and found again after the loop.
    const QString current = text(dm_.tqDistrictStation, "COMPANYID");
    for (stations.first(); !stations.eof(); stations.next()) {
        const QString id = text(stations, "COMPANYID");
        lists().add(text(stations, "NAME"), id, dm_.LocateStation(id));
    }
    dm_.LocateStation(current);
}

void TfmCompanySelect::Assign(const QVariantList& keys)
{
    QStringList ids;
    for (const QVariant& key : keys)
        ids << key.toString();
    dm_.AssignStations(ids);
}

} // namespace fire
