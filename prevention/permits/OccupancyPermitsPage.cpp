/*
 * Ties the buttons of the permit panel to the occupancy data module, whose permit query the panel
 * shows. Insert, Delete and View each save the occupancy first and stop when that save fails.
 * Insert and View then fill PermitForm and run it through EditPermit, while Delete works on the
 * data module directly.
 */
#include "prevention/permits/OccupancyPermitsPage.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/permits/TPermitPanel.h"

#include <QWidget>

namespace fire {

namespace {

constexpr int permitsPageHelp = 114;

} // namespace

OccupancyPermitsPage::OccupancyPermitsPage(QWidget* page, std::function<bool()> checkRequired)
    : QObject(page), panel_(new TPermitPanel(page)), checkRequired_(std::move(checkRequired))
{
    page->setProperty("helpContext", permitsPageHelp);
    PermitForm.DataBaseName = fireDatabase;
    PermitForm.Owner = page->window();
    panel_->setDataSource(&dmOccupancy->dsPermits);
    panel_->OnInsert = [this]() { Insert(); };
    panel_->OnDelete = [this]() { Delete(); };
    panel_->OnView = [this]() { View(); };
    // The list follows the occupancy as the window opens it.
    const auto follow = []() {
        // An open list is left alone, so further moves of the occupancy do not read it again here.
        if (onRow(dmOccupancy->tqViewOccupancy) && !dmOccupancy->tqPermits.isOpen())
            RunUserAction([]() { dmOccupancy->tqPermits.open(); });
    };
    connect(&dmOccupancy->dsViewOccupancy, &DataSource::masterMoved, this, follow);
    // The occupancy may already be on a row, and then no move would come to open the list.
    follow();
}

void OccupancyPermitsPage::Insert()
{
    // The required fields are checked first, so an incomplete occupancy is never sent to the save.
    if (!checkRequired_() || !dmOccupancy->SaveAll())
        return;
    PermitForm.OccupancyId = integer(dmOccupancy->tqViewOccupancy, "OCCUP_ID");
    PermitForm.PermitId = 0;
    PermitForm.ActionCode = QStringLiteral("I");
    EditPermit();
}

void OccupancyPermitsPage::Delete()
{
    if (!CheckAccess(CurrentUserID(), 4, 10)) {
        ShowAccessDenied();
        return;
    }
    if (!dmOccupancy->SaveAll())
        return;
    // Read before the question: the delete goes over what the user was asked about.
    dmOccupancy->ReadPermitForDelete();
    if (Messages::confirm(QStringLiteral(
            "Are you sure you wish to permanently delete this Permit?")) != QMessageBox::Yes)
        return;
    dmOccupancy->OccupancyId = integer(dmOccupancy->tqViewOccupancy, "OCCUP_ID");
    dmOccupancy->DeletePermit();
}

void OccupancyPermitsPage::View()
{
    if (!dmOccupancy->SaveAll())
        return;
    Query& permits = dmOccupancy->tqPermits;
    PermitForm.OccupancyId = integer(dmOccupancy->tqViewOccupancy, "OCCUP_ID");
    // Without a current permit the id is 0 and the code becomes "I", so View on an empty list
    // starts a new permit.
    PermitForm.PermitId = onRow(permits) ? integer(permits, "PERMITID") : 0;
    PermitForm.ActionCode = PermitForm.PermitId != 0 ? QStringLiteral("V") : QStringLiteral("I");
    EditPermit();
}

void OccupancyPermitsPage::EditPermit()
{
    // Execute concludes by itself only when it made the data modules; here they exist already, so
    // the result is concluded by this call.
    TPermitForm::Conclude(PermitForm.Execute());
}

} // namespace fire
