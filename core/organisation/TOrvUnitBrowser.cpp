/*
 * Passes the caller's settings to the unit window, runs it and copies back the pick; a missing
 * database name raises before any window is made.
 */
#include "core/organisation/TOrvUnitBrowser.h"

#include "core/organisation/TfmUnitBrowser.h"

#include <stdexcept>

namespace fire {

bool TOrvUnitBrowser::Execute(QWidget* parent)
{
    if (DatabaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmUnitBrowser window(parent);
    window.SetFDID(FDID);
    window.SetDatabaseName(DatabaseName);
    window.SetReadOnly(ReadOnly);
    if (window.exec() != QDialog::Accepted) {
        VehicleID.clear();
        UnitTypeID.clear();
        return false;
    }
    // OK without a pick still answers true and leaves both ids as they were before the call.
    if (window.HasPick()) {
        VehicleID = window.PickedVehicleID();
        UnitTypeID = window.PickedUnitTypeID();
    }
    return true;
}

} // namespace fire
