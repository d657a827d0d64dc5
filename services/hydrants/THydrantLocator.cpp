/*
 * Runs the search dialog modally and copies its choice into the two result fields, resetting both
 * when it is dismissed.
 */
#include "services/hydrants/THydrantLocator.h"

#include "services/hydrants/TfmHydrantsSearch.h"

namespace fire {

bool THydrantLocator::Execute(QWidget* owner)
{
    TfmHydrantsSearch dialog(owner);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    HydrantID = chosen ? dialog.ChosenHydrantID() : 0;
    HydrantNo = chosen ? dialog.ChosenHydrantNo() : QString();
    return true;
}

} // namespace fire
