#pragma once

#include <QDateTime>

namespace fire {

// Every timestamp of the program is a wall-clock value: the date and time as the clock on
// the wall showed them, held as a UTC QDateTime, which knows no zone and no daylight-saving
// gap. Datasets, windows and checks all use it, so values compare as the clock reads.
QDateTime wallClock(const QDate& date, const QTime& time);
// The same wall-clock date and time, whether it is held as local time or as UTC.
QDateTime wallClock(const QDateTime& dateTime);

} // namespace fire
