#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace fire {

// One row locked in the database's open transaction, for a rule that counts what must
// remain: the delete of a parent locks its row before it counts the parent's children, and
// every save of a child locks the same row before it writes. Whichever comes second waits
// for the first to end, then reads the row again as that one left it, so the count of the
// delete sees every child saved before it and no child is saved under a parent deleted.
class RowLock {
public:
    // Locks the row of the table whose key columns hold the values; waits for another
    // workstation that holds it (up to the lock timeout) and, once that one has committed,
    // takes the row as it stands then. False when there is no such row (then, too).
    static bool lock(const QString& databaseName, const QString& table, const QStringList& keys,
                     const QVariantList& values);
    // The same, for the saver of a child: raises "The record was changed or deleted by
    // another user." when the parent is not there (deleted by another workstation).
    static void lockParent(const QString& databaseName, const QString& table,
                           const QStringList& keys, const QVariantList& values);
};

} // namespace fire
