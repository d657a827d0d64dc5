#pragma once

#include <functional>
#include <QString>

namespace fire {

class Query;
class TSafeNamedStringList;

// The entry lists the investigation tree is built from: "caption=value" per row.
class InvLists {
public:
    // "<caption> n" = key, n from 1 in the order read.
    static void Numbered(TSafeNamedStringList& list, Query& rows, const char* key,
                         const QString& caption);
    // The row's name text = its value; a row without a name is "Unknown Name n", n counting
    // only the unnamed rows of this pass, from 1.
    static void Named(TSafeNamedStringList& list, Query& rows,
                      const std::function<QString(const Query&)>& name,
                      const std::function<QString(const Query&)>& value);
};

} // namespace fire
