/*
 * Takes a row lock by running a SELECT ... WITH LOCK in the transaction the caller has already
 * opened. A conflict with another transaction's change leads to another try, and the answer tells
 * whether a row came back. The parent variant builds on this and turns a missing row into the same
 * lost-update error that UpdateSql raises.
 */
#include "platform/data/RowLock.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <ibase.h>

namespace fire {

bool RowLock::lock(const QString& databaseName, const QString& table, const QStringList& keys,
                   const QVariantList& values)
{
    // Firebird holds a row lock until its transaction ends, so a lock taken outside the caller's
    // transaction would protect nothing it does next.
    if (!Database::byName(databaseName).inTransaction())
        throw DatabaseError(QStringLiteral("%1 is locked only within a transaction").arg(table));
    // Keys ID and KIND give "ID = :ID AND KIND = :KIND"; keys must not be empty, and values must
    // follow their order.
    QStringList equal;
    for (const QString& key : keys)
        equal << QStringLiteral("%1 = :%1").arg(key);
    Query lock(databaseName, QStringLiteral("SELECT %1 FROM %2 WHERE %3 WITH LOCK")
                                 .arg(keys.first(), table, equal.join(QStringLiteral(" AND "))));
    // The transaction reads what is committed: once the holder has committed, a second try
    // finds its row as it left it (or gone).
    for (int attempt = 1;; ++attempt) {
        try {
            lock.close();
            for (int i = 0; i < keys.size(); ++i)
                lock.paramByName(keys.at(i)).setValue(values.at(i));
            lock.open();
            return !lock.isEmpty();
        } catch (const DatabaseError& e) {
            // Conflicts on tries 1 and 2 loop again; the third, or any other error, goes to the
            // caller.
            if (!e.hasGdsCode(isc_update_conflict) || attempt == 3)
                throw;
        }
    }
}

void RowLock::lockParent(const QString& databaseName, const QString& table, const QStringList& keys,
                         const QVariantList& values)
{
    if (!lock(databaseName, table, keys, values))
        throw DatabaseError(UpdateSql::recordChangedText());
}

} // namespace fire
