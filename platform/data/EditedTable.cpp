/*
 * Derives column lists from a table's description: the columns a dataset writes, and a narrower
 * description for one that writes only some of them.
 */
#include "platform/data/EditedTable.h"

namespace fire {

QStringList EditedTable::Names(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList EditedTable::written() const
{
    QStringList all;
    for (const QString& key : keys)
        if (!columns.contains(key, Qt::CaseInsensitive))
            all << key;
    all << columns;
    return all;
}

EditedTable EditedTable::writingOnly(const QStringList& only) const
{
    // The initializers follow the order of the struct's members, so a member added in between
    // shifts them.
    EditedTable part{table, keys, only, procedure, readOnly, derived};
    for (const QString& column : columns)
        if (!only.contains(column, Qt::CaseInsensitive) &&
            !keys.contains(column, Qt::CaseInsensitive))
            part.readOnly << column;
    // A column now written must not stay listed as read-only.
    for (const QString& column : only)
        part.readOnly.removeAll(column);
    return part;
}

} // namespace fire
