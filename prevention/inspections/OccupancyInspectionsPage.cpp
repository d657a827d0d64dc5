/*
 * Connects the inspection panel's buttons to the shared occupancy data module and to the
 * inspection window. Insert and View first save what is pending, then set up InspectionForm and
 * hand over to EditInspection, which runs the window, keeps or drops the changes and reloads the
 * list. Delete works on the data module directly, after a question to the user.
 */
#include "prevention/inspections/OccupancyInspectionsPage.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/inspections/TInspectionPanel.h"
#include "prevention/occupancy/TdmOccupancy.h"

#include <QWidget>

namespace fire {

namespace {

bool mayChangeInspections()
{
    if (CheckAccess(CurrentUserID(), 4, 9))
        return true;
    ShowAccessDenied();
    return false;
}

} // namespace

// The panel and this object are both children of the page, so Qt frees them with it and panel_
// needs no delete.
OccupancyInspectionsPage::OccupancyInspectionsPage(QWidget* page,
                                                   std::function<bool()> checkRequired)
    : QObject(page), panel_(new TInspectionPanel(page)), checkRequired_(std::move(checkRequired))
{
    page->setProperty("helpContext", 69);
    InspectionForm.DataBaseName = fireDatabase;
    InspectionForm.Owner = page->window();
    panel_->setDataSource(&dmOccupancy->dsInspections);
    panel_->OnInsert = [this](TInspectionPanel&) { Insert(); };
    panel_->OnDelete = [this](TInspectionPanel&) { Delete(); };
    panel_->OnView = [this](TInspectionPanel&) { View(); };
    // The list follows the occupancy as the window opens it.
    const auto follow = []() {
        // The list is opened only once there is an occupancy row, and one that is already open is
        // left alone.
        if (onRow(dmOccupancy->tqViewOccupancy) && !dmOccupancy->tqInspections.isOpen())
            RunUserAction([]() { dmOccupancy->tqInspections.open(); });
    };
    connect(&dmOccupancy->dsViewOccupancy, &DataSource::masterMoved, this, follow);
    // The occupancy may already stand on a row before the connection exists, so the first check is
    // made by hand.
    follow();
}

void OccupancyInspectionsPage::Insert()
{
    if (!mayChangeInspections() || !checkRequired_())
        return;
    Query& master = dmOccupancy->tqViewOccupancy;
    // An edit still open is posted first, so that SaveAll finds it among the changes. If the save
    // fails, no inspection is started.
    if (master.isEditing())
        master.post();
    if (!dmOccupancy->SaveAll())
        return;
    // Taken while the query is still open, because the close that follows gives up its row.
    InspectionForm.OccupancyId = integer(master, "OCCUP_ID");
    master.close();
    master.open();
    master.edit();
    InspectionForm.ActionCode = QStringLiteral("I");
    EditInspection();
}

void OccupancyInspectionsPage::Delete()
{
    if (!mayChangeInspections())
        return;
    // Read before the question: the delete goes over what the user was asked about.
    dmOccupancy->ReadInspectionForDelete();
    if (Messages::confirm(QStringLiteral(
            "Are you sure you wish to permanently delete this Inspection?")) != QMessageBox::Yes)
        return;
    // Other pending changes are stored before the delete; if that fails, the inspection stays.
    if (!dmOccupancy->SaveAll())
        return;
    dmOccupancy->OccupancyId = integer(dmOccupancy->tqViewOccupancy, "OCCUP_ID");
    dmOccupancy->DeleteInspection();
}

void OccupancyInspectionsPage::View()
{
    if (!dmOccupancy->SaveAll())
        return;
    Query& inspections = dmOccupancy->tqInspections;
    InspectionForm.OccupancyId = integer(dmOccupancy->tqViewOccupancy, "OCCUP_ID");
    InspectionForm.InspectionNo = onRow(inspections) ? integer(inspections, "INSPECTIONNO") : 0;
    // With no inspection under the cursor the number is 0, and viewing turns into starting a new
    // inspection.
    InspectionForm.ActionCode =
        InspectionForm.InspectionNo != 0 ? QStringLiteral("V") : QStringLiteral("I");
    EditInspection();
}

void OccupancyInspectionsPage::EditInspection()
{
    Query& inspections = dmOccupancy->tqInspections;
    if (InspectionForm.Execute()) {
        if (CheckAccess(CurrentUserID(), 4, 9)) {
            if (inspections.isEditing())
                inspections.post();
            if (inspections.updatesPending())
                dmOccupancy->SaveAll();
        } else {
            // View opens the window without asking for the right to change inspections, so the
            // right is tested after OK. Without it, both the row being edited and the cached
            // changes are discarded.
            if (inspections.isEditing())
                inspections.cancel();
            inspections.cancelUpdates();
            ShowAccessDenied();
        }
    } else {
        if (inspections.isEditing())
            inspections.cancel();
        if (inspections.isOpen())
            inspections.cancelUpdates();
    }
    // Reopened whatever the outcome, so that the list shows the stored rows.
    inspections.close();
    inspections.open();
}

} // namespace fire
