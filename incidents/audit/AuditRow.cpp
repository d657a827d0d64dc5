#include "incidents/audit/AuditRow.h"

#include "platform/data/DatabaseError.h"

namespace fire {

const QVariant& AuditRow::value(const QString& column) const
{
    const int index = table_->indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(table(), column));
    return values_[index];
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
