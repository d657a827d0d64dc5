#include "incidents/modules/PersonModuleRows.h"

#include "incidents/modules/IncidentModuleRows.h"

namespace fire {

PersonModuleRows::PersonModuleRows(const QString& table)
    // The table is one of the program's own names, never typed by a user.
    : rows_(IncidentModuleRows::KindOf(table))
{
}

void PersonModuleRows::Read(int incidentId)
{
    rows_.Read({{QStringLiteral("ID"), incidentId}});
}

void PersonModuleRows::Delete(int incidentId, int nameId)
{
    rows_.Delete({{QStringLiteral("ID"), incidentId}}, incidentId,
                 QStringLiteral("NAME_ID = :NAME_ID"), {{QStringLiteral("NAME_ID"), nameId}});
}

} // namespace fire
