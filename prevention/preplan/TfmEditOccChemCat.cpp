#include "prevention/preplan/TfmEditOccChemCat.h"

#include "platform/ui/Binder.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "ui_TfmEditOccChemCat.h"

#include <QRegularExpressionValidator>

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
    ui->dbeCategoryId->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    Binder::bind(ui->dbeCategoryId, row, QStringLiteral("CATEGORYID"));
    Binder::bind(ui->dbeOtherDescript, row, QStringLiteral("OTHERDESCRIPT"));
    Binder::bind(ui->dbeQuantity, row, QStringLiteral("QUANTITY"));
    Binder::bind(ui->dbeUnits, row, QStringLiteral("QUANTITYTYPEID"));
    Binder::bind(ui->dtpInspectDate, row, QStringLiteral("INSPECTIONDATE"));
    Binder::bind(ui->dbeLocation, row, QStringLiteral("LOCATION"));
    const struct {
        QComboBox* combo;
        const char* field;
        Query* list;
        QToolButton* editor;
        const char* title;
    } lists[] = {
        {ui->dblcCategory, "CATEGORYID", &codes.tqfcChemCat, ui->sbChemCatCodeEdit,
         "OCCUPANCY CHEMICAL CATEGORY"},
        {ui->dblcUnits, "QUANTITYTYPEID", &codes.tqfcUnits_Of_Measure, ui->sbUnitOfMeasure,
         "UNITS OF MEASURE"},
    };
    for (const auto& list : lists) {
        if (!list.list->isOpen())
            list.list->open();
        Binder::bind(list.combo, row, QLatin1String(list.field),
                     LookupList{list.list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
        connect(list.editor, &QToolButton::clicked, this,
                [this, title = QLatin1String(list.title), codeList = list.list]() {
                    RunUserAction([&]() {
                        if (EditCodes)
                            EditCodes(title, *codeList);
                    });
                });
    }
    connect(ui->dbeCategoryId, &QLineEdit::textChanged, this,
            [this]() { dbebCategoryTypeIDChange(); });
    dbebCategoryTypeIDChange();
    StatusHints::showIn(this, ui->StatusBar);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this]() { OccupancyDetailRows::ShowHelp(this); });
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
    ui->pnAltDescription->setVisible(!code.isEmpty() && number && value == 0);
}

} // namespace fire
