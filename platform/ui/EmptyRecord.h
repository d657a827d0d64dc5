#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace fire {

class DataSet;

// A dialog's OK over a record that holds nothing: "There is no information to update" is
// shown and the dialog gives the record up instead of storing an empty row. A record holds
// information when one of its columns holds a value: a date, a code or text that is not
// blank, a number other than 0; or, for a dialog that names no columns, when it is a stored
// row or a new one somebody typed into.
class EmptyRecord {
public:
    static QString message() { return QStringLiteral("There is no information to update"); }

    // A date, a text that is not blank, a number other than 0.
    static bool holdsValue(const QVariant& value);
    // One of the columns of the current row holds a value.
    static bool holdsInformation(const DataSet& row, const QStringList& columns);

    // Shows the message where the row is a new one nobody typed into (the window's defaults
    // are no typing): true, and the caller gives the row up. The boxes' typed text is taken
    // into the row first.
    static bool refusesUntyped(DataSet& row);
    // Shows the message where none of the columns holds a value: true, as above.
    static bool refusesEmpty(DataSet& row, const QStringList& columns);
};

} // namespace fire
