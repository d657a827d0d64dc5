/*
 * Shows the rows of a data source in a read-only grid and ends with accept or reject. It hands
 * back no value: the caller reads the choice from the data source's current row, which must
 * therefore still be open after exec.
 */
#include "incidents/window/TfmIncidentTypeLookup.h"

#include "platform/data/DataSet.h"
#include "ui_TfmIncidentTypeLookup.h"

#include <QHeaderView>

namespace fire {

TfmIncidentTypeLookup::TfmIncidentTypeLookup(DataSource* types, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmIncidentTypeLookup>())
{
    ui->setupUi(this);
    ui->grdTypes->setReadOnly(true);
    ui->grdTypes->setDataSource(types, {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    ui->grdTypes->horizontalHeader()->setStretchLastSection(true);
    connect(ui->grdTypes, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmIncidentTypeLookup::~TfmIncidentTypeLookup() = default;

} // namespace fire
