#include "incidents/modules/IncidentModuleRows.h"

#include "incidents/data/ModuleTables.h"
#include "platform/data/RecordKind.h"

namespace fire {

namespace {

QVariantMap exposure(int incidentId)
{
    return {{QStringLiteral("ID"), incidentId}};
}

const RecordKind hazmatModule("hazmat module of an exposure with its lists", {QStringLiteral("ID")},
                              [](RecordAsRead& rows) {
                                  IncidentModuleRows::Describe(rows,
                                                               QStringLiteral("HAZMATINCIDENT"));
                              });

} // namespace

void IncidentModuleRows::Describe(RecordAsRead& rows, const QString& table)
{
    // The table's name comes from the module description, never from input.
    const ModuleTable& described = ModuleTables::Get(table);
    rows.rows(QLatin1String(described.table), described.keyColumns(), QStringLiteral("ID = :ID"))
        .withCascades();
}

IncidentModuleRows::IncidentModuleRows(const QString& table)
{
    Describe(rows_, table);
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
