#pragma once

namespace fire {

// The stored rescue record of one victim of an exposure, known by the exposure's ID and the
// victim's NAME_ID.
class RescueRows {
public:
    // Deletes the victim's record with its five lists in the open transaction (or one of its
    // own); the victim stays. Nothing happens for a victim without one. Raises on a database
    // error.
    static void DeleteOf(int incidentId, int nameId);
};

} // namespace fire
