/*
 * Runs the permit window for one occupancy and settles its result. Execute positions the shared
 * permits query, starts or edits a row by ActionCode, opens that permit's lines and shows the
 * window; Conclude then writes or drops the change.
 */
#include "prevention/permits/TPermitForm.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "platform/data/DataSetHelpers.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/permits/TfmEditPermit.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fire {

bool TPermitForm::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    // Must be read before the modules are made, since afterwards dmOccupancy no longer tells who
    // made it.
    const bool ownModules = !dmOccupancy;
    OccupancyModules modules(QCoreApplication::instance());
    // Declared after modules and so destroyed before it: the reset also runs when an error passes,
    // while modules made here still exist.
    struct Reset {
        TPermitForm& form;
        ~Reset()
        {
            form.PermitId = 0;
            if (dmOccupancy)
                dmOccupancy->PermitIdToLocate = 0;
        }
    } reset{*this};

    TfmEditPermit window(Owner);
    dmOccupancy->OccupancyId = OccupancyId;
    if (!dmOccupancy->tqViewOccupancy.isOpen())
        dmOccupancy->tqViewOccupancy.open();
    dmOccupancy->SaveAll();
    dmOccupancy->PermitIdToLocate = PermitId;
    Query& permits = dmOccupancy->tqPermits;
    permits.close();
    permits.open();
    if (ActionCode == QLatin1String("I"))
        permits.append();
    else if (ActionCode == QLatin1String("V") && onRow(permits))
        permits.edit();
    dmOccupancy->OpenPermitLines(integer(permits, "PERMITID"));
    const bool confirmed = (runWindow ? runWindow(window) : window.exec()) == QDialog::Accepted;
    // Modules made here go on return, so the permit is settled now; otherwise the caller must call
    // Conclude.
    if (ownModules)
        Conclude(confirmed);
    return confirmed;
}

void TPermitForm::Conclude(bool confirmed)
{
    Query& permits = dmOccupancy->tqPermits;
    if (confirmed && CheckAccess(CurrentUserID(), 4, 10)) {
        // Posted first, so that the row being edited counts among the pending updates.
        if (permits.isEditing())
            permits.post();
        if (permits.updatesPending())
            dmOccupancy->SaveAll();
    } else {
        dropPendingChanges(permits);
        if (confirmed)
            ShowAccessDenied();
    }
    permits.close();
    permits.open();
}

} // namespace fire
