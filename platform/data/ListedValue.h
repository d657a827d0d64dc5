#pragma once

#include <QString>

namespace fire {

class DataSet;
class Field;

// A value that names a record of a list (a department, a company): it is taken only when
// the list holds it, and refused by the label of its box otherwise.
class ListedValue {
public:
    // "'ABC-1' is not a valid value for field 'FDID': no such department is on file."
    static QString refusal(const QString& text, const QString& label, const QString& record);
    // A row of the list holds the text in the column, blanks around either not counted.
    static bool holds(const DataSet& list, const QString& column, const QString& text);
    // The field refuses, naming its label and the record, a text no row of the list holds in
    // the column. An empty value, and the value the field holds already, are left alone.
    static void refuseUnlisted(Field& field, const DataSet& list, const QString& column,
                               const QString& record);
};

} // namespace fire
