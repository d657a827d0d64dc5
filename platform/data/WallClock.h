#pragma once

#include <QDateTime>

namespace fire {

// Every timestamp of the program is a wall-clock value: the date and time as the clock on
// the wall showed them, held as a UTC QDateTime, which knows no zone and no daylight-saving
// gap. Datasets, windows and checks all use it, so values compare as the clock reads.
QDateTime wallClock(const QDate& date, const QTime& time);
// The same wall-clock date and time, whether it is held as local time or as UTC.
QDateTime wallClock(const QDateTime& dateTime);

// A time of day kept without its date (a finish time typed with the date left blank) is held
// on the zero date, 30 December 1899, as the program's date values have always held it.
QDateTime timeOfDayAlone(const QTime& time);
// The value is a time of day without its date.
bool isTimeOfDayAlone(const QDateTime& value);

} // namespace fire
