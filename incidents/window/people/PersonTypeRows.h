#pragma once

#include <QString>

namespace fire {

// What an exposure keeps about a person of a given type besides the person row: a
// casualty "C" has its civilian casualty record, a victim "V" its rescue record. Deleting the
// person deletes these too.
class PersonTypeRows {
public:
    // Deletes them in the open transaction (or one of its own); nothing for a type that has
    // none. Raises on a database error.
    static void DeleteFor(const QString& personType, int incidentId, int nameId);
};

} // namespace fire
