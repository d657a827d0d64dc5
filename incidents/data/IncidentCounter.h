#pragma once

#include <QString>

namespace fire {

// The counter of incident numbers in SYSTEM.INCIDENTNO (decimal text, "0" or empty before
// the first). Each draw locks the settings row in one short transaction, so two
// workstations never draw the same number.
class IncidentCounter {
public:
    // Moves the counter on by one and answers the new value; an empty or unreadable
    // counter counts as 0. Raises when the database refuses.
    static int Advance(const QString& databaseName);
    // The value the next Advance would answer were nobody else drawing, read without a lock
    // or a write: what a box can offer before the user takes it.
    static int Peek(const QString& databaseName);
};

} // namespace fire
