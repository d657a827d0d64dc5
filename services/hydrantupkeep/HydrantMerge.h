#pragma once

#include <QStringList>

namespace fire {

class Database;

// The statements of a hydrant merge, in the caller's transaction: what hangs on a secondary
// hydrant moves to the main one, and the secondary may then go with its outlets.
class HydrantMerge {
public:
    // The tables whose rows move with their HYDRANT_ID, in the order they are moved. A flow
    // test's data rows and curve rows follow their test.
    static const QStringList& MovedTables();
    static void MoveRecords(Database& db, int mainId, int secondaryId);
    // The secondary hydrant's outlets, then its row (with anything else still hanging on it,
    // as a hydrant is deleted).
    static void DeleteSecondary(Database& db, int secondaryId);
};

} // namespace fire
