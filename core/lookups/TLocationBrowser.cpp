/*
 * Runs the search window modally on the caller's criteria and copies its results back after OK.
 */
#include "core/lookups/TLocationBrowser.h"

#include "core/lookups/TfmHydrantLocation.h"

#include <stdexcept>

namespace fire {

bool TLocationBrowser::Execute(QWidget* owner)
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmHydrantLocation window(owner);
    // Filled by position, so the order must follow the members of LocationCriteria; two swapped
    // texts would still compile.
    window.Criteria = {ZipCode, StreetNumber, Streetname, LegalDescription};
    if (window.exec() != QDialog::Accepted)
        return false;
    ZipCode = window.Criteria.ZipCode;
    StreetNumber = window.Criteria.StreetNumber;
    Streetname = window.Criteria.Streetname;
    LegalDescription = window.Criteria.LegalDescription;
    LocationID = window.LocationID;
    return true;
}

} // namespace fire
