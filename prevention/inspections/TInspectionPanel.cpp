/*
 * Shows inspections in a read-only grid and passes button clicks and double-clicks on to handlers
 * set from outside. The panel changes no data itself: each event goes through notify, which
 * ignores it while no handler is set.
 */
#include "prevention/inspections/TInspectionPanel.h"

#include "platform/data/DataSet.h"
#include "platform/ui/UserAction.h"
#include "ui_TInspectionPanel.h"

#include <QHeaderView>
#include <QIcon>
#include <QLayout>

// Kept outside the namespace because Q_INIT_RESOURCE declares its function in the surrounding
// scope and would not link from inside fire.
static void initInspectionGlyphs()
{
    Q_INIT_RESOURCE(InspectionGlyphs);
}

namespace fire {

TInspectionPanel::TInspectionPanel(QWidget* owner)
    : QWidget(owner), ui(std::make_unique<Ui::TInspectionPanel>())
{
    initInspectionGlyphs();
    ui->setupUi(this);
    // An owner without a layout still becomes the parent, but the panel is then not resized along
    // with it.
    if (owner && owner->layout())
        owner->layout()->addWidget(this);
    // The table holds pointers to the handler members, not their values, since the handlers are
    // still empty at this point. Each is read at the moment of the click, so assigning OnInsert
    // after construction works.
    const struct {
        QToolButton* button;
        const char* glyph;
        std::function<void(TInspectionPanel&)> TInspectionPanel::*handler;
    } buttons[] = {{ui->sbInsert, "ADDBTN", &TInspectionPanel::OnInsert},
                   {ui->sbDelete, "DELBTN", &TInspectionPanel::OnDelete},
                   {ui->sbView, "OPENBTN", &TInspectionPanel::OnView}};
    for (const auto& entry : buttons) {
        entry.button->setIcon(QIcon(QStringLiteral(":/inspections/") + QLatin1String(entry.glyph)));
        connect(entry.button, &QToolButton::clicked, this,
                [this, handler = entry.handler]() { notify(this->*handler); });
    }
    // A double-click on a row does the same as the view button.
    connect(ui->dbgInspections, &QAbstractItemView::doubleClicked, this,
            [this]() { notify(OnView); });
    ui->dbgInspections->setReadOnly(true);
    QFont plain = ui->dbgInspections->font();
    plain.setBold(false);
    ui->dbgInspections->setFont(plain);
    // The header gets its own bold font, so that it stands out from the plain rows.
    QFont bold = plain;
    bold.setBold(true);
    ui->dbgInspections->horizontalHeader()->setFont(bold);
}

TInspectionPanel::~TInspectionPanel() = default;

DBGrid* TInspectionPanel::grid() const
{
    return ui->dbgInspections;
}

void TInspectionPanel::notify(const std::function<void(TInspectionPanel&)>& handler)
{
    if (handler)
        RunUserAction([&]() { handler(*this); });
}

void TInspectionPanel::setDataSource(DataSource* source)
{
    const struct {
        const char* field;
        int width;
    } columns[] = {{"DATEOFINSPECTION", 120},
                   {"INSP_TYPEDESC", 226},
                   {"INSP_FREQDESC", 176},
                   {"REINSPDATE", 120}};
    try {
        QStringList names;
        for (const auto& column : columns)
            names << QLatin1String(column.field);
        ui->dbgInspections->setDataSource(source, names);
        // Recorded only once the grid has taken the source. If setting a width then throws, the
        // handler clears grid and source_ together, so dataSource() never names a source the grid
        // has lost.
        source_ = source;
        // Grid column i belongs to entry i because the names were listed from the same array;
        // reordering entries keeps widths and fields together.
        for (int i = 0; i < int(std::size(columns)); ++i)
            ui->dbgInspections->setColumnWidth(i, columns[i].width);
    } catch (const std::exception&) {
        ui->dbgInspections->setDataSource(nullptr);
        source_ = nullptr;
    }
}

} // namespace fire
