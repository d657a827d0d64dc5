#pragma once

#include "platform/data/ColumnRange.h"

#include <QHash>
#include <QString>

namespace fire {

class Database;

// Every declared range of one database, read from its constraints once, views' columns
// mapped to the table columns they show.
class ColumnRanges {
public:
    static ColumnRanges read(Database& db);
    const ColumnRange* of(const QString& relation, const QString& column) const;

private:
    QHash<QString, ColumnRange> ranges_; // "RELATION.COLUMN"
};

} // namespace fire
