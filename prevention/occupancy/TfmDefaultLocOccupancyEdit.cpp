/*
 * Builds a bare OK/Cancel dialog whose buttons run overridable handlers and whose client panel is
 * left for descendants to fill.
 */
#include "prevention/occupancy/TfmDefaultLocOccupancyEdit.h"

#include "ui_TfmDefaultLocOccupancyEdit.h"

namespace fire {

TfmDefaultLocOccupancyEdit::TfmDefaultLocOccupancyEdit(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDefaultLocOccupancyEdit>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The lambda makes a virtual call, so a descendant's bbOKClick override runs without another
    // connect.
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
}

TfmDefaultLocOccupancyEdit::~TfmDefaultLocOccupancyEdit() = default;

QWidget* TfmDefaultLocOccupancyEdit::clientArea() const
{
    return ui->pnClient;
}

} // namespace fire
