#include "prevention/permitcodes/TfmSelectPermitCodes.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/text/RtfText.h"
#include "platform/ui/UserAction.h"
#include "prevention/permitcodes/PermitTypeRows.h"
#include "ui_TfmSelectPermitCodes.h"

namespace fire {

TfmSelectPermitCodes::TfmSelectPermitCodes(const QString& databaseName, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectPermitCodes>()), databaseName_(databaseName)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->bbOK, &QPushButton::clicked, this, &TfmSelectPermitCodes::bbOKClick);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lbCodes, &QListWidget::itemDoubleClicked, this, &TfmSelectPermitCodes::bbOKClick);
    RunUserAction([this] { FormShow(); });
}

TfmSelectPermitCodes::~TfmSelectPermitCodes() = default;

void TfmSelectPermitCodes::FormShow()
{
    // Read once, first to last, and closed with the query.
    Query types(databaseName_, PermitTypesSql());
    types.open();
    for (types.first(); !types.eof(); types.next()) {
        const QString code = trimmedText(types, "CODE");
        // A line of the list: a long or rich description shows as one line of plain text.
        const QString description = RtfText::plainText(text(types, "DESCRIPT")).simplified();
        auto* line = new QListWidgetItem(code + QLatin1Char('=') + description, ui->lbCodes);
        // The code itself, so that a code holding "=" still finds its row.
        line->setData(Qt::UserRole, code);
    }
}

QString TfmSelectPermitCodes::SelectedCode() const
{
    const QList<QListWidgetItem*> selected = ui->lbCodes->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

void TfmSelectPermitCodes::bbOKClick()
{
    if (ui->lbCodes->selectedItems().isEmpty() && ui->lbCodes->count() > 1)
        ui->lbCodes->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    accept();
}

} // namespace fire
