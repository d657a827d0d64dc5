#include "incidents/audit/AuditRow.h"

#include "platform/data/DatabaseError.h"

namespace fire {

AuditRow::AuditRow(QString table, std::shared_ptr<const Columns> columns, QVariantList values)
    : table_(std::move(table)), columns_(std::move(columns)), values_(std::move(values))
{
}

const QVariant& AuditRow::value(const QString& column) const
{
    const auto found = columns_->constFind(column);
    if (found == columns_->constEnd())
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(table_, column));
    return values_.at(found.value());
}

int AuditRow::readsAs(const QString& column) const
{
    return AuditConventions::readsAs(value(column));
}

int AuditRow::integer(const QString& column) const
{
    return AuditConventions::wholeNumber(value(column));
}

int AuditRow::wholeNumber(const QString& column) const
{
    return AuditConventions::wholeNumber(value(column));
}

double AuditRow::dateTime(const QString& column) const
{
    return AuditConventions::dayCount(value(column));
}

} // namespace fire
