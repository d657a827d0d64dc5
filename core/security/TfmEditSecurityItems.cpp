/*
 * Shows the item permissions held by the security data module in a three-column grid and passes
 * the edits back to it. The constructor binds the grid to the module's data source and gives the
 * access and password columns editors that ask the module, row by row, what may be chosen or
 * typed. OK commits the open cell and applies the items. Cancel undoes the pending edits first,
 * because the dataset belongs to the module and not to this window.
 */
#include "core/security/TfmEditSecurityItems.h"

#include "core/security/ItemAccessDelegate.h"
#include "core/security/PasswordCellDelegate.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEditSecurityItems.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace fire {

namespace {

constexpr int editSecurityItemsHelp = 163;

} // namespace

TfmEditSecurityItems::TfmEditSecurityItems(TdmOrvaneSecurity& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEditSecurityItems>())
{
    ui->setupUi(this);
    setProperty("helpContext", editSecurityItemsHelp);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->dbgItems->setDataSource(
        &dm_.dsItems,
        {QStringLiteral("ITEMDESC"), QStringLiteral("ITEMACCESS"), QStringLiteral("TYPED_PWORD")});
    ui->dbgItems->setItemDelegateForColumn(
        1, new ItemAccessDelegate([this](int row) { return dm_.ItemAccessChoices(row); },
                                  ui->dbgItems));
    ui->dbgItems->setItemDelegateForColumn(
        2, new PasswordCellDelegate([this](int row) { return dm_.ItemPasswordSettable(row); },
                                    ui->dbgItems));
    // Widths are counted in letters so they follow the grid's font: a letter 7 pixels wide gives
    // columns of 224 and 84 pixels.
    const int letter = QFontMetrics(ui->dbgItems->font()).horizontalAdvance(QLatin1Char('n'));
    ui->dbgItems->setColumnWidth(0, letter * 32);
    ui->dbgItems->setColumnWidth(1, letter * 12);
    ui->dbgItems->horizontalHeader()->setStretchLastSection(true);
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Apply is kept for the window's layout; it stores nothing.
    connect(ui->bbApply, &QPushButton::clicked, this, []() {});
}

TfmEditSecurityItems::~TfmEditSecurityItems() = default;

void TfmEditSecurityItems::bbOKClick()
{
    // Text still in an open cell editor has not reached the dataset, so it is committed before
    // ApplyItems runs.
    ui->dbgItems->commitEditor();
    if (RunUserAction([this] { dm_.ApplyItems(); }))
        accept();
}

// The Cancel button, Escape and the close box all arrive here, so each of them drops the edits.
void TfmEditSecurityItems::reject()
{
    if (dm_.tqItems.isOpen()) {
        // The row still being edited is given up first, then the changes waiting in the dataset.
        if (dm_.tqItems.state() != DataSetState::Browse)
            dm_.tqItems.cancel();
        dm_.tqItems.cancelUpdates();
    }
    QDialog::reject();
}

} // namespace fire
