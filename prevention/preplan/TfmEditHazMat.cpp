/*
 * Edits the current hazardous material row through controls bound to dsHazMat, so there is no
 * copying of values in or out here. The constructor takes addresses inside dmOccupancy and
 * dmOccupancyCodes, so both must be set before the dialog is made.
 */
#include "prevention/preplan/TfmEditHazMat.h"

#include "platform/ui/Binder.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/OccupancyDetailRows.h"
#include "ui_TfmEditHazMat.h"

namespace fire {

namespace {

constexpr int editHazMatHelp = 521;

} // namespace

TfmEditHazMat::TfmEditHazMat(QWidget* parent)
    : DetailRowDialog<TfmDefaultEdit>(parent), ui(std::make_unique<Ui::TfmEditHazMat>())
{
    ui->setupUi(clientArea());
    setWindowTitle(QStringLiteral("Edit HazMat"));
    setProperty("helpContext", editHazMatHelp);
    DataSource* row = &dmOccupancy->dsHazMat;
    Binder::bind(ui->dbeChemicalId, row, QStringLiteral("CHEMICAL_ID"));
    Binder::bind(ui->dbeQtyStored, row, QStringLiteral("QTYSTORED"));
    Binder::bind(ui->dbeLocation, row, QStringLiteral("LOCATION"));
    // The chosen chemical's reference values: looked up, so nothing typed there is kept.
    Binder::bind(ui->dbeUNNO, row, QStringLiteral("UNODES"));
    Binder::bind(ui->dbeCASNO, row, QStringLiteral("CASNODESC"));
    ui->dbeUNNO->setReadOnly(true);
    ui->dbeCASNO->setReadOnly(true);
    // The list shows CHEMICALNAME but stores CHEMICALID in CHEMICAL_ID, the same field the id edit
    // is bound to, so both controls work on one value.
    Binder::bind(ui->dblcChemicalName, row, QStringLiteral("CHEMICAL_ID"),
                 LookupList{&dmOccupancyCodes->tqfcChemicals, QStringLiteral("CHEMICALID"),
                            QStringLiteral("CHEMICALNAME")});
}

TfmEditHazMat::~TfmEditHazMat() = default;

void TfmEditHazMat::bbHelpClick()
{
    OccupancyDetailRows::ShowHelp(this);
}

} // namespace fire
