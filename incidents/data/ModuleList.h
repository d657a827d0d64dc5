#pragma once

namespace fire {

class Query;
class UpdateSql;

// A list of a module record as a cached dataset: the rows of its table that hang on the
// parent's current row, read for the row as it stands when the list opens (a new one too),
// new rows numbered by the table's key procedure and keyed by the parent's row, and the
// code's description as CODEDESC, the name the multi-code picker reads it by.
struct ModuleList {
    Query* query;
    UpdateSql* updates;
    const char* name;
    const char* table;
    // The column it stores besides its keys.
    const char* column;
    // The code list of the column; null for a list of texts.
    Query* codes;

    void define(Query& parent) const;
};

} // namespace fire
