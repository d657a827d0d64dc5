#pragma once

namespace fire {

class Query;

// The edits of a casualty's dialog on one of its cached lists: the casualty window writes
// what the dialog keeps, and the dialog's Cancel drops every pending change of the list.
class CachedListEdit {
public:
    // Deletes the current row; a row being started just goes.
    static void RemoveCurrent(Query& list);
    // Posts the row being edited, keeping it pending.
    static void Keep(Query& list);
    // Brings deleted rows back and drops every pending change.
    static void Drop(Query& list);
};

} // namespace fire
