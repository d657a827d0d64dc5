#pragma once

#include "incidents/modules/PersonModuleRows.h"

#include <QString>

namespace fire {

// What an exposure keeps about a person of a given type besides the person row: a
// casualty "C" has its civilian casualty record, a victim "V" its rescue record. Deleting the
// person deletes these too.
class PersonTypeRows {
public:
    // Reads the exposure's records of the type, as the person's delete takes them: before the
    // user is asked. Nothing for a type that has none.
    void Read(const QString& personType, int incidentId);
    // Deletes the person's record in the open transaction (or one of its own), only as read
    // (unread, as it stands now): one another workstation changed, deleted or added since
    // raises "The record was changed or deleted by another user." and deletes nothing.
    // Nothing for a type that has none. Raises on a database error.
    void DeleteFor(const QString& personType, int incidentId, int nameId);

private:
    PersonModuleRows* ofType(const QString& personType);

    PersonModuleRows casualties_{QStringLiteral("CIVILIAN_CASUALTY")};
    PersonModuleRows rescues_{QStringLiteral("RESCUE")};
};

} // namespace fire
