/*
 * Decides when two keys, or a key and a stored value, count as equal: by number for integers, by
 * exact text for the rest.
 */
#include "incidents/audit/AuditKey.h"

namespace fire {

bool AuditKey::isInteger(const QVariant& key)
{
    const int type = key.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
}

std::optional<qint64> AuditKey::of(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (isInteger(value))
        return value.toLongLong();
    bool ok = false;
    const qint64 key = value.toString().toLongLong(&ok);
    // The number must print back as the same text, so "5" gives 5 while "05" and "+5" give none.
    return ok && QString::number(key) == value.toString() ? std::optional<qint64>(key)
                                                          : std::nullopt;
}

bool AuditKey::same(const QVariant& a, const QVariant& b)
{
    if (isInteger(a) && isInteger(b))
        return a.toLongLong() == b.toLongLong();
    return a.toString() == b.toString();
}

} // namespace fire
