#include "platform/data/WallClock.h"

namespace fire {

QDateTime wallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime& dateTime)
{
    return dateTime.timeSpec() == Qt::UTC ? dateTime : wallClock(dateTime.date(), dateTime.time());
}

} // namespace fire
