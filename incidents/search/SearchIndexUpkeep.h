#pragma once

namespace fire {

class Database;

// The upkeep of the indexes as the incidents grow: once they have grown by half since the
// last upkeep, every index's statistics are computed anew (the engine plans the searches by
// them), in one transaction, so that a start killed at any instant leaves the database
// whole. The growth is told from the incident key's generator, so that a start counts no
// rows.
class SearchIndexUpkeep {
public:
    // Whether the incidents have grown by half since the last upkeep (any growth when none
    // was done yet).
    static bool Due(Database& db);
    // Computes every index's statistics and notes the incidents there are.
    static void Run(Database& db);
    // Runs the upkeep when it is due and no other workstation is attached (a rebuild would
    // wait for theirs); a failure leaves it for a later start. Answers whether it ran.
    static bool RunWhenDue(Database& db);
};

} // namespace fire
