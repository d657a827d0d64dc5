#pragma once

namespace fire {

// The stored casualty of one person of an exposure, known by the exposure's ID and the
// person's NAME_ID.
class CivilianCasualtyRows {
public:
    // Deletes the person's casualty in the open transaction (or one of its own): the one
    // row, whose keys take its lists; the exposure's verification goes too, as the audit saw
    // the casualty. Nothing happens for a person without one. Raises on a database error.
    static void DeleteOf(int incidentId, int nameId);
};

} // namespace fire
