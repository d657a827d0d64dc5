#include "incidents/modules/PersonModuleRows.h"

#include "incidents/audit/IncidentVerified.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/modules/IncidentModuleRows.h"
#include "platform/data/Database.h"
#include "platform/data/RecordKind.h"

namespace fire {

PersonModuleRows::PersonModuleRows(const QString& table)
{
    // The table is one of the program's own names, never typed by a user.
    IncidentModuleRows::KindOf(table).describe(rows_);
}

void PersonModuleRows::Read(int incidentId)
{
    rows_.read({{QStringLiteral("ID"), incidentId}});
}

void PersonModuleRows::Delete(int incidentId, int nameId)
{
    rows_.readUnlessReadWith({{QStringLiteral("ID"), incidentId}});
    Transaction transaction(Database::byName(fireDatabase));
    const int before = rows_.rowCount(0);
    rows_.removeWhere(0, QStringLiteral("NAME_ID = :NAME_ID"),
                      {{QStringLiteral("NAME_ID"), nameId}});
    if (rows_.rowCount(0) < before)
        IncidentVerified::Drop(incidentId, fireDatabase);
    transaction.commit();
}

} // namespace fire
