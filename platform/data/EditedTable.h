#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// A table a dataset writes, described in one place: its key, the procedure that numbers a
// new row's key, the columns the dataset writes and the table's columns it leaves alone on
// purpose (kept elsewhere, or derived by the database). The update statements are written from it
// (UpdateSql::describe), and the schema test holds every description against the table in a new
// database, so that a column the description does not name (typed by a user, never stored) fails
// there.
struct EditedTable {
    QString table;
    QStringList keys;
    // Written by the dataset, besides the keys.
    QStringList columns;
    // The GET_... procedure of a new row's key; empty when the key comes from elsewhere.
    QString procedure = {};
    // The table's columns no statement of this dataset writes: kept by another window, or no
    // longer used. A modify or delete compares them as read (the row is written, or goes,
    // only as it was read).
    QStringList readOnly = {};
    // The columns the database writes itself from the row or its neighbours (a trigger's
    // stamp, a searched copy): neither written nor compared, since the dataset's own writes
    // move them on.
    QStringList derived = {};

    // Column names written in one text, separated by blanks.
    static QStringList Names(const char* text);
    // The keys and the written columns, each once, keys first.
    QStringList written() const;
    // The same table for a dataset that writes only these of its columns: every other column
    // is read-only for it.
    EditedTable writingOnly(const QStringList& only) const;
};

} // namespace fire
