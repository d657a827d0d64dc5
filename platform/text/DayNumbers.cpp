/*
 * Converts between calendar dates and day numbers and does date arithmetic on the latter.
 * Conversions go through Qt's Julian day, shifted so that the first valid day is 0. Bad input is
 * answered with badDate, an empty optional or an invalid QDate; incDate and incDateTrunc pass a
 * bad day number on as badDate, so their calls can be chained without checks in between.
 */
#include "platform/text/DayNumbers.h"

#include <algorithm>
#include <array>

namespace fire {

namespace {

const qint64 firstJulianDay = QDate(minDayNumberYear, 1, 1).toJulianDay();
const qint64 lastJulianDay = QDate(maxDayNumberYear, 12, 31).toJulianDay();

// Takes 64 bits so that incDate can test a sum before narrowing it; the last valid number is
// 876581.
bool isDayNumber(qint64 dayNumber)
{
    return dayNumber >= 0 && dayNumber <= lastJulianDay - firstJulianDay;
}

// Month arithmetic: the month and year dayNumber moves to, with its day kept as it was.
std::optional<Dmy> shiftMonths(int dayNumber, int months, int years)
{
    std::optional<Dmy> dmy = dayNumberToDmy(dayNumber);
    if (!dmy)
        return std::nullopt;
    // In 64 bits: a year count from outside may be any int, and the sum must not wrap.
    const qint64 monthIndex = (qint64(dmy->year) + years) * 12 + (dmy->month - 1) + months;
    if (monthIndex < qint64(minDayNumberYear) * 12 ||
        monthIndex >= qint64(maxDayNumberYear + 1) * 12)
        return std::nullopt;
    // The index counts months from year 0: 31 January 2023 plus one month is 24277, which gives
    // year 2023 and month 2, with the day still 31.
    dmy->year = int(monthIndex / 12);
    dmy->month = int(monthIndex % 12) + 1;
    return dmy;
}

} // namespace

int resolveTwoDigitYear(int year)
{
    if (year < 0 || year > 99)
        return year;
    return year >= 90 ? 1900 + year : 2000 + year;
}

int resolveTwoDigitYearForPicker(int year)
{
    if (year < 0 || year > 99)
        return year;
    return year >= 50 ? 1900 + year : 2000 + year;
}

int dmyToDayNumber(int day, int month, int year)
{
    // Resolved before the range check, so year 95 passes as 1995; dayNumberFromDate takes the year
    // as it stands.
    year = resolveTwoDigitYear(year);
    if (year < minDayNumberYear || year > maxDayNumberYear || !QDate::isValid(year, month, day))
        return badDate;
    return int(QDate(year, month, day).toJulianDay() - firstJulianDay);
}

std::optional<Dmy> dayNumberToDmy(int dayNumber)
{
    if (!isDayNumber(dayNumber))
        return std::nullopt;
    const QDate date = QDate::fromJulianDay(firstJulianDay + dayNumber);
    return Dmy{date.day(), date.month(), date.year()};
}

int dayNumberFromDate(const QDate& date)
{
    if (!date.isValid() || date.year() < minDayNumberYear || date.year() > maxDayNumberYear)
        return badDate;
    return int(date.toJulianDay() - firstJulianDay);
}

QDate dateFromDayNumber(int dayNumber)
{
    if (!isDayNumber(dayNumber))
        return {};
    return QDate::fromJulianDay(firstJulianDay + dayNumber);
}

int incDate(int dayNumber, int days, int months, int years)
{
    const std::optional<Dmy> moved = shiftMonths(dayNumber, months, years);
    if (!moved)
        return badDate;
    // Counting from the first of the month lets a day past the month's end run on into the next.
    const qint64 result =
        qint64(dmyToDayNumber(1, moved->month, moved->year)) + (moved->day - 1) + days;
    // 31 August plus one month counts 30 days from 1 September and lands on 1 October. days may be
    // negative, so both ends of the range matter.
    return isDayNumber(result) ? int(result) : badDate;
}

int incDateTrunc(int dayNumber, int months, int years)
{
    const std::optional<Dmy> moved = shiftMonths(dayNumber, months, years);
    if (!moved)
        return badDate;
    const int lastDay = QDate(moved->year, moved->month, 1).daysInMonth();
    return dmyToDayNumber(std::min(moved->day, lastDay), moved->month, moved->year);
}

int dayOfWeek(int dayNumber)
{
    // Past this test the number is not negative, so neither is the remainder below: day 0 gives 7,
    // day 1 gives 1.
    if (!isDayNumber(dayNumber))
        return 0;
    // 1 January 1600 was a Saturday.
    return (dayNumber + 6) % 7 + 1;
}

QString weekdayName(int weekday)
{
    static const std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    if (weekday < 1 || weekday > 7)
        return {};
    // Weekdays count from 1, the array from 0.
    return QString::fromLatin1(names[weekday - 1]);
}

} // namespace fire
