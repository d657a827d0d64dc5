/*
 * Shows the pop-up for the caller's department and takes over its choice when accepted.
 */
#include "core/organisation/TCompanySearch.h"

#include "core/organisation/TfmSearchCompany.h"

namespace fire {

bool TCompanySearch::Execute(QWidget* parent)
{
    TfmSearchCompany popup(parent);
    popup.SetFDID(FDID);
    // Left 200 with Top 0 moves it to x 200 at its present y.
    if (Left != 0 || Top != 0)
        popup.move(Left != 0 ? Left : popup.x(), Top != 0 ? Top : popup.y());
    Found = false;
    if (popup.exec() != QDialog::Accepted)
        return false;
    FDID = popup.ChosenFDID();
    CompanyID = popup.ChosenCompanyID();
    Found = !CompanyID.isEmpty();
    return true;
}

} // namespace fire
