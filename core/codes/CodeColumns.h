#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// The columns that keep the codes of a code list, where one is shorter than the code list's
// own column: the list's code editor takes no longer code than the shortest of them, so a
// code picked from the list always fits the record that stores it.
class CodeColumns {
public:
    // "TABLE.COLUMN" of each column that keeps the title's codes; empty when the code
    // list's own column is the shortest.
    static QStringList of(const QString& title);
    // The most characters a code of the title may have; 0 when only the code list's own
    // column limits it.
    static int longestCode(const QString& title, const QString& databaseName);
};

} // namespace fire
