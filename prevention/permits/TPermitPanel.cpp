/*
 * Shows one occupancy's permits in a read-only grid and turns its buttons and double-clicks into
 * calls on three callbacks. The constructor does the wiring, and the callbacks may be assigned
 * later because each is looked up when the user acts. setDataSource binds the grid, separately
 * from construction.
 */
#include "prevention/permits/TPermitPanel.h"

#include "platform/data/DataSet.h"
#include "platform/ui/UserAction.h"
#include "ui_TPermitPanel.h"

#include <QHeaderView>
#include <QIcon>
#include <QLayout>

// The panel shows the glyphs of the inspection panel.
static void initPermitPanelGlyphs()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, which is why this helper sits at file
    // scope.
    Q_INIT_RESOURCE(InspectionGlyphs);
}

namespace fire {

TPermitPanel::TPermitPanel(QWidget* owner)
    : QWidget(owner), ui(std::make_unique<Ui::TPermitPanel>())
{
    initPermitPanelGlyphs();
    ui->setupUi(this);
    if (owner && owner->layout())
        owner->layout()->addWidget(this);
    // The handler is passed as a pointer to member, so a click reads the callback's current value;
    // an empty one makes the click do nothing.
    const auto wire = [this](QToolButton* button, const char* glyph,
                             std::function<void()> TPermitPanel::*handler) {
        button->setIcon(QIcon(QStringLiteral(":/inspections/") + QLatin1String(glyph)));
        connect(button, &QToolButton::clicked, this, [this, handler]() {
            if (this->*handler)
                RunUserAction(this->*handler);
        });
    };
    wire(ui->sbInsert, "ADDBTN", &TPermitPanel::OnInsert);
    wire(ui->sbDelete, "DELBTN", &TPermitPanel::OnDelete);
    wire(ui->sbView, "OPENBTN", &TPermitPanel::OnView);
    connect(ui->dbgPermits, &QAbstractItemView::doubleClicked, this, [this]() {
        if (OnView)
            RunUserAction(OnView);
    });
    ui->dbgPermits->setReadOnly(true);
    QFont plain = ui->dbgPermits->font();
    plain.setBold(false);
    ui->dbgPermits->setFont(plain);
    plain.setBold(true);
    ui->dbgPermits->horizontalHeader()->setFont(plain);
}

TPermitPanel::~TPermitPanel() = default;

DBGrid* TPermitPanel::grid() const
{
    return ui->dbgPermits;
}

void TPermitPanel::setDataSource(DataSource* source)
{
    const struct {
        const char* field;
        int width;
    } columns[] = {{"PERMITNO", 100}, {"PERMITDATE", 120}, {"PERMITTYPE", 120}, {"PERMITFEE", 120}};
    try {
        QStringList names;
        for (const auto& column : columns)
            names << QLatin1String(column.field);
        ui->dbgPermits->setDataSource(source, names);
        // Recorded only once the grid has accepted the source; any standard exception here or in
        // the width loop unbinds both, so dataSource() and the grid agree.
        source_ = source;
        for (int i = 0; i < int(std::size(columns)); ++i)
            ui->dbgPermits->setColumnWidth(i, columns[i].width);
    } catch (const std::exception&) {
        ui->dbgPermits->setDataSource(nullptr);
        source_ = nullptr;
    }
}

} // namespace fire
