/*
 * Builds the four pre-plan pages, places each in the layout the window hands over, and links the
 * diagram button to the occupancy's stored drawing id. Load uses dmOccupancy and
 * dmOccupancyContacts, so both must exist before it runs. A click passes the linked id to
 * FireDiagram, runs it, and writes the id it ends with back to tqDiagrams.
 */
#include "prevention/preplan/TOccupancyPrePlanPages.h"

#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/preplan/TdmOccupancyContacts.h"
#include "prevention/preplan/TOccupancyHazardsPage.h"
#include "prevention/preplan/TOccupancyHydrantsPage.h"
#include "prevention/preplan/TOccupancyOwnerPage.h"
#include "prevention/preplan/TOccupancyPhotosPage.h"

#include <QLayout>
#include <QPushButton>

namespace fire {

TOccupancyPrePlanPages::TOccupancyPrePlanPages(QWidget* window, const Layouts& layouts,
                                               QPushButton* diagram,
                                               const OccupancyCodeEditor& editCodes)
    : QObject(window), hazards_(new TOccupancyHazardsPage(window)),
      hydrants_(new TOccupancyHydrantsPage(window)), owner_(new TOccupancyOwnerPage(window)),
      photos_(new TOccupancyPhotosPage(window))
{
    layouts.hazards->addWidget(hazards_);
    layouts.hydrants->addWidget(hydrants_);
    layouts.owner->addWidget(owner_);
    layouts.photos->addWidget(photos_);
    hazards_->EditCodes = editCodes;
    hydrants_->EditCodes = editCodes;
    FireDiagram.DataBaseName = fireDatabase;
    FireDiagram.Owner = window;
    diagram->setEnabled(true);
    connect(diagram, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { bbDiagramsClick(); }); });
}

void TOccupancyPrePlanPages::Load()
{
    dmOccupancy->OpenPrePlan();
    Query& contacts = dmOccupancyContacts->tqViewOccupancyContacts;
    // The contacts query may already be open; opening is skipped then, so Load can be called
    // again.
    if (!contacts.isOpen())
        contacts.open();
    photos_->Load();
}

void TOccupancyPrePlanPages::bbDiagramsClick()
{
    Query& links = dmOccupancy->tqDiagrams;
    if (!links.isOpen())
        links.open();
    // Without a link the launcher keeps the id it last had.
    if (onRow(links))
        FireDiagram.DiagramId = integer(links, "DIAGRAM_ID");
    // An id of 0 means there is no drawing to link, so the table stays untouched.
    if (!FireDiagram.Execute() || FireDiagram.DiagramId == 0)
        return;
    // One link row is reused: with 12 linked, a result of 12 writes nothing and 40 edits the row;
    // without a row one is appended.
    if (onRow(links)) {
        if (integer(links, "DIAGRAM_ID") == FireDiagram.DiagramId)
            return;
        links.edit();
    } else {
        links.append();
    }
    field(links, "DIAGRAM_ID").setValue(FireDiagram.DiagramId);
    IncidentSave::WriteGroups(
        {{{&links}, QStringLiteral("The link to the drawing could not be saved.")}});
    // Reopening makes the query read the link again from the database.
    links.close();
    links.open();
}

} // namespace fire
