#pragma once

#include <initializer_list>
#include <QString>
#include <QVariant>

namespace fire {

class DataSet;
class Field;
class Query;
class UpdateSql;

// The small steps every data module takes with its datasets: a query set up by name, its
// update statements, its lookups and key draws, and a column of the current row read by its
// literal name.

// Names the query, points it at the database and gives it its SQL. A cached query keeps its
// edits in memory until the module applies them.
void define(Query& query, const QString& database, const char* name, const QString& sql,
            bool cached = false);
// Code list queries on the program's database: each reads every row of its code view, in the
// order given (none when empty).
struct CodeList {
    Query* query;
    const char* name;
    const char* view;
};
void defineCodeLists(std::initializer_list<CodeList> lists, const char* orderBy = "");
// The query writes its rows through updates.
void editable(Query& query, UpdateSql& updates);
// A lookup column: the result column of the source row whose sourceKey equals key.
void lookup(Query& query, const char* name, const char* key, DataSet& source, const char* sourceKey,
            const char* result);
// The description of a code list's CODE.
void codeLookup(Query& query, const char* name, const char* key, DataSet& codes);
// Code descriptions of a query, each named, keyed by a column and read from a code list.
struct CodeLookup {
    const char* name;
    const char* key;
    DataSet* codes;
};
void codeLookups(Query& query, std::initializer_list<CodeLookup> lookups);
// The field refuses a value below minimum or above maximum, naming its label and the range.
void refuseOutside(Field& field, double minimum, double maximum);
// The next number of a key procedure (GET_...ID) of the database.
int nextKey(const QString& database, const char* procedure);

// Opens the query unless it is open already.
void openIfClosed(DataSet& data);
// Closes the dataset and opens it again: its rows are read anew, the first one current.
void reopen(DataSet& data);
// Drops what an open query holds that was not saved: the row being edited and the cached
// updates. A closed query is left alone.
void dropPendingChanges(Query& query);

// The dataset is open and holds a row.
bool onRow(const DataSet& dataSet);

// The column by name; raises when the dataset has none.
Field& field(const DataSet& dataSet, const char* name);
// Writes a value the column does not already hold, putting the dataset into edit first; a
// row opened and left alone stays unchanged. A null value clears the column.
void setChanged(DataSet& dataSet, const char* name, const QVariant& value);
// The text of a column of the current row; empty when the dataset has no such column (it
// never opened).
QString text(const DataSet& dataSet, const char* name);
// The integer of a column of the current row; 0 when it is null or the dataset has no such
// column.
int integer(const DataSet& dataSet, const char* name);
// The text of a column of the current row without its surrounding blanks; empty when the
// dataset is closed or has no row.
QString trimmedText(const DataSet& dataSet, const char* name);

} // namespace fire
