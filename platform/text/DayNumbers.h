#pragma once

#include <optional>
#include <QDate>
#include <QString>

namespace fire {

// Dates as day numbers: 1 January 1600 is day 0. Years 1600 to 3999 are valid; badDate
// stands for anything else.
inline constexpr int badDate = -1;
inline constexpr int minDayNumberYear = 1600;
inline constexpr int maxDayNumberYear = 3999;

struct Dmy {
    int day = 0;
    int month = 0;
    int year = 0;
    friend bool operator==(const Dmy&, const Dmy&) = default;
};

// A year 0..99 is taken in the window that starts in 1990 (90..99 -> 1990s, 00..89 ->
// 2000..2089); other years are returned unchanged.
int resolveTwoDigitYear(int year);
// The date pickers' window: 00..49 -> 2000..2049, 50..99 -> 1950..1999; other years are
// returned unchanged.
int resolveTwoDigitYearForPicker(int year);

// badDate when the date does not exist or lies outside the valid years.
int dmyToDayNumber(int day, int month, int year);
std::optional<Dmy> dayNumberToDmy(int dayNumber);
int dayNumberFromDate(const QDate& date);
// An invalid QDate for a bad day number.
QDate dateFromDayNumber(int dayNumber);

// Adds days, months and years. When the day lies beyond the end of the resulting month the
// extra days carry into the next month: 31 January + 1 month = 3 March (2 March in a leap
// year).
int incDate(int dayNumber, int days, int months, int years);
// Adds months and years; a day beyond the end of the resulting month becomes its last day:
// 31 January + 1 month = 28 (or 29) February.
int incDateTrunc(int dayNumber, int months, int years);

// 1 = Sunday .. 7 = Saturday; 0 for a bad day number.
int dayOfWeek(int dayNumber);
// "Sunday" for 1 .. "Saturday" for 7; empty for anything else.
QString weekdayName(int weekday);

} // namespace fire
