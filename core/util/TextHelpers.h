#pragma once

#include <QDate>
#include <QString>

namespace fire {

// 1 "Sunday" .. 7 "Saturday"; empty for any other number.
QString DayName(int day);
// "Last, First" and, with a middle name, " M."; empty when all three are blank.
QString FormatPersonName(const QString& first, const QString& middle, const QString& last);
// Day number of second minus day number of first (days from 1 January 1600; an invalid
// or out-of-range date counts as the bad-date value -1).
int DaysBetween(QDate first, QDate second);
// Only the digits of a text: the phone edits show brackets and a dash that are not stored.
QString DigitsOnly(const QString& value);
// Opens a web address, a mailto: address or a file; a warning box when that fails.
void OpenURL(const QString& address);

} // namespace fire
