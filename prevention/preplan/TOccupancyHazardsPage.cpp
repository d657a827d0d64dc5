/*
 * Shows the hazards, chemical categories and stored chemicals of the current occupancy in three
 * grids and routes their changes through dialogs. A click or double click runs a handler inside
 * RunUserAction; the handler builds a dialog and hands it, with the matching query of dmOccupancy,
 * to OccupancyDetailRows, which does the editing or deleting. The hazard rating is bound straight
 * to the occupancy's own record instead. The page keeps no rows itself, and dmOccupancy must exist
 * before the page is built, since the constructor already takes its data sources.
 */
#include "prevention/preplan/TOccupancyHazardsPage.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TfmEditHazard.h"
#include "prevention/preplan/TfmEditHazMat.h"
#include "prevention/preplan/TfmEditOccChemCat.h"
#include "ui_TOccupancyHazardsPage.h"

namespace fire {

namespace {

const QString hazardFailure = QStringLiteral("The hazard could not be saved.");
const QString chemCatFailure = QStringLiteral("The chemical category could not be saved.");
const QString hazMatFailure = QStringLiteral("The stored chemical could not be saved.");

} // namespace

TOccupancyHazardsPage::TOccupancyHazardsPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TOccupancyHazardsPage>())
{
    ui->setupUi(this);
    TdmOccupancy& dm = *dmOccupancy;
    ui->dbgHazards->setDataSource(&dm.dsHazards,
                                  {QStringLiteral("HAZARD"), QStringLiteral("LOCATION")});
    ui->dbgChemCats->setDataSource(
        &dm.dsOccChemCat, {QStringLiteral("CategoryLookup"), QStringLiteral("CalcQuantity"),
                           QStringLiteral("LOCATION"), QStringLiteral("INSPECTIONDATE")});
    ui->dbgHazMat->setDataSource(&dm.dsHazMat,
                                 {QStringLiteral("CHEMICALLOOKUP"), QStringLiteral("QTYSTORED"),
                                  QStringLiteral("LOCATION")});
    // The grids only show rows; changes go through the dialogs, where the failure texts and the
    // check on a hazard's description apply.
    for (DBGrid* grid : {ui->dbgHazards, ui->dbgChemCats, ui->dbgHazMat})
        grid->setReadOnly(true);
    // These are fields of the occupancy record, not of a detail list. No handler of this page
    // writes them.
    DataSource* master = &dm.dsViewOccupancy;
    Binder::bind(ui->dbeDotNo, master, QStringLiteral("DOTNO"));
    Binder::bind(ui->dbeFlammability, master, QStringLiteral("FLAMMABILITY"));
    Binder::bind(ui->dbeHealth, master, QStringLiteral("HEALTH"));
    Binder::bind(ui->dbeReactivity, master, QStringLiteral("REACTIVITY"));
    Binder::bind(ui->dbmInstructions, master, QStringLiteral("INSTRUCTIONS"));

    const struct {
        QPushButton* button;
        void (TOccupancyHazardsPage::*handler)();
    } buttons[] = {
        {ui->sbInsHazard, &TOccupancyHazardsPage::sbInsHazardClick},
        {ui->sbDelHazard, &TOccupancyHazardsPage::sbDelHazardClick},
        {ui->sbViewHazard, &TOccupancyHazardsPage::sbViewHazardClick},
        {ui->sbInsertChemCat, &TOccupancyHazardsPage::sbInsertChemCatClick},
        {ui->sbDeleteChemCat, &TOccupancyHazardsPage::sbDeleteChemCatClick},
        {ui->sbViewChemCat, &TOccupancyHazardsPage::sbViewChemCatClick},
        {ui->sbtInsertChemical, &TOccupancyHazardsPage::sbtInsertChemicalClick},
        {ui->sbtDeleteChemical, &TOccupancyHazardsPage::sbtDeleteChemicalClick},
    };
    // The table is local to the constructor, so the member pointer is copied into the lambda,
    // which is still called long after the table is gone.
    for (const auto& entry : buttons)
        connect(entry.button, &QPushButton::clicked, this, [this, handler = entry.handler]() {
            RunUserAction([&]() { (this->*handler)(); });
        });
    connect(ui->dbgHazards, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { sbViewHazardClick(); }); });
    connect(ui->dbgChemCats, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { sbViewChemCatClick(); }); });
    // Chemicals have no view button in the table above, so a double click is how this page opens a
    // stored one.
    connect(ui->dbgHazMat, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { EditHazMat(); }); });
}

// Defined here, where the Ui class is complete; the unique_ptr in the header sees only its forward
// declaration and could not delete it.
TOccupancyHazardsPage::~TOccupancyHazardsPage() = default;

// Shared by inserting and viewing, so a new hazard and a changed one meet the same condition. The
// other two lists pass no such condition.
void TOccupancyHazardsPage::editHazard(OccupancyDetailRows::Start start)
{
    TfmEditHazard dialog(this);
    Query& rows = dmOccupancy->tqHazards;
    // A hazard is kept only with its description.
    OccupancyDetailRows::Edit(dialog, dialog.WriteRow, rows, start, hazardFailure,
                              [&rows]() { return !trimmedText(rows, "HAZARD").isEmpty(); });
}

void TOccupancyHazardsPage::sbInsHazardClick()
{
    editHazard(OccupancyDetailRows::Start::Insert);
}

void TOccupancyHazardsPage::sbViewHazardClick()
{
    editHazard(OccupancyDetailRows::Start::Edit);
}

// Takes the failure text and no question, unlike the chemical categories, whose deletion passes a
// question to be asked.
void TOccupancyHazardsPage::sbDelHazardClick()
{
    OccupancyDetailRows::DeleteAtOnce(dmOccupancy->tqHazards, hazardFailure);
}

void TOccupancyHazardsPage::editChemCat(OccupancyDetailRows::Start start)
{
    TfmEditOccChemCat dialog(this);
    // Set before Edit runs, so the dialog works with the code editor this page holds at that
    // moment. Assigning EditCodes on the page later reaches the next dialog, as a new one is built
    // for each call.
    dialog.EditCodes = EditCodes;
    OccupancyDetailRows::Edit(dialog, dialog.WriteRow, dmOccupancy->tqOccChemCat, start,
                              chemCatFailure);
}

void TOccupancyHazardsPage::sbInsertChemCatClick()
{
    editChemCat(OccupancyDetailRows::Start::Insert);
}

void TOccupancyHazardsPage::sbViewChemCatClick()
{
    editChemCat(OccupancyDetailRows::Start::Edit);
}

void TOccupancyHazardsPage::sbDeleteChemCatClick()
{
    OccupancyDetailRows::DeleteAsked(
        dmOccupancy->tqOccChemCat,
        QStringLiteral("Are you sure you wish to permanently delete this Chemical Category?"));
}

void TOccupancyHazardsPage::sbtInsertChemicalClick()
{
    // The same dialog, query and failure text as in EditHazMat(); only the start differs, so a
    // change to one usually belongs in the other as well.
    TfmEditHazMat dialog(this);
    OccupancyDetailRows::Edit(dialog, dialog.WriteRow, dmOccupancy->tqHazMat,
                              OccupancyDetailRows::Start::Insert, hazMatFailure);
}

void TOccupancyHazardsPage::EditHazMat()
{
    TfmEditHazMat dialog(this);
    OccupancyDetailRows::Edit(dialog, dialog.WriteRow, dmOccupancy->tqHazMat,
                              OccupancyDetailRows::Start::Edit, hazMatFailure);
}

void TOccupancyHazardsPage::sbtDeleteChemicalClick()
{
    OccupancyDetailRows::DeleteAtOnce(dmOccupancy->tqHazMat, hazMatFailure);
}

} // namespace fire
