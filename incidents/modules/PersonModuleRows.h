#pragma once

#include "incidents/modules/ListedRecords.h"

#include <QString>

namespace fire {

// The module records the people of an exposure have in one module's table (a casualty, a
// rescue), known by the exposure's ID and each person's NAME_ID, with the rows of their lists
// (their cascading keys), as a list last read them.
class PersonModuleRows {
public:
    explicit PersonModuleRows(const QString& table);

    // Reads the records of every person of the exposure.
    void Read(int incidentId);
    // Deletes the person's record, only as read (read here first when read for another
    // exposure or not at all), in the open transaction (or one of its own); the exposure's
    // verification goes too, as the audit saw the record. Nothing happens for a person without
    // one. A record of the exposure another workstation changed, deleted or added since raises
    // "The record was changed or deleted by another user." and nothing is deleted; other
    // database errors raise too. Read again before the next.
    void Delete(int incidentId, int nameId);

private:
    ListedRecords rows_;
};

} // namespace fire
