#pragma once

#include <QString>

namespace fire {

class DataSource;
class Query;

// The rows of one exposure in a table keyed by the base row's ID.
class ExposureDetail {
public:
    // "SELECT * FROM <table> WHERE ID = :ID", in the order given.
    static QString Sql(const QString& table, const char* order = nullptr);
    // A cached query of those rows that follows the base row of base.
    static void Define(Query& query, const char* name, const char* table, DataSource& base,
                       const char* order = nullptr);
};

} // namespace fire
