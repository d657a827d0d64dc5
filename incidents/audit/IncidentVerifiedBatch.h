#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QString>
#include <vector>

namespace fire {

// The batch audit's outcomes in INCIDENTVERIFIED, many exposures to a statement: a passed
// exposure gets its row, stamped when written, unless it has one (which keeps its stamp); a
// failed one loses its row. Each statement finds the rows as they stand when it runs, so a
// row another workstation holds fails the write instead of being overwritten.
class IncidentVerifiedBatch {
public:
    explicit IncidentVerifiedBatch(const QString& databaseName = fireDatabase);

    void add(int incidentId, bool errorFree);
    // Writes the outcomes added since the last write, in the database's open transaction
    // (or one of its own); raises on a database error, the outcomes still held.
    void write();

    // The exposures one statement writes.
    static constexpr int idsPerStatement = 200;

private:
    void write(Query& statement, std::vector<int>& ids);

    std::vector<int> passed_;
    std::vector<int> failed_;
    Query insert_;
    Query delete_;
};

} // namespace fire
