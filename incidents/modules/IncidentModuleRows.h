#pragma once

#include "platform/data/RecordAsRead.h"

#include <QString>

namespace fire {

class RecordKind;

// The rows a module table holds for an exposure, known by its ID, with the rows of its lists
// (their cascading keys), as a form last read them.
class IncidentModuleRows {
public:
    explicit IncidentModuleRows(const QString& table);
    // A module table's rows of an exposure with their lists, read with ID; the table is one
    // of ModuleTables'.
    static void Describe(RecordAsRead& rows, const QString& table);
    // The kind declared for the module table (Describe's rows of it); raises for a table
    // none declares.
    static const RecordKind& KindOf(const QString& table);
    // One record of a module table with its lists (their cascading keys), read with the
    // table's keys.
    static void DescribeRecord(RecordAsRead& rows, const QString& table);
    // The kind declared for one record of the module table: DescribeRecord's, or KindOf's
    // for a table of one record an exposure. Raises for a table none declares.
    static const RecordKind& RecordKindOf(const QString& table);

    // Reads the exposure's rows; true when it has any.
    bool Read(int incidentId);
    // Deletes them as read (read here first when they were read for another exposure or not
    // at all) in the open transaction (or one of its own). A row another workstation changed,
    // deleted or added since raises "The record was changed or deleted by another user." and
    // nothing is deleted; other database errors raise too. True when there were rows.
    bool Delete(int incidentId);

private:
    RecordAsRead rows_;
};

} // namespace fire
