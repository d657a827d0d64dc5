#include "incidents/modules/IncidentModuleRows.h"

#include "incidents/data/ModuleTables.h"

namespace fire {

namespace {

QVariantMap exposure(int incidentId)
{
    return {{QStringLiteral("ID"), incidentId}};
}

} // namespace

IncidentModuleRows::IncidentModuleRows(const QString& table)
{
    // The table's name comes from the module description, never from input.
    const ModuleTable& described = ModuleTables::Get(table);
    rows_.rows(QLatin1String(described.table), described.keyColumns(), QStringLiteral("ID = :ID"))
        .withCascades();
}

bool IncidentModuleRows::Read(int incidentId)
{
    rows_.read(exposure(incidentId));
    return rows_.rowCount(0) > 0;
}

bool IncidentModuleRows::Delete(int incidentId)
{
    rows_.readUnlessReadWith(exposure(incidentId));
    const bool held = rows_.rowCount(0) > 0;
    rows_.removeAll();
    return held;
}

} // namespace fire
