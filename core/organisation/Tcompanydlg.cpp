/*
 * Moves the company criteria into three edit boxes and back, trimmed; OK and Cancel only close the
 * dialog with their result.
 */
#include "core/organisation/Tcompanydlg.h"

#include "ui_Tcompanydlg.h"

namespace fire {

Tcompanydlg::Tcompanydlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Tcompanydlg>())
{
    ui->setupUi(this);
    connect(ui->bbOK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Defined here, where Ui::Tcompanydlg is complete, because unique_ptr needs the whole type to
// delete it.
Tcompanydlg::~Tcompanydlg() = default;

void Tcompanydlg::SetCriteria(const CompanyCriteria& criteria)
{
    ui->edCompanyID->setText(criteria.companyId);
    ui->edFDID->setText(criteria.fdid);
    ui->edCompanyName->setText(criteria.name);
}

CompanyCriteria Tcompanydlg::GetCriteria() const
{
    return {ui->edCompanyID->text().trimmed(), ui->edFDID->text().trimmed(),
            ui->edCompanyName->text().trimmed()};
}

} // namespace fire
