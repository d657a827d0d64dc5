/*
 * Describes the kinds of equipment detail row and turns a description into the pieces a query
 * needs. Each static function returns one shared description, clause builds the filter and order
 * that follow the view, and addLookups adds the readable columns. Code that works from a kind
 * needs no branches of its own for hoses, apparatus or inventory.
 */
#include "services/equipment/EquipmentDetailKind.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "services/equipment/EquipmentView.h"

namespace fire {

// The condition is put directly behind :ID, so it must begin with a space or it would run into the
// parameter name. For hoseTest, " AND DETAIL_ID = :DETAIL_ID" gives " WHERE ID = :ID AND DETAIL_ID
// = :DETAIL_ID ORDER BY TEST_DATE DESC". A kind without newestFirst gets no ORDER BY, which leaves
// the row order to the database.
QString EquipmentDetailKind::clause(const QString& condition) const
{
    QString sql = QStringLiteral(" WHERE ID = :ID%1").arg(condition);
    if (newestFirst)
        sql += QStringLiteral(" ORDER BY %1 DESC").arg(dateColumn);
    return sql;
}

void EquipmentDetailKind::addLookups(Query& details, DataSet& personnel, DataSet& codes,
                                     DataSet* locations) const
{
    // All three lookups use the same key, the kind's performer column matched against ID in
    // personnel, so they describe one person.
    lookup(details, "PERSONNELNO", performerColumn, personnel, "ID", "PERSONNELNO");
    lookup(details, "FIRST_NAME", performerColumn, personnel, "ID", "FIRST_NAME");
    lookup(details, "LAST_NAME", performerColumn, personnel, "ID", "LAST_NAME");
    codeLookup(details, "CODE_DESCRIPTION", codeColumn, codes);
    // A null pointer means the kind has no locations to show. Both columns read the same location
    // list, each through its own key.
    if (locations) {
        lookup(details, "MOVED_FROM", "LOCATION_MOVED_FROM", *locations, "EQUIPMENT_LOCATION_ID",
               "LOCATION_DESCRIPTION");
        lookup(details, "MOVED_TO", "LOCATION_MOVED_TO", *locations, "EQUIPMENT_LOCATION_ID",
               "LOCATION_DESCRIPTION");
    }
}

const EquipmentDetailKind& EquipmentDetailKind::hoseTest()
{
    // Built on the first call and shared afterwards. The values follow the order of the struct's
    // members, so a new member must be added to all five kinds.
    static const EquipmentDetailKind kind{EquipmentView::hoseTests(),  QStringLiteral("HSTS"),
                                          QStringLiteral("TEST_DATE"), true,
                                          "ACTION_TAKEN_CODE",         "PERFORMED_BY_ID"};
    return kind;
}

const EquipmentDetailKind& EquipmentDetailKind::hoseMove()
{
    static const EquipmentDetailKind kind{EquipmentView::hoseMoves(),
                                          QStringLiteral("HSTR"),
                                          QStringLiteral("DATE_OCCURRED"),
                                          true,
                                          "REASON_CODE",
                                          "PERFORMED_BY_ID"};
    return kind;
}

const EquipmentDetailKind& EquipmentDetailKind::breathingTest()
{
    // With newestFirst false, clause does not use the date column. Note that the performer is
    // TESTED_BY_ID here, while the other four kinds use PERFORMED_BY_ID.
    static const EquipmentDetailKind kind{EquipmentView::breathingTests(),
                                          QStringLiteral("BATS"),
                                          QStringLiteral("TEST_DATE"),
                                          false,
                                          "TEST_CODE",
                                          "TESTED_BY_ID"};
    return kind;
}

const EquipmentDetailKind& EquipmentDetailKind::breathingRebuild()
{
    static const EquipmentDetailKind kind{EquipmentView::breathingRebuilds(),
                                          QStringLiteral("BARB"),
                                          QStringLiteral("REBUILD_DATE"),
                                          false,
                                          "REBUILD_CODE",
                                          "PERFORMED_BY_ID"};
    return kind;
}

const EquipmentDetailKind& EquipmentDetailKind::inventoryMaintenance()
{
    static const EquipmentDetailKind kind{EquipmentView::inventoryMaintenance(),
                                          QStringLiteral("INMT"),
                                          QStringLiteral("DATE_OCCURRED"),
                                          true,
                                          "ACTION_TAKEN_CODE",
                                          "PERFORMED_BY_ID"};
    return kind;
}

} // namespace fire
