/*
 * Lets the user pick the coded lists of an occupancy, edit its equipment and fill in the exits,
 * detection and sprinkler fields of its record. The four pick buttons each describe their list in
 * a PickList and pass it to EditMultiCodes, which loads the shared SelectMultiCodes dialog and
 * leaves the picking and storing to PickerStore. Equipment takes another path, with one dialog per
 * row through OccupancyDetailRows. The small code buttons call EditCodes on the code lists
 * themselves. Both dmOccupancy and dmOccupancyCodes must exist before the page is built.
 */
#include "prevention/preplan/TOccupancyHydrantsPage.h"

#include "incidents/modules/PickerStore.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TfmEditOccEquip.h"
#include "ui_TOccupancyHydrantsPage.h"

namespace fire {

namespace {

const QString equipmentFailure = QStringLiteral("The equipment item could not be saved.");
const QString listFailure = QStringLiteral("The picked list could not be saved.");

} // namespace

// What one pick needs: codes is the list offered, detail the occupancy's rows that receive the
// choice, and codeField the field that carries the code. The texts are plain pointers and the
// queries are not owned, so string literals and the queries of the data modules suit it.
struct TOccupancyHydrantsPage::PickList {
    const char* codeField;
    const char* caption;
    const char* sourceCaption;
    const char* destinationCaption;
    Query* codes;
    Query* detail;
};

TOccupancyHydrantsPage::TOccupancyHydrantsPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TOccupancyHydrantsPage>())
{
    ui->setupUi(this);
    TdmOccupancy& dm = *dmOccupancy;
    TdmOccupancyCodes& codes = *dmOccupancyCodes;
    // The flow of a hydrant location is typed in its grid; the lists themselves are picked.
    ui->dbgHydrants->setDataSource(&dm.dsHydrants,
                                   {QStringLiteral("CODEDESC"), QStringLiteral("FLOW")});
    ui->dbgEntryPoints->setDataSource(&dm.dsEntryPoints, {QStringLiteral("CODEDESC")});
    ui->dbgFireWalls->setDataSource(&dm.dsFireWalls, {QStringLiteral("CODEDESC")});
    ui->dbgVentilation->setDataSource(&dm.dsVentilation, {QStringLiteral("CODEDESC")});
    ui->dbgEquipment->setDataSource(
        &dm.dsOccEquip, {QStringLiteral("EquipTypeLookup"), QStringLiteral("LOCATION"),
                         QStringLiteral("INSPECTIONDATE"), QStringLiteral("InspectFreqLookup")});
    // The hydrant grid is missing from this loop because its flow must stay editable.
    for (DBGrid* grid :
         {ui->dbgEntryPoints, ui->dbgFireWalls, ui->dbgVentilation, ui->dbgEquipment})
        grid->setReadOnly(true);

    DataSource* master = &dm.dsViewOccupancy;
    Binder::bind(ui->dbeExits, master, QStringLiteral("EXITS"));
    Binder::bind(ui->dbeDetType, master, QStringLiteral("DET_TYPE"));
    Binder::bind(ui->dbeSprkType, master, QStringLiteral("SPRK_TYPE"));
    // DET_TYPE and SPRK_TYPE are each bound twice: once to a plain edit holding the code, and once
    // to a lookup that pairs CODE with DESCRIPTION from the code list. Both controls of a pair
    // work on the same field of the same record.
    Binder::bind(
        ui->dblcDetType, master, QStringLiteral("DET_TYPE"),
        LookupList{&codes.tafcdetecttype, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    Binder::bind(
        ui->dblcSprkType, master, QStringLiteral("SPRK_TYPE"),
        LookupList{&codes.tafcaestype, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});

    const struct {
        QToolButton* button;
        const char* title;
        Query* list;
    } codeButtons[] = {
        {ui->sbtDetector, "DETECTOR L2", &codes.tafcdetecttype},
        {ui->sbtAES, "AUTOMATIC EXTINGUISHMENT SYSTEM M2", &codes.tafcaestype},
        {ui->sbtEntryPoints, "OCCUPANCY ENTRY POINTS", &codes.tafcEntryPoints},
        {ui->sbtHydrants, "OCCUPANCY LOCATION", &codes.tafcLocation},
        {ui->sbtVentilationPoints, "OCCUPANCY VENTILATION POINTS", &codes.tafcVentilation},
        {ui->sbtFireWalls, "OCCUPANCY FIRE WALL LOCATION", &codes.tafcFireWallLocation},
    };
    // Title and list are copied into the lambda because the table ends with the constructor. The
    // title still points at a string literal, which lives as long as the program, and the list at
    // a query of dmOccupancyCodes, which has to outlive the page's clicks.
    for (const auto& entry : codeButtons)
        connect(entry.button, &QToolButton::clicked, this,
                [this, title = QLatin1String(entry.title), list = entry.list]() {
                    RunUserAction([&]() {
                        // Tested at the click, not when connecting, so EditCodes can be assigned
                        // after the page is built. While it is unset, the button does nothing.
                        if (EditCodes)
                            EditCodes(title, *list);
                    });
                });

    const struct {
        QPushButton* button;
        void (TOccupancyHydrantsPage::*handler)();
    } buttons[] = {
        {ui->sbtEP, &TOccupancyHydrantsPage::sbtEPClick},
        {ui->sbtHL, &TOccupancyHydrantsPage::sbtHLClick},
        {ui->sbtVL, &TOccupancyHydrantsPage::sbtVLClick},
        {ui->sbtFW, &TOccupancyHydrantsPage::sbtFWClick},
        {ui->sbInsertEquipment, &TOccupancyHydrantsPage::sbInsertEquipmentClick},
        {ui->sbDeleteEquipment, &TOccupancyHydrantsPage::sbDeleteEquipmentClick},
        {ui->sbViewEquipment, &TOccupancyHydrantsPage::sbViewEquipmentClick},
    };
    // As with the code buttons, the handler is copied, since the table does not outlive the
    // constructor.
    for (const auto& entry : buttons)
        connect(entry.button, &QPushButton::clicked, this, [this, handler = entry.handler]() {
            RunUserAction([&]() { (this->*handler)(); });
        });
    connect(ui->dbgEquipment, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { sbViewEquipmentClick(); }); });
}

// The Ui class is complete only in this source, and the unique_ptr needs that to delete it.
TOccupancyHydrantsPage::~TOccupancyHydrantsPage() = default;

// One SelectMultiCodes serves all four lists and keeps its values between calls. Each property is
// therefore set again before a pick; one left out would still hold the text or query of the list
// picked before.
void TOccupancyHydrantsPage::EditMultiCodes(const PickList& list)
{
    SelectMultiCodes.FieldName = QLatin1String(list.codeField);
    SelectMultiCodes.Caption = QLatin1String(list.caption);
    SelectMultiCodes.SrcCaption = QLatin1String(list.sourceCaption);
    SelectMultiCodes.DstCaption = QLatin1String(list.destinationCaption);
    SelectMultiCodes.Sourcetq = list.codes;
    SelectMultiCodes.Desttq = list.detail;
    SelectMultiCodes.ItemLimit = 999;
    // The detail rows must be open before the pick. A query already open is left alone, so it is
    // not read again here.
    if (!list.detail->isOpen())
        list.detail->open();
    // The codes come back as picked: two codes sharing a description stay two codes.
    PickerStore::PickKeeping(SelectMultiCodes,
                             {nullptr, list.detail, QLatin1String(list.codeField), listFailure});
}

// For example, a pick here offers the codes of tafcEntryPoints, and the chosen ones go to the
// ENTRYPOINT field of tqEntryPoints.
void TOccupancyHydrantsPage::sbtEPClick()
{
    EditMultiCodes({"ENTRYPOINT", "Selected Entry Points",
                    "Entry Points:", "Selected Entry Points:", &dmOccupancyCodes->tafcEntryPoints,
                    &dmOccupancy->tqEntryPoints});
}

// Hydrants and fire walls both keep their code in a field named LOCATION, but in different detail
// queries and from different code lists. The queries keep the two apart, not the field name.
void TOccupancyHydrantsPage::sbtHLClick()
{
    EditMultiCodes({"LOCATION", "Hydrant Location Dialog",
                    "Possible Locations:", "Selected Locations:", &dmOccupancyCodes->tafcLocation,
                    &dmOccupancy->tqHydrants});
}

void TOccupancyHydrantsPage::sbtVLClick()
{
    EditMultiCodes({"VENTILATIONPOINT", "Ventilation Point Dialog", "Ventilation Points:",
                    "Selected Ventilation Points:", &dmOccupancyCodes->tafcVentilation,
                    &dmOccupancy->tqVentilation});
}

void TOccupancyHydrantsPage::sbtFWClick()
{
    EditMultiCodes({"LOCATION", "Fire Walls Location Dialogg", "Locations:", "Selected Locations:",
                    &dmOccupancyCodes->tafcFireWallLocation, &dmOccupancy->tqFireWalls});
}

// Insert and view differ only by start. The dialog gets the page's EditCodes before it runs and
// lasts for this one call.
void TOccupancyHydrantsPage::editEquipment(OccupancyDetailRows::Start start)
{
    TfmEditOccEquip dialog(this);
    dialog.EditCodes = EditCodes;
    OccupancyDetailRows::Edit(dialog, dialog.WriteRow, dmOccupancy->tqOccEquip, start,
                              equipmentFailure);
}

void TOccupancyHydrantsPage::sbInsertEquipmentClick()
{
    editEquipment(OccupancyDetailRows::Start::Insert);
}

void TOccupancyHydrantsPage::sbViewEquipmentClick()
{
    editEquipment(OccupancyDetailRows::Start::Edit);
}

// Asks with its own text, so it passes no failure message as the edit path does.
void TOccupancyHydrantsPage::sbDeleteEquipmentClick()
{
    OccupancyDetailRows::DeleteAsked(
        dmOccupancy->tqOccEquip,
        QStringLiteral("Are you sure you wish to permanently delete this Equipment item?"));
}

} // namespace fire
