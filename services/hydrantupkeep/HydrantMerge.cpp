/*
 * Repoints the rows of each moved table from the secondary hydrant to the main one, with one
 * UPDATE per table, and leaves the removal of the secondary to HydrantDeletion. Nothing here
 * starts or commits a transaction, so the caller holds one around both steps and must move before
 * it deletes.
 */
#include "services/hydrantupkeep/HydrantMerge.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "services/hydrants/HydrantDeletion.h"

namespace fire {

namespace {

void runMergeStatement(Database& db, const QString& sql, const QVariantMap& values)
{
    Query statement(db.name(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

} // namespace

const QStringList& HydrantMerge::MovedTables()
{
    static const QStringList moved{QStringLiteral("HYDRANT_MAINTENANCE"),
                                   QStringLiteral("HYDRANT_OUTAGES"),
                                   QStringLiteral("HYDRANT_TESTS")};
    return moved;
}

void HydrantMerge::MoveRecords(Database& db, int mainId, int secondaryId)
{
    // Only the table name is put into the text, because SQL does not take a table as a parameter;
    // both ids are bound by name.
    for (const QString& table : MovedTables())
        runMergeStatement(
            db,
            QStringLiteral("UPDATE %1 SET HYDRANT_ID = :MAIN_ID WHERE HYDRANT_ID = "
                           ":SECONDARY_ID")
                .arg(table),
            {{QStringLiteral("MAIN_ID"), mainId}, {QStringLiteral("SECONDARY_ID"), secondaryId}});
}

void HydrantMerge::DeleteSecondary(Database& db, int secondaryId)
{
    HydrantDeletion::DeleteHydrant(db, secondaryId);
}

} // namespace fire
