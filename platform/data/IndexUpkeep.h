#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class Database;

// The upkeep of a database's indexes. The engine picks its plans by each index's statistics,
// which it computes only when an index is made, so an index made on an empty table keeps
// telling of an empty table however many rows it holds now. A rebuilt index holds only the
// entries of the rows that exist.
class IndexUpkeep {
public:
    // The indexes of the database's own tables that are in use.
    static QStringList indexes(Database& db);
    // The table's indexes that are in use and back no constraint (the ones that can be rebuilt
    // while the keys referring to the table stand).
    static QStringList rebuildable(Database& db, const QString& table);
    // Computes the statistics of every index anew, in one transaction.
    static void recomputeStatistics(Database& db);
    // Rebuilds each of the table's rebuildable indexes, each in a transaction of its own.
    static void rebuild(Database& db, const QString& table);
};

} // namespace fire
