/*
 * Edits the material code and its four use flags directly on the current row of tqOnSiteMat, with
 * the edit and the list bound to the same column. OK and Cancel differ only in the result that
 * exec() returns.
 */
#include "incidents/fire/TfmEditOnSiteMaterial.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/ui/Binder.h"
#include "ui_TfmEditOnSiteMaterial.h"

namespace fire {

TfmEditOnSiteMaterial::TfmEditOnSiteMaterial(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEditOnSiteMaterial>())
{
    ui->setupUi(this);
    dsOnSiteMat.setDataSet(&dm_.tqOnSiteMat);
    Query& materials = dmFireCodes->tqFCMatCde;
    materials.open();
    Binder::bind(ui->dbeMaterialCode, &dsOnSiteMat, QStringLiteral("MATERIALCODE"));
    Binder::bind(ui->dblcMaterialCode, &dsOnSiteMat, QStringLiteral("MATERIALCODE"),
                 LookupList{&materials, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    // Each use stores its own number when ticked.
    Binder::bind(ui->cbBulkStorage, &dsOnSiteMat, QStringLiteral("MATERIALBULDSTORAGEFLAG"), 1, 0);
    Binder::bind(ui->cbProcessing, &dsOnSiteMat, QStringLiteral("MATERIALPROCESSINGFLAG"), 2, 0);
    Binder::bind(ui->cbPackaged, &dsOnSiteMat, QStringLiteral("MATERIALPACKAGEDFLAG"), 3, 0);
    Binder::bind(ui->cbRepair, &dsOnSiteMat, QStringLiteral("MATERIALREPAIRFLAG"), 4, 0);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmEditOnSiteMaterial::~TfmEditOnSiteMaterial() = default;

void TfmEditOnSiteMaterial::done(int result)
{
    // accept() and reject() both end here, so the controls' contents reach the row before the
    // dialog goes, whichever button was used. Nothing is written as a list at this point;
    // TfmFire::editOnSiteMaterial does that when the result is Accepted.
    dm_.tqOnSiteMat.updateRecord();
    QDialog::done(result);
}

} // namespace fire
