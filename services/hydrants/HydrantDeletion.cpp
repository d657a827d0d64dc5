/*
 * Deletes a hydrant together with its dependent rows in one transaction. One overload reads the
 * rows itself from a hydrant id; the other removes row sets a window has already read, so it is
 * their earlier state that counts.
 */
#include "services/hydrants/HydrantDeletion.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/RecordKind.h"
#include "services/hydranttests/TdmHydrantTest.h"

namespace fire {

namespace {

const RecordKind wholeHydrant("hydrant with its tests and records", {QStringLiteral("HYDRANT_ID")},
                              HydrantDeletion::DescribeHydrant);

} // namespace

void HydrantDeletion::DescribeRows(RecordAsRead& rows, const char* table, const char* key)
{
    rows.rows(QString::fromLatin1(table), {QString::fromLatin1(key)},
              QStringLiteral("HYDRANT_ID = :HYDRANT_ID"));
}

// The one list of tables the delete by id works from. A new table with hydrant rows must be added
// here, or its rows are not removed with the hydrant.
void HydrantDeletion::DescribeHydrant(RecordAsRead& rows)
{
    DescribeRows(rows, "HYDRANTS", "HYDRANT_ID");
    for (const auto& [table, key] : {std::pair{"HYDRANT_OUTLETS", "HYDRANT_OUTLETS_ID"},
                                     {"HYDRANT_OUTAGES", "HYDRANT_OUTAGE_ID"},
                                     {"HYDRANT_MAINTENANCE", "HYDRANT_MAINTENANCE_ID"}})
        DescribeRows(rows, table, key);
    TdmHydrantTest::DescribeTests(rows);
}

void HydrantDeletion::DeleteHydrant(Database& db, int hydrantId)
{
    RecordAsRead rows(db.name());
    DescribeHydrant(rows);
    Transaction transaction(db);
    // Reading inside the transaction keeps the read and the removal together.
    rows.read({{QStringLiteral("HYDRANT_ID"), hydrantId}});
    rows.removeAll();
    transaction.commit();
}

void HydrantDeletion::DeleteHydrant(const Query& hydrant, const std::vector<RecordAsRead*>& shown)
{
    const QVariantMap key{
        {QStringLiteral("HYDRANT_ID"), hydrant.fieldByName(QStringLiteral("HYDRANT_ID")).value()}};
    Transaction transaction(hydrant.database());
    // The caller's order is the order of removal, so children must come first. Each set must have
    // been read for this same hydrant before it is removed.
    for (RecordAsRead* rows : shown) {
        rows->requireReadWith(key);
        rows->removeAll();
    }
    transaction.commit();
}

} // namespace fire
