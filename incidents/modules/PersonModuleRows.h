#pragma once

#include <QString>

namespace fire {

// The module record a person of an exposure has (a casualty, a rescue), known by the
// exposure's ID and the person's NAME_ID in the module's table; its lists go with it by
// their cascading keys.
class PersonModuleRows {
public:
    // Deletes the person's record in the open transaction (or one of its own); the exposure's
    // verification goes too, as the audit saw the record. Nothing happens for a person
    // without one. Raises on a database error.
    static void DeleteOf(const QString& table, int incidentId, int nameId);
};

} // namespace fire
