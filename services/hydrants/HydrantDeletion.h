#pragma once

namespace fire {

class Database;

// The statements that take a hydrant's rows away, children before their parents, in the
// caller's transaction (or one of their own). Flow tests go with their data rows and curve
// rows, through the test component; outlet sizes and districts are never touched.
class HydrantDeletion {
public:
    // The hydrant's tests, maintenance records, outages and outlets, then the hydrant row.
    static void DeleteHydrant(Database& db, int hydrantId);
};

} // namespace fire
