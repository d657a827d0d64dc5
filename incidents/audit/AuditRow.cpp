#include "incidents/audit/AuditRow.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/Firebird.h"

namespace fire {

const QVariant& AuditRow::value(const QString& column) const
{
    const int index = table_->indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(table(), column));
    if (converted_ && !converted_[index]) {
        // The values are the row set's own, held for it until asked.
        const_cast<QVariant&>(values_[index]) = source_->valueIn(bytes_, index);
        converted_[index] = 1;
    }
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
