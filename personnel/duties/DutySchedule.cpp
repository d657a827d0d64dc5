/*
 * Works out by counting days whether a duty is due, without reading any data itself.
 */
#include "personnel/duties/DutySchedule.h"

#include "core/util/TextHelpers.h"

namespace fire {

bool DutyFallsDue(const QVariant& startDay, const QVariant& frequency, QDate day)
{
    if (frequency.isNull())
        return false;
    const int every = frequency.toInt();
    if (every == 1)
        return true;
    // A negative frequency would count backwards from the start day.
    if (every < 1)
        return false;
    const QDate start = startDay.isNull() ? QDate() : startDay.toDate();
    if (!start.isValid() || !day.isValid())
        return false;
    if (start == day)
        return true;
    const int days = DaysBetween(start, day);
    // With a frequency of 7, a gap of 14 days gives quotient 2 and remainder 0, so due; a gap of 3
    // gives quotient 0, not due.
    return days / every > 0 && days % every == 0;
}

} // namespace fire
