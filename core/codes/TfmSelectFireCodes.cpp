/*
 * Shows the headings in a read-only grid on the caller's own data source. The dialog returns no
 * heading: the row the user stops on is the current row of that source, and OK or a double click
 * just accepts.
 */
#include "core/codes/TfmSelectFireCodes.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "ui_TfmSelectFireCodes.h"

#include <QHeaderView>

namespace fire {

TfmSelectFireCodes::TfmSelectFireCodes(DataSource& headings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectFireCodes>())
{
    ui->setupUi(this);
    const QString title = QStringLiteral("TITLE");
    // The label is set on the shared field itself, so it outlasts this dialog.
    if (DataSet* list = headings.dataSet())
        if (Field* field = list->findField(title))
            field->displayLabel = QStringLiteral("Title of Fire Code");
    ui->DBGrid1->setDataSource(&headings, {title});
    ui->DBGrid1->setReadOnly(true);
    ui->DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

TfmSelectFireCodes::~TfmSelectFireCodes() = default;

} // namespace fire
