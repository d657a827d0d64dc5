#pragma once

#include <atomic>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace fire {

class Database;
struct ReportDefinition;

// A condition a caller adds to a report's query: column = value, the value bound as a
// parameter. The column must be one the query returns.
struct ReportCondition {
    QString column;
    QVariant value;
};
using ReportSelection = std::vector<ReportCondition>;

// What a report prints: the rows of its query, and for each the rows of its sub-list query.
struct ReportRows {
    QStringList columns;
    std::vector<QVariantList> rows;
    QStringList subColumns;
    std::vector<std::vector<QVariantList>> subRows; // one list per row; empty without sub-list

    // -1 when the query returns no such column.
    qsizetype column(const QString& name) const { return columns.indexOf(name.toUpper()); }
    qsizetype subColumn(const QString& name) const { return subColumns.indexOf(name.toUpper()); }
};

// Reads a report's rows on a read-only transaction of the connection. Raises ReportError for a
// query that is not one SELECT, a parameter without a value or a selection on a column the
// query lacks; DatabaseError for what the server refuses.
class ReportQuery {
public:
    // What another thread sees of a read while it runs, and how it stops one: the read
    // stops at its next row once stop is set, and raises ReportError then.
    struct Watch {
        std::atomic<int> rows{0};
        std::atomic<bool> stop{false};
    };

    static ReportRows read(Database& db, const ReportDefinition& definition,
                           const QVariantMap& parameters, const ReportSelection& selection,
                           Watch* watch = nullptr);
    // The SELECT the rows are read with: the query, with the selection's conditions around it
    // (each value a parameter of its own), its parameters left to bind. Raises as read does.
    static QString statement(Database& db, const ReportDefinition& definition,
                             const ReportSelection& selection);
    // True when the connection answers a query.
    static bool testConnection(Database& db);
};

} // namespace fire
