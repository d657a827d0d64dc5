/*
 * Routes a person's type code to the row set holding that type's extra records; both public calls
 * go through ofType, so the mapping is kept in one place.
 */
#include "incidents/window/people/PersonTypeRows.h"

namespace fire {

PersonModuleRows* PersonTypeRows::ofType(const QString& personType)
{
    // Surrounding blanks are ignored, case is not: "C " matches, "c" does not.
    if (personType.trimmed() == QLatin1String("C"))
        return &casualties_;
    if (personType.trimmed() == QLatin1String("V"))
        return &rescues_;
    return nullptr;
}

void PersonTypeRows::Read(const QString& personType, int incidentId)
{
    if (PersonModuleRows* rows = ofType(personType))
        rows->Read(incidentId);
}

void PersonTypeRows::DeleteFor(const QString& personType, int incidentId, int nameId)
{
    if (PersonModuleRows* rows = ofType(personType))
        rows->Delete(incidentId, nameId);
}

} // namespace fire
