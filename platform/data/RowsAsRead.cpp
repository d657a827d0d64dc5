/*
 * Keeps a set of rows as they were read and later deletes exactly that set. Reading fills one
 * query and remembers its parameters; removal deletes those rows through cached updates, then runs
 * the same select in a second query to look for rows that were never read. Both steps share one
 * transaction, which commits only when the second query comes back empty.
 */
#include "platform/data/RowsAsRead.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"

namespace fire {

namespace {

void setParams(Query& query, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.paramByName(it.key()).setValue(it.value());
}

} // namespace

RowsAsRead::RowsAsRead(const QString& name, const QString& select, UpdateSql& statements,
                       const QString& databaseName)
    : rows_(databaseName, select), left_(databaseName, select)
{
    rows_.setObjectName(name);
    rows_.setUpdateObject(&statements);
    rows_.setCachedUpdates(true);
}

void RowsAsRead::read(const QVariantMap& params)
{
    rows_.close();
    setParams(rows_, params);
    rows_.open();
    readWith_ = params;
    read_ = true;
}

bool RowsAsRead::isReadWith(const QVariantMap& params) const
{
    return read_ && readWith_ == params;
}

void RowsAsRead::removeAll()
{
    // Cleared before anything can fail, so a failed removal also forces a new read.
    read_ = false;
    Database& db = rows_.database();
    Transaction transaction(db);
    try {
        // The deletes are only cached here; the statements run in applyUpdates, where each row is
        // compared with its values as read.
        while (!rows_.isEmpty()) {
            rows_.first();
            rows_.remove();
        }
        rows_.applyUpdates();
        // What the window never saw goes only with a question of its own.
        left_.close();
        // The same parameters after the deletes: a row still found is one rows_ did not hold.
        setParams(left_, readWith_);
        left_.open();
        if (!left_.isEmpty())
            throw DatabaseError(UpdateSql::recordChangedMessage(rows_));
        left_.close();
    } catch (...) {
        left_.close();
        rows_.close();
        throw;
    }
    transaction.commit();
    rows_.close();
}

} // namespace fire
