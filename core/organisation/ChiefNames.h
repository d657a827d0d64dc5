#pragma once

#include <QVariant>

namespace fire {

class DataSet;
class Query;

// The people a chief can be: PERSONNELNAME with FULLNAME, "Last, First M.", so a district
// or battalion shows its chief by name.
class ChiefNames {
public:
    // Sets the query up on PERSONNELNAME; FULLNAME has the given size.
    static void define(Query& personnel, const char* name, int size);
    // A lookup column of the query: the FULLNAME of the person whose ID its key holds.
    static void lookUp(Query& query, const char* name, const char* key, Query& personnel);
};

} // namespace fire
