#include "prevention/preplan/TfmEditOccEquip.h"

#include "platform/ui/Binder.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "ui_TfmEditOccEquip.h"

namespace fire {

namespace {

constexpr int editEquipmentHelp = 523;

} // namespace

TfmEditOccEquip::TfmEditOccEquip(QWidget* parent)
    : DetailRowDialog<QDialog>(parent), ui(std::make_unique<Ui::TfmEditOccEquip>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editEquipmentHelp);
    DataSource* row = &dmOccupancy->dsOccEquip;
    TdmOccupancyCodes& codes = *dmOccupancyCodes;
    Binder::bind(ui->dbeEquipTypeId, row, QStringLiteral("EQUIPTYPEID"));
    Binder::bind(ui->dbeLocation, row, QStringLiteral("LOCATION"));
    Binder::bind(ui->dtpInspectionDate, row, QStringLiteral("INSPECTIONDATE"));
    Binder::bind(ui->dbeInspectionFreq, row, QStringLiteral("INSPECTIONFREQ"));
    const struct {
        QComboBox* combo;
        const char* field;
        Query* list;
        QToolButton* editor;
        const char* title;
    } lists[] = {
        {ui->dblcEquipType, "EQUIPTYPEID", &codes.tqfcEquipType, ui->sbEquipCodeEdit,
         "OCCUPANCY EQUIPMENT TYPE"},
        {ui->dblcInspectFreq, "INSPECTIONFREQ", &codes.tqfcInspFreq, ui->spFreqCodeEdit,
         "INSPECTION FREQUENCY"},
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
    StatusHints::showIn(this, ui->StatusBar);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this]() { OccupancyDetailRows::ShowHelp(this); });
}

TfmEditOccEquip::~TfmEditOccEquip() = default;

} // namespace fire
