#pragma once

#include <QString>

namespace fire {

// The declared length, in characters, of a text column of a table or view, as the database
// describes it; 0 when the column is no text or unknown.
class ColumnLength {
public:
    static int of(const QString& databaseName, const QString& relation, const QString& column);
};

} // namespace fire
