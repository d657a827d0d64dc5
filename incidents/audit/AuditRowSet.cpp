#include "incidents/audit/AuditRowSet.h"

#include "platform/data/firebird/Firebird.h"

namespace fire {

AuditRowSet::AuditRowSet(std::shared_ptr<const AuditTable> table) : table_(std::move(table)) {}

void AuditRowSet::clear()
{
    rows_.clear();
    values_.clear();
    converted_.clear();
    sources_.clear();
    bytes_.clear();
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
    if (sources_.size() * std::size_t(count) != values_.size()) {
        add(statement);
        return;
    }
    const std::vector<unsigned char>& row = statement.rowBytes();
    sources_.push_back({&statement, bytes_.size()});
    bytes_.insert(bytes_.end(), row.begin(), row.end());
    const std::size_t first = values_.size();
    values_.resize(first + std::size_t(count));
    converted_.resize(first + std::size_t(count), 0);
    const QList<fb::Column>& columns = statement.columns();
    for (int i = 0; i < count; ++i) {
        const fb::ColumnType type = columns.at(i).type;
        if (type == fb::ColumnType::TextBlob || type == fb::ColumnType::BinaryBlob) {
            values_[first + std::size_t(i)] = statement.value(i);
            converted_[first + std::size_t(i)] = 1;
        }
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
    if (count == 0)
        return;
    rows_.reserve(values_.size() / count);
    const bool unconverted = !sources_.empty() && sources_.size() * count == values_.size();
    for (std::size_t at = 0, row = 0; at + count <= values_.size(); at += count, ++row) {
        if (unconverted)
            rows_.emplace_back(*table_, values_.data() + at, converted_.data() + at,
                               *sources_[row].statement, bytes_.data() + sources_[row].bytes);
        else
            rows_.emplace_back(*table_, values_.data() + at);
    }
}

} // namespace fire
