#pragma once

#include <functional>
#include <QVariant>

namespace fire {

class DataSource;
class Query;
class UpdateSql;

// A numbered list of a module's row (suppression factors, crops, ...): the cached rows of its
// table on the exposure, following the base row so that a module row started or deleted in
// the cache does not make the list read again and lose its own changes; written through its
// own statements. A new row takes its number from the table's key procedure and its ID from
// the module row.
class ExposureModuleList {
public:
    // columns: the columns written besides the keys, separated by blanks.
    static void Define(Query& query, UpdateSql& updates, const char* name, const char* table,
                       const char* columns, DataSource& base,
                       const std::function<QVariant()>& parentId);
};

} // namespace fire
