/*
 * Takes the entries for an occupancy search and hands them over as plain values; the search itself
 * is run by the opener. The opener calls SetBrowseType and SetCriteria, runs the form, and then
 * reads Criteria and OrderIndex while the form still exists.
 */
#include "prevention/occupancy/TfmOccupancySearchForm.h"

#include "platform/ui/NumberKeys.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmOccupancySearchForm.h"

namespace fire {

namespace {

constexpr int occupancySearchFormHelp = 97;
constexpr int inspectionSearchFormHelp = 118;
constexpr int permitSearchFormHelp = 120;

} // namespace

TfmOccupancySearchForm::TfmOccupancySearchForm(QWidget* parent)
    : TfmDefaultLocOccupancyEdit(parent), ui(std::make_unique<Ui::TfmOccupancySearchForm>())
{
    ui->setupUi(clientArea());
    setWindowTitle(QStringLiteral("   Occupancy Search Form"));
    setProperty("helpContext", occupancySearchFormHelp);
    for (QLineEdit* edit : {ui->edBusinessName, ui->edStreetNo, ui->edStreetName, ui->edType,
                            ui->edAptNo, ui->edCity})
        UpperCaseInput::keep(edit);
    // A street number is compared whole, so only digits are taken.
    NumberKeys::keep(ui->edStreetNo, NumberKeys::Rule::digits());
    // The texts come from the class that OrderIndex asks for the position, so box and lookup stay
    // in step.
    ui->cbOrderBy->addItems(OccupancySearchStatement::OrderNames);
    ui->cbOrderBy->setCurrentIndex(0);
}

TfmOccupancySearchForm::~TfmOccupancySearchForm() = default;

// "O" sets only the help topic and keeps the constructor's caption; an unknown type changes
// nothing.
void TfmOccupancySearchForm::SetBrowseType(const QString& browseType)
{
    if (browseType == QLatin1String("I")) {
        setProperty("helpContext", inspectionSearchFormHelp);
        setWindowTitle(QStringLiteral("Inspection Search Form"));
    } else if (browseType == QLatin1String("P")) {
        setProperty("helpContext", permitSearchFormHelp);
        setWindowTitle(QStringLiteral("Permit Search Form"));
    } else if (browseType == QLatin1String("O")) {
        setProperty("helpContext", occupancySearchFormHelp);
    }
}

// Reads the edits at each call, so it also works after the form was closed with Cancel. An edit
// left blank gives an empty string.
OccupancySearchCriteria TfmOccupancySearchForm::Criteria() const
{
    OccupancySearchCriteria criteria;
    criteria.BusinessName = ui->edBusinessName->text().trimmed();
    criteria.StreetNo = ui->edStreetNo->text().trimmed();
    criteria.StreetName = ui->edStreetName->text().trimmed();
    criteria.StreetType = ui->edType->text().trimmed();
    criteria.AptNo = ui->edAptNo->text().trimmed();
    criteria.City = ui->edCity->text().trimmed();
    return criteria;
}

// The order is not part of the criteria, so the order box is left as it is.
void TfmOccupancySearchForm::SetCriteria(const OccupancySearchCriteria& criteria)
{
    ui->edBusinessName->setText(criteria.BusinessName);
    ui->edStreetNo->setText(criteria.StreetNo);
    ui->edStreetName->setText(criteria.StreetName);
    ui->edType->setText(criteria.StreetType);
    ui->edAptNo->setText(criteria.AptNo);
    ui->edCity->setText(criteria.City);
}

// Goes by the text and not the current index, because the box may hold typed text.
int TfmOccupancySearchForm::OrderIndex() const
{
    return OccupancySearchStatement::OrderIndex(ui->cbOrderBy->currentText());
}

} // namespace fire
