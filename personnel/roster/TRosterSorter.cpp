/*
 * Picks the letter by the days since the start, modulo the pattern's length: with AABB, five days
 * after the start gives index 5 % 4 = 1, an A.
 */
#include "personnel/roster/TRosterSorter.h"

#include "platform/text/DayNumbers.h"

namespace fire {

QString TRosterSorter::ShiftLetter(const QString& pattern, const QDateTime& startDate,
                                   const QDateTime& date)
{
    if (pattern.isEmpty())
        return {};
    const int start = dayNumberFromDate(startDate.date());
    const int day = dayNumberFromDate(date.date());
    if (start == badDate || day == badDate || day < start)
        return {};
    return QString(pattern.at((day - start) % pattern.size()));
}

} // namespace fire
