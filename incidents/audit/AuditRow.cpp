#include "incidents/audit/AuditRow.h"

#include "platform/data/DatabaseError.h"

namespace fire {

AuditRow::AuditRow(QString table, std::shared_ptr<const Columns> columns, QVariantList values)
    : table_(std::move(table)), columns_(std::move(columns)), values_(std::move(values))
{
}

QVariant AuditRow::value(const QString& column) const
{
    const auto found = columns_->constFind(column);
    if (found == columns_->constEnd())
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(table_, column));
    return values_.at(found.value());
}

int AuditRow::readsAs(const QString& column) const
{
    return AuditConventions::readsAs(value(column).toString());
}

int AuditRow::integer(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0 : AuditConventions::wholeNumber(v.toString());
}

int AuditRow::wholeNumber(const QString& column) const
{
    return AuditConventions::wholeNumber(value(column).toString());
}

double AuditRow::dateTime(const QString& column) const
{
    return AuditConventions::dayCount(value(column));
}

} // namespace fire
