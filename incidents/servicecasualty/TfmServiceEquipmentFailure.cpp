/*
 * Edits a cached list of rows through one shared query, tqServiceEquip, which belongs to the data
 * module and outlives the dialog. The constructor opens the query and ties both the edits and the
 * grid to it through one data source, so all of them show the same current row. Insert and Delete
 * change that query directly, and closing the dialog hands it to CachedListEdit, which settles the
 * changes.
 */
#include "incidents/servicecasualty/TfmServiceEquipmentFailure.h"

#include "core/codes/TdmFireCodes.h"
#include "core/util/TfmDefaultEditGrid.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/servicecasualty/CachedListEdit.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmServiceEquipmentFailure.h"

#include <QHeaderView>

namespace fire {

TfmServiceEquipmentFailure::TfmServiceEquipmentFailure(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmServiceEquipmentFailure>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmServiceEquipmentFailure"));
    Query& equipment = dm_.tqServiceEquip;
    equipment.open();
    dsServiceEquip.setDataSet(&equipment);
    const auto codes = [](Query& list) {
        return LookupList{&list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
    };
    Binder::bind(ui->dblcEquipItem, &dsServiceEquip, QStringLiteral("ITEM"),
                 codes(dmFireCodes->tqFCEquipItem));
    Binder::bind(ui->dblcEquipProblem, &dsServiceEquip, QStringLiteral("PROBLEM"),
                 codes(dmFireCodes->tqFCEquipProblem));
    Binder::bind(ui->dbeManufacturer, &dsServiceEquip, QStringLiteral("MANUFACTURER"));
    Binder::bind(ui->dbeModel, &dsServiceEquip, QStringLiteral("MODEL"));
    Binder::bind(ui->dbeSerialNumber, &dsServiceEquip, QStringLiteral("SERIALNUMBER"));
    // The labels are set on the query's fields, not on the grid, and before the grid is attached
    // to them.
    field(equipment, "ItemDesc").displayLabel = QStringLiteral("Equipment Item");
    field(equipment, "MODEL").displayLabel = QStringLiteral("Model");
    field(equipment, "SERIALNUMBER").displayLabel = QStringLiteral("Serial#");
    ui->dbgEquipment->setDataSource(
        &dsServiceEquip,
        {QStringLiteral("ItemDesc"), QStringLiteral("MODEL"), QStringLiteral("SERIALNUMBER")});
    ui->dbgEquipment->setReadOnly(true);
    ui->dbgEquipment->horizontalHeader()->setStretchLastSection(true);
    TfmDefaultEditGrid::SetHint(ui->sbInsert,
                                QStringLiteral("Insert new equipment failure record"));
    TfmDefaultEditGrid::SetHint(ui->sbDelete, QStringLiteral("Delete equipment failure record"));
    connect(ui->sbInsert, &QToolButton::clicked, this,
            [this]() { RunUserAction([this] { sbInsertClick(); }); });
    connect(ui->sbDelete, &QToolButton::clicked, this, [this]() { sbDeleteClick(); });
    // Both slots are virtual in QDialog, so the overrides below run although the base members are
    // named here.
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmServiceEquipmentFailure::~TfmServiceEquipmentFailure()
{
    // The grid is destroyed by the QWidget base, after the member dsServiceEquip is gone, so it
    // has to let go of the source here.
    ui->dbgEquipment->setDataSource(nullptr);
}

void TfmServiceEquipmentFailure::sbInsertClick()
{
    dm_.tqServiceEquip.append();
    ui->dblcEquipItem->setFocus();
}

void TfmServiceEquipmentFailure::sbDeleteClick()
{
    CachedListEdit::RemoveCurrent(dm_.tqServiceEquip);
}

void TfmServiceEquipmentFailure::accept()
{
    // Settled before the base call, which ends exec, so a waiting caller finds the list finished.
    CachedListEdit::Keep(dm_.tqServiceEquip);
    QDialog::accept();
}

void TfmServiceEquipmentFailure::reject()
{
    // The query lives on after the dialog, so without this the unwanted changes would stay in it.
    CachedListEdit::Drop(dm_.tqServiceEquip);
    QDialog::reject();
}

} // namespace fire
