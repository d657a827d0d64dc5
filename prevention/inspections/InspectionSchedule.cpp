/*
 * Works out the next inspection date and the hours worked from the arguments alone, without any
 * state. Missing input gives an empty or unchanged result instead of an error, so the caller has
 * to test for it.
 */
#include "prevention/inspections/InspectionSchedule.h"

#include "platform/data/WallClock.h"
#include "platform/text/DayNumbers.h"

namespace fire {

std::optional<QDateTime> InspectionSchedule::NextInspectionDate(const QDateTime& inspection,
                                                                const QString& schedulingCode)
{
    if (!inspection.isValid() || inspection.date().isNull())
        return std::nullopt;
    bool number = false;
    int months = schedulingCode.trimmed().toInt(&number);
    if (!number)
        months = 0;
    const int day = incDate(dayNumberFromDate(inspection.date()), 0, months, 0);
    const QDate next = dateFromDayNumber(day);
    if (!next.isValid())
        return std::nullopt;
    return QDateTime(next, QTime(0, 0));
}

InspectionSchedule::Hours InspectionSchedule::HoursWorked(const QDateTime& start,
                                                          const QDateTime& finish)
{
    const QTime midnight(0, 0);
    if (!start.isValid() || !finish.isValid() || start.time() == midnight ||
        finish.time() == midnight)
        return {};
    // A time kept without its date counts from the time of day alone.
    const qint64 seconds = isTimeOfDayAlone(start) || isTimeOfDayAlone(finish)
                               ? start.time().secsTo(finish.time())
                               : start.secsTo(finish);
    // Bare times of 22:00 and 02:00 give minus 20 hours and end here, as there is no date to show
    // that midnight was passed. Equal times give 0.00.
    if (seconds < 0)
        return {HoursResult::FinishBeforeStart, {}};
    const qint64 minutes = seconds / 60;
    // Hours and minutes as hundredths of an hour, rounded to the nearest.
    const qint64 hundredths = (minutes / 60) * 100 + ((minutes % 60) * 100 + 30) / 60;
    // For 100 minutes, 1 hour gives 100 and the other 40 minutes give (4000 + 30) / 60 = 67, so
    // the result is 1.67.
    return {HoursResult::Computed, Decimal(hundredths, 2)};
}

} // namespace fire
