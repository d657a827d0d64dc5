/*
 * Pairs a date and a time under UTC without converting them, and uses one fixed date to mark a
 * time of day that came without its own.
 */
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

namespace {

const QDate zeroDate(1899, 12, 30);

} // namespace

QDateTime timeOfDayAlone(const QTime& time)
{
    return wallClock(zeroDate, time);
}

bool isTimeOfDayAlone(const QDateTime& value)
{
    return value.isValid() && value.date() == zeroDate;
}

} // namespace fire
