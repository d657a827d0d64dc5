#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class Database;

// The upkeep of a database's indexes. The engine picks its plans by each index's statistics,
// which it computes only when an index is made, so an index made on an empty table keeps
// telling of an empty table however many rows it holds now.
//
// Statistics only, never a rebuild (ALTER INDEX ... ACTIVE): a rebuild killed half-way
// leaves the pages of the index it was building allocated to nothing, which a validation
// reports, while computed statistics are system rows written in one transaction, whole or
// not at all.
class IndexUpkeep {
public:
    // The indexes of the database's own tables that are in use.
    static QStringList indexes(Database& db);
    // Computes the statistics of every index anew, in one transaction.
    static void recomputeStatistics(Database& db);
};

} // namespace fire
