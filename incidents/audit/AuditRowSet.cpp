#include "incidents/audit/AuditRowSet.h"

#include "platform/data/firebird/Firebird.h"

namespace fire {

AuditRowSet::AuditRowSet(std::shared_ptr<const AuditTable> table) : table_(std::move(table)) {}

void AuditRowSet::clear()
{
    rows_.clear();
    values_.clear();
}

void AuditRowSet::add(const fb::Statement& statement)
{
    const int count = table_->columnCount();
    for (int i = 0; i < count; ++i)
        values_.push_back(statement.value(i));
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
    for (std::size_t at = 0; at + count <= values_.size(); at += count)
        rows_.emplace_back(*table_, values_.data() + at);
}

} // namespace fire
