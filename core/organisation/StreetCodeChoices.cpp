/*
 * Ties two combo boxes to the STREETPREFIX and STREETTYPE fields of the caller's data source, with
 * CODE and DESCRIPTION choices from the department module's queries, which are passed by pointer.
 */
#include "core/organisation/StreetCodeChoices.h"

#include "core/organisation/TdmDepartments.h"
#include "platform/ui/Binder.h"

namespace fire {

void StreetCodeChoices::bind(QComboBox* prefix, QComboBox* type, DataSource* source,
                             TdmDepartments& dm)
{
    const auto list = [](Query& codes) {
        return LookupList{&codes, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"), 0};
    };
    Binder::bind(prefix, source, QStringLiteral("STREETPREFIX"), list(dm.tqStreetPrefix));
    Binder::bind(type, source, QStringLiteral("STREETTYPE"), list(dm.tqStreetType));
}

} // namespace fire
