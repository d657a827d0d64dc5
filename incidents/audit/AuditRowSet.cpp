/*
 * Gathers the rows of one read and then builds the AuditRow views on them. Rows are added either
 * as converted values or as the statement's raw bytes, to be converted when a rule first asks. The
 * views point into the set's own vectors, so seal() must come after the last row is added.
 */
#include "incidents/audit/AuditRowSet.h"

#include "platform/data/firebird/Firebird.h"

namespace fire {

AuditRowSet::AuditRowSet(std::shared_ptr<const AuditTable> table) : table_(std::move(table)) {}

// The table stays, so the set can be filled again with rows of the same columns.
void AuditRowSet::clear()
{
    rows_.clear();
    values_.clear();
    converted_.clear();
    sources_.clear();
    bytes_.clear();
    blobs_.clear();
}

void AuditRowSet::add(const fb::Statement& statement)
{
    const int count = table_->columnCount();
    for (int i = 0; i < count; ++i)
        values_.push_back(statement.value(i));
}

void AuditRowSet::addUnconverted(const fb::Statement& statement)
{
    const int count = table_->columnCount();
    // Each row of the set is converted or not alike.
    if (!values_.empty()) {
        add(statement);
        return;
    }
    const std::vector<unsigned char>& row = statement.rowBytes();
    // Where the row's values will start once sealed: with 4 columns the third row starts at 8, and
    // a blob in its second column belongs at 9.
    const std::size_t first = sources_.size() * std::size_t(count);
    // An offset is kept, not a pointer, because bytes_ may move as it grows. The statement must
    // outlive the rows, which convert through it.
    sources_.push_back({&statement, bytes_.size()});
    bytes_.insert(bytes_.end(), row.begin(), row.end());
    // Blobs are read now, while their cursor is open.
    const QList<fb::Column>& columns = statement.columns();
    for (int i = 0; i < count; ++i) {
        const fb::ColumnType type = columns.at(i).type;
        if (type == fb::ColumnType::TextBlob || type == fb::ColumnType::BinaryBlob)
            blobs_.emplace_back(first + std::size_t(i), statement.value(i));
    }
}

void AuditRowSet::add(const QVariantList& values)
{
    const int count = table_->columnCount();
    for (int i = 0; i < count; ++i)
        values_.push_back(i < values.size() ? values.at(i) : QVariant());
}

void AuditRowSet::seal()
{
    // Made only now: the values may have moved while they were added.
    rows_.clear();
    const auto count = std::size_t(table_->columnCount());
    // A table without columns gives no rows, and the division below needs a count above zero.
    if (count == 0)
        return;
    if (!sources_.empty()) {
        // The values of unconverted rows are made at once, each converted when first asked.
        values_.assign(sources_.size() * count, QVariant());
        converted_.assign(values_.size(), 0);
        for (auto& [at, value] : blobs_) {
            // Blobs are already converted, so their flag keeps them from being read again from the
            // bytes.
            values_[at] = std::move(value);
            converted_[at] = 1;
        }
        blobs_.clear();
        rows_.reserve(sources_.size());
        for (std::size_t row = 0; row < sources_.size(); ++row)
            rows_.emplace_back(*table_, values_.data() + row * count,
                               converted_.data() + row * count, *sources_[row].statement,
                               bytes_.data() + sources_[row].bytes);
        return;
    }
    rows_.reserve(values_.size() / count);
    for (std::size_t at = 0; at + count <= values_.size(); at += count)
        rows_.emplace_back(*table_, values_.data() + at);
}

} // namespace fire
