/*
 * Runs the district window modally and copies its department, district id and name back only when
 * it is accepted.
 */
#include "core/organisation/TDistrictForm.h"

#include "core/organisation/TfmDistrict.h"

namespace fire {

bool TDistrictForm::Execute(QWidget* parent)
{
    TfmDistrict window(parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    FDID = window.ChosenFDID();
    DistrictID = window.ChosenDistrictID();
    District = window.ChosenDistrict();
    return true;
}

} // namespace fire
