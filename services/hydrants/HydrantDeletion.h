#pragma once

namespace fire {

class Database;
class Query;

// The statements that take a hydrant's rows away, children before their parents, in the
// caller's transaction (or one of their own). Flow tests go with their data rows and curve
// rows, through the test component; outlet sizes and districts are never touched.
class HydrantDeletion {
public:
    // The hydrant's tests, maintenance records, outages and outlets, then the hydrant row.
    static void DeleteHydrant(Database& db, int hydrantId);
    // The same for the hydrant a window shows (hydrant: its dataset on the hydrant's row):
    // the hydrant row goes only as read (its update object's delete), so a hydrant another
    // workstation changed or deleted meanwhile fails the delete, and nothing is deleted.
    static void DeleteHydrant(const Query& hydrant);

private:
    static void deleteDetails(Database& db, int hydrantId);
};

} // namespace fire
