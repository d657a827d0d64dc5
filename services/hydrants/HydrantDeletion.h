#pragma once

namespace fire {

class Database;

// The statements that take a hydrant's rows away, children before their parents, in the
// caller's transaction (or one of their own). Flow tests go with their data rows and curve
// rows; outlet sizes and districts are never touched.
class HydrantDeletion {
public:
    // One test with its data rows and its flow curve.
    static void DeleteTest(Database& db, int testId);
    // Every test of a hydrant with their data rows and flow curves.
    static void DeleteTestsOf(Database& db, int hydrantId);
    // The hydrant's tests, maintenance records, outages and outlets, then the hydrant row.
    static void DeleteHydrant(Database& db, int hydrantId);
};

} // namespace fire
