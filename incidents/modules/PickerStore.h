#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class Query;
struct PickerEntry;
class TSelectMultiCodes;

// Storing what the multi-code picker hands back: the codes replace a module's detail list
// at once, whatever the window's later OK or Cancel does.
//
//     PickerStore::Pick(entry, incidentId, &dm.tqModule, "...Cannot commit...");
//
// One transaction writes the parent row first when it is new (in insert, or inserted and not
// yet written), so the list's foreign key finds it, then the list, and drops the exposure's
// INCIDENTVERIFIED row. A parent that already exists is left as it is, edits included. A
// window whose new parent may be written only by its own OK keeps the list pending with it
// instead (KeptPending): that save writes both.
class PickerStore {
public:
    enum class NewParent { WrittenFirst, KeptPending };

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
        NewParent newParent = NewParent::WrittenFirst;
        // Shown instead when writing the new parent fails; empty: the failure text.
        QString parentFailure = QString();
    };

    // The row is not in the database yet: in insert, or inserted and not yet written.
    static bool IsNew(const Query& row);

    // Replaces every row of the list by one row per code, in the given order. Success
    // reopens the list from the database. A failure rolls back, shows the failure text and
    // answers false; the replaced list stays pending for the module's save.
    static bool Store(int incidentId, const List& list, const QStringList& codes);
    // Runs the picker and stores its codes on OK; false on Cancel or a failed store.
    static bool Pick(TSelectMultiCodes& picker, int incidentId, const List& list);
    // The same for a picker entry, into the entry's list and column.
    static bool Pick(const PickerEntry& entry, int incidentId, Query* parent,
                     const QString& failure, NewParent newParent = NewParent::WrittenFirst);
    // For a list on a stored record of no incident: the picked codes become the list, and a
    // row whose code is still picked stays as it is (its key and other columns with it). The
    // rows of codes no longer picked are deleted and new codes appended, written in one
    // transaction. A failure rolls back, shows the failure text, drops the changes and reads
    // the stored list again; false.
    static bool Keep(const List& list, const QStringList& codes);
    // Runs the picker and keeps its codes on OK; false on Cancel or a failed store.
    static bool PickKeeping(TSelectMultiCodes& picker, const List& list);
    // Writes the pending changes of the list at once, its new parent first, and reads the
    // list again; false (shown) when the write failed, everything still pending.
    static bool WriteList(int incidentId, const List& list);
};

} // namespace fire
