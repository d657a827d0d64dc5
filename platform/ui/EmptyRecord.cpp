/*
 * Decides whether a dialog's OK has anything to store, and tells the user when it has not. Both
 * refusals first pull pending text out of the boxes into the row, then judge the row.
 */
#include "platform/ui/EmptyRecord.h"

#include "platform/data/DataSet.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"

namespace fire {

bool EmptyRecord::holdsValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (Decimal::isNumber(value))
        return !Decimal::sameNumber(value, 0);
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().isValid();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().isValid();
    return !value.toString().trimmed().isEmpty();
}

bool EmptyRecord::holdsInformation(const DataSet& row, const QStringList& columns)
{
    // An empty dataset in edit still has a row to look at: the new one not yet posted.
    if (!row.isOpen() || (row.isEmpty() && !row.isEditing()))
        return false;
    for (const QString& column : columns)
        if (holdsValue(row.fieldByName(column).value()))
            return true;
    return false;
}

bool EmptyRecord::refusesUntyped(DataSet& row)
{
    if (!row.isOpen() || !row.isEditing())
        return false;
    // Must come before the test, or text still waiting in a box would not count as typing.
    row.updateRecord();
    if (!row.isUntypedInsert())
        return false;
    Messages::information(message());
    return true;
}

bool EmptyRecord::refusesEmpty(DataSet& row, const QStringList& columns)
{
    if (row.isOpen() && row.isEditing())
        row.updateRecord();
    // An empty column list finds no value, so the row is refused.
    if (holdsInformation(row, columns))
        return false;
    Messages::information(message());
    return true;
}

} // namespace fire
