/*
 * Keeps a copy of a list's records as last read and deletes from that copy, with the deletion and
 * the dropped verification committed together.
 */
#include "incidents/modules/ListedRecords.h"

#include "incidents/audit/IncidentVerified.h"
#include "platform/data/Database.h"
#include "platform/data/RecordKind.h"

namespace fire {

ListedRecords::ListedRecords(const RecordKind& kind)
{
    kind.describe(rows_);
}

void ListedRecords::ReadBeforeOpen(Query& list, const QStringList& paramNames)
{
    rows_.readBeforeOpen(list, paramNames);
}

void ListedRecords::Read(const QVariantMap& params)
{
    rows_.read(params);
}

bool ListedRecords::Delete(const QVariantMap& readWith, int incidentId, const QString& condition,
                           const QVariantMap& params)
{
    rows_.readUnlessReadWith(readWith);
    Transaction transaction(Database::byName(fireDatabase));
    // The first table's row count shows whether the condition matched: 3 before and 2 after is a
    // deletion, 3 and 3 leaves the verification alone.
    const int before = rows_.rowCount(0);
    rows_.removeWhere(0, condition, params);
    const bool removed = rows_.rowCount(0) < before;
    if (removed)
        IncidentVerified::Drop(incidentId, fireDatabase);
    transaction.commit();
    return removed;
}

} // namespace fire
