/*
 * Builds the bare list window and turns its button clicks and grid double clicks into virtual
 * calls that a descendant overrides. The accessors hand out the controls so that descendants can
 * set them up without knowing the generated Ui class.
 */
#include "incidents/persresp/TfmSelectDefaultPersList.h"

#include "platform/data/DataSet.h"
#include "ui_TfmSelectDefaultPersList.h"

namespace fire {

TfmSelectDefaultPersList::TfmSelectDefaultPersList(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectDefaultPersList>())
{
    ui->setupUi(this);
    // The virtual is called at the time of the click, so a descendant's override runs although the
    // connection is made in the base constructor.
    connect(ui->bkAdd, &QPushButton::clicked, this, [this]() { bkAddClick(); });
    connect(ui->bkDelete, &QPushButton::clicked, this, [this]() { bkDeleteClick(); });
    connect(ui->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->dbgData, &QAbstractItemView::doubleClicked, this, [this]() { dbgDataDblClick(); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
TfmSelectDefaultPersList::~TfmSelectDefaultPersList() = default;

DBGrid* TfmSelectDefaultPersList::dbgData() const
{
    return ui->dbgData;
}

QPushButton* TfmSelectDefaultPersList::bkAdd() const
{
    return ui->bkAdd;
}

QPushButton* TfmSelectDefaultPersList::bkDelete() const
{
    return ui->bkDelete;
}

QPushButton* TfmSelectDefaultPersList::btOK() const
{
    return ui->btOK;
}

QPushButton* TfmSelectDefaultPersList::btCancel() const
{
    return ui->btCancel;
}

} // namespace fire
