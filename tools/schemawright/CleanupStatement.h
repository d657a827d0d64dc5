#pragma once

#include <QList>
#include <QString>

namespace fire {

// A statement of an update script read as a clean-up: "UPDATE T SET C = v[, D = w, ...]
// WHERE condition". It is split only at its own keywords and commas, never inside a string,
// a quoted name, a comment or parentheses, so a value holding " WHERE " or a sub-select
// keeps its place.
struct CleanupStatement {
    enum Kind {
        // Not an UPDATE with a condition: nothing to list.
        NotACleanup,
        // Read whole: the table, every column it sets and the condition.
        Cleanup,
        // An UPDATE with a condition in a form the capture does not read (an alias, a
        // qualified column, RETURNING, ORDER BY, ROWS, PLAN, a cursor): it runs unlisted.
        Unreadable,
    };
    struct Assignment {
        QString column;    // the column's name as the catalogue keeps it
        QString columnSql; // the name as the statement writes it
        QString value;     // the new value's text
    };

    Kind kind = NotACleanup;
    QString table;
    QString tableSql;
    QList<Assignment> assignments;
    QString condition;

    static CleanupStatement parse(const QString& sql);
};

} // namespace fire
