#include "core/app/TFirePasswordDlg.h"

#include "ui_TFirePasswordDlg.h"

namespace fire {

TFirePasswordDlg::TFirePasswordDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFirePasswordDlg>())
{
    ui->setupUi(this);
    // A dialog border: no resizing, no help button in the caption.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(sizeHint());
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFirePasswordDlg::~TFirePasswordDlg() = default;

QString TFirePasswordDlg::password() const
{
    return ui->Password->text();
}

} // namespace fire
