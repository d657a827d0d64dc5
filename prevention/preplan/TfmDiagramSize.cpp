/*
 * Shows a sheet's width and height for editing; the caller fills them with SetSheet and reads
 * Sheet after OK.
 */
#include "prevention/preplan/TfmDiagramSize.h"

#include "ui_TfmDiagramSize.h"

namespace fire {

TfmDiagramSize::TfmDiagramSize(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDiagramSize>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", 525);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmDiagramSize::~TfmDiagramSize() = default;

// Fractions are rounded to whole numbers, so 800.4 by 600.5 is shown as 800 by 601, and Sheet
// returns that.
void TfmDiagramSize::SetSheet(const QSizeF& size)
{
    ui->seWidth->setValue(qRound(size.width()));
    ui->seHeight->setValue(qRound(size.height()));
}

QSizeF TfmDiagramSize::Sheet() const
{
    return QSizeF(ui->seWidth->value(), ui->seHeight->value());
}

} // namespace fire
