/*
 * Edits the current row of dmOccupancy's dsOccChemCat. The category and the unit each have an edit
 * and a list bound to the same column, so either control reaches the same field. The text of the
 * category edit also decides whether the panel with the alternative description is visible. Both
 * dmOccupancy and dmOccupancyCodes must exist before the dialog is built, because the constructor
 * takes the row and the code lists from them.
 */
#include "prevention/preplan/TfmEditOccChemCat.h"

#include "platform/ui/Binder.h"
#include "platform/ui/NumberKeys.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "ui_TfmEditOccChemCat.h"

namespace fire {

namespace {

constexpr int editChemCatHelp = 524;

} // namespace

TfmEditOccChemCat::TfmEditOccChemCat(QWidget* parent)
    : DetailRowDialog<QDialog>(parent), ui(std::make_unique<Ui::TfmEditOccChemCat>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editChemCatHelp);
    DataSource* row = &dmOccupancy->dsOccChemCat;
    TdmOccupancyCodes& codes = *dmOccupancyCodes;
    // Digits only: the code is a whole number.
    NumberKeys::keep(ui->dbeCategoryId, NumberKeys::Rule::digits(999999999));
    Binder::bind(ui->dbeCategoryId, row, QStringLiteral("CATEGORYID"));
    Binder::bind(ui->dbeOtherDescript, row, QStringLiteral("OTHERDESCRIPT"));
    Binder::bind(ui->dbeQuantity, row, QStringLiteral("QUANTITY"));
    Binder::bind(ui->dbeUnits, row, QStringLiteral("QUANTITYTYPEID"));
    Binder::bind(ui->dtpInspectDate, row, QStringLiteral("INSPECTIONDATE"));
    Binder::bind(ui->dbeLocation, row, QStringLiteral("LOCATION"));
    OccupancyDetailRows::BindCodeList(ui->dblcCategory, row, "CATEGORYID", codes.tqfcChemCat,
                                      ui->sbChemCatCodeEdit, "OCCUPANCY CHEMICAL CATEGORY",
                                      EditCodes);
    OccupancyDetailRows::BindCodeList(ui->dblcUnits, row, "QUANTITYTYPEID",
                                      codes.tqfcUnits_Of_Measure, ui->sbUnitOfMeasure,
                                      "UNITS OF MEASURE", EditCodes);
    connect(ui->dbeCategoryId, &QLineEdit::textChanged, this,
            [this]() { dbebCategoryTypeIDChange(); });
    // The signal reports later changes only, so the panel is set once here for the text the edit
    // already holds.
    dbebCategoryTypeIDChange();
    OccupancyDetailRows::ConnectButtons(this, ui->bbOK, ui->bbCancel, ui->bbHelp, ui->StatusBar);
}

TfmEditOccChemCat::~TfmEditOccChemCat() = default;

void TfmEditOccChemCat::showEvent(QShowEvent* event)
{
    DetailRowDialog<QDialog>::showEvent(event);
    // Centred on the window that opened it.
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
}

void TfmEditOccChemCat::dbebCategoryTypeIDChange()
{
    const QString code = ui->dbeCategoryId->text().trimmed();
    bool number = false;
    const int value = code.toInt(&number);
    // toInt also returns 0 for text it can't read, so the flag is needed to tell a real 0 from a
    // failed parse: "0" and "00" show the panel, while "7", "x" and an empty edit hide it.
    ui->pnAltDescription->setVisible(!code.isEmpty() && number && value == 0);
}

} // namespace fire
