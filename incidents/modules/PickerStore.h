#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class Query;
class TSelectMultiCodes;

// Storing what the multi-code picker hands back: the codes replace a module's detail list
// at once, whatever the window's later OK or Cancel does.
//
//     PickerStore::List list{&dm.tqModule, &dm.tqActions, "CODE", "...Cannot commit..."};
//     picker.Desttq = &dm.tqActions;  // FieldName, captions, Sourcetq, ItemLimit as usual
//     PickerStore::Pick(picker, incidentId, list);
//
// One transaction writes the parent row first when it is new (in insert, or inserted and not
// yet written), so the list's foreign key finds it, then the list, and drops the exposure's
// INCIDENTVERIFIED row. A parent that already exists is left as it is, edits included.
class PickerStore {
public:
    struct List {
        // The module's own record; may be null when the list hangs on a stored row.
        Query* parent = nullptr;
        // The stored codes, with cached updates; new rows take their defaults (keys) from
        // the dataset's new-record handler.
        Query* detail = nullptr;
        // The detail column that holds the code.
        QString codeField;
        // Shown before the database's message when the store fails.
        QString failure;
    };

    // Replaces every row of the list by one row per code, in the given order. Success
    // reopens the list from the database. A failure rolls back, shows the failure text and
    // answers false; the replaced list stays pending for the module's save.
    static bool Store(int incidentId, const List& list, const QStringList& codes);
    // Runs the picker and stores its codes on OK; false on Cancel or a failed store.
    static bool Pick(TSelectMultiCodes& picker, int incidentId, const List& list);
};

} // namespace fire
