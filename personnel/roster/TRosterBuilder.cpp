/*
 * Runs the build window modally on two modules; both are declared before the window, so it is
 * destroyed first and does not outlive what it works on.
 */
#include "personnel/roster/TRosterBuilder.h"

#include "personnel/roster/ProgramInstance.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmBuildRoster.h"

namespace fire {

bool TRosterBuilder::Execute(QWidget* parent)
{
    ProgramInstance<TdmRosterBuild> build(dmRosterBuild);
    ProgramInstance<TdmRosterMethod> method(dmRosterMethod);
    TfmBuildRoster window(build.get(), method.get(), parent);
    window.Prepare(FDID, StartDate, EndDate);
    return window.exec() == QDialog::Accepted;
}

} // namespace fire
