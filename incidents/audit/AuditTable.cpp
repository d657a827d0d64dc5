/*
 * Maps column names to positions, with a small cache by text address in front of the hash.
 */
#include "incidents/audit/AuditTable.h"

#include <cstdint>

namespace fire {

AuditTable::AuditTable(QString name, const QStringList& columns)
    : name_(std::move(name)), count_(int(columns.size()))
{
    columns_.reserve(columns.size());
    for (int i = 0; i < count_; ++i) {
        names_ << columns.at(i).toUpper();
        // Of two columns with one name the later position wins.
        columns_.insert(names_.last(), i);
    }
}

int AuditTable::indexOf(const QString& column) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(column.constData());
    // Names that fall on one slot replace each other, which costs only a new lookup.
    Asked& asked = asked_[((at >> 3) ^ (at >> 11)) % asked_.size()];
    if (asked.name.constData() == column.constData() && asked.name.size() == column.size())
        return asked.index;
    const int index = columns_.value(column, -1);
    asked = {column, index};
    return index;
}

} // namespace fire
