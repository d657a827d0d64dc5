/*
 * Runs the roster window modally on a module held for the call; department, day and company are
 * copied back only after OK, so cancelling leaves the caller's values alone.
 */
#include "personnel/roster/TRosterBrowser.h"

#include "personnel/roster/ProgramInstance.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TfmRoster.h"

namespace fire {

bool TRosterBrowser::Execute(QWidget* parent)
{
    ProgramInstance<TdmRoster> roster(dmRoster);
    TfmRoster window(roster.get(), parent);
    window.FDID = FDID;
    window.Rosterdate = Rosterdate;
    window.Companyid = Companyid;
    if (window.exec() != QDialog::Accepted)
        return false;
    FDID = window.FDID;
    Rosterdate = window.Rosterdate;
    Companyid = window.Companyid;
    return true;
}

} // namespace fire
