/*
 * Writes one change of a client dataset to its table through one of three prepared queries.
 * describe() generates the statements and passes them to setStatements(), so whichever of the two
 * ran last decides all three. One of them must run before apply(), which picks the query by the
 * kind of change.
 */
#include "incidents/e911/E911UpdateObject.h"
#include "platform/data/Database.h"

#include "core/util/DataHelpers.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/UpdateSql.h"

namespace fire {

namespace {

} // namespace

E911UpdateObject::E911UpdateObject(QObject* parent) : QObject(parent)
{
    for (Query* q : {&insert_, &modify_, &delete_})
        q->setDatabaseName(fireDatabase);
}

void E911UpdateObject::describe(const EditedTable& table)
{
    written_.describe(table);
    setStatements(written_.insertSql, written_.modifySql, written_.deleteSql);
}

void E911UpdateObject::setStatements(const QString& insertSql, const QString& modifySql,
                                     const QString& deleteSql)
{
    insert_.setSql(insertSql);
    modify_.setSql(modifySql);
    delete_.setSql(deleteSql);
}

Query& E911UpdateObject::query(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return insert_;
    case UpdateKind::Delete:
        return delete_;
    default:
        return modify_;
    }
}

void E911UpdateObject::apply(ClientDataSet& delta, UpdateKind kind)
{
    Query& q = query(kind);
    SetQueryParamsFromDelta(q, delta);
    // execSql() runs first, as the argument; its row count is what the check judges.
    UpdateSql::checkRowsChanged(delta, kind, q.execSql());
}

} // namespace fire
