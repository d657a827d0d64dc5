/*
 * Carries search criteria into and out of the boxes of a dialog: the caller fills them with
 * SetCriteria, runs the dialog and reads Criteria back.
 */
#include "core/lookups/TfmHydrantLocateOptions.h"

#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmHydrantLocateOptions.h"

namespace fire {

TfmHydrantLocateOptions::TfmHydrantLocateOptions(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmHydrantLocateOptions>())
{
    ui->setupUi(this);
    UpperCaseInput::keep(ui->edStreetName);
    UpperCaseInput::keep(ui->edLegal);
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
TfmHydrantLocateOptions::~TfmHydrantLocateOptions() = default;

void TfmHydrantLocateOptions::SetCriteria(const LocationCriteria& criteria)
{
    ui->edStreetNumber->setText(criteria.StreetNumber != 0 ? QString::number(criteria.StreetNumber)
                                                           : QString());
    ui->edStreetName->setText(criteria.Streetname);
    ui->edLegal->setText(criteria.LegalDescription);
    ui->edZipCode->setText(criteria.ZipCode);
}

LocationCriteria TfmHydrantLocateOptions::Criteria() const
{
    LocationCriteria criteria;
    // toInt gives 0 for blank or unreadable text: "120" gives 120, "12A" gives 0, which
    // SetCriteria shows as a blank box.
    criteria.StreetNumber = ui->edStreetNumber->text().trimmed().toInt();
    criteria.Streetname = ui->edStreetName->text().trimmed();
    criteria.LegalDescription = ui->edLegal->text().trimmed();
    criteria.ZipCode = ui->edZipCode->text().trimmed();
    return criteria;
}

} // namespace fire
