/*
 * Serves a long list of IDs through one IN list of fixed length: a caller binds from 0, then from
 * each returned end, until that reaches ids.size().
 */
#include "platform/data/IdListParams.h"

#include "platform/data/Query.h"

#include <algorithm>
#include <QStringList>

namespace fire {

IdListParams::IdListParams(int count, const QString& prefix)
    : count_(std::max(count, 1)), prefix_(prefix)
{
}

QString IdListParams::placeholders() const
{
    QStringList names;
    for (int i = 0; i < count_; ++i)
        names << QStringLiteral(":%1%2").arg(prefix_).arg(i);
    return names.join(QStringLiteral(", "));
}

// first must lie below ids.size(), as there must be a last ID to repeat. With four places, IDs 7,
// 8, 9 bind as 7, 8, 9, 9.
std::size_t IdListParams::bind(Query& query, const std::vector<int>& ids, std::size_t first) const
{
    const std::size_t end = std::min(ids.size(), first + std::size_t(count_));
    for (int i = 0; i < count_; ++i)
        query.paramByName(prefix_ + QString::number(i)).setValue(ids[source(first, end, i)]);
    return end;
}

} // namespace fire
