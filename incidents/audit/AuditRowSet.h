#pragma once

#include "incidents/audit/AuditRow.h"
#include "incidents/audit/AuditTable.h"

#include <memory>
#include <QVariantList>
#include <utility>
#include <vector>

namespace fire {

namespace fb {
class Statement;
}

// The rows of one table that one read gave, kept together: their values row after row in one
// array, and the rows over them. The rows stay in place until the set is filled anew.
class AuditRowSet {
public:
    explicit AuditRowSet(std::shared_ptr<const AuditTable> table);
    AuditRowSet(AuditRowSet&&) = default;
    AuditRowSet& operator=(AuditRowSet&&) = default;
    AuditRowSet(const AuditRowSet&) = delete;
    AuditRowSet& operator=(const AuditRowSet&) = delete;

    const AuditTable& table() const { return *table_; }
    const AuditRows& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }

    // Empties the set to be filled anew; the rows handed out before are gone.
    void clear();
    // Adds the statement's current row: its first columns, one per column of the table.
    void add(const fb::Statement& statement);
    // The same, but each value is converted only when a rule first asks for it, from the
    // bytes the statement wrote (blobs at once); the statement must outlive the rows. A set
    // is filled one way only.
    void addUnconverted(const fb::Statement& statement);
    // Adds a row of values, one per column of the table.
    void add(const QVariantList& values);
    // Ends the filling: the rows are there.
    void seal();

private:
    std::shared_ptr<const AuditTable> table_;
    std::vector<QVariant> values_;
    // Of unconverted rows: which values are converted, and each row's statement and bytes.
    std::vector<char> converted_;
    struct Source {
        const fb::Statement* statement = nullptr;
        std::size_t bytes = 0;
    };
    std::vector<Source> sources_;
    std::vector<unsigned char> bytes_;
    // Blob values of unconverted rows, read while their cursor was open, by their place.
    std::vector<std::pair<std::size_t, QVariant>> blobs_;
    AuditRows rows_;
};

} // namespace fire
