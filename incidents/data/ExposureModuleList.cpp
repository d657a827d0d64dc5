/*
 * Makes a query an editable numbered list, with ModuleTables giving its sort column, its key
 * columns and the procedure that numbers new rows.
 */
#include "incidents/data/ExposureModuleList.h"
#include "platform/data/Database.h"

#include "incidents/data/ExposureDetail.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

void ExposureModuleList::Define(Query& query, UpdateSql& updates, const char* name,
                                const char* table, const char* columns, DataSource& base,
                                const std::function<QVariant()>& parentId)
{
    const ModuleTable& described = ModuleTables::Get(QLatin1String(table));
    ExposureDetail::Define(query, name, table, base, described.number);
    const IncidentTable written{QString::fromLatin1(table), described.keyColumns(),
                                IncidentTable::Names(columns)};
    written.attach(query, updates);
    // The handler runs after this call has returned, so it holds copies of its own; parentId is
    // asked for each new row and gives the module row's ID as it is then.
    query.onNewRecord = [parentId, key = described.number,
                         procedure = described.procedure](DataSet& ds) {
        field(ds, key).setValue(nextKey(fireDatabase, procedure));
        field(ds, "ID").setValue(parentId());
    };
}

} // namespace fire
