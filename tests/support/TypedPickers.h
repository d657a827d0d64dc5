#pragma once

class QDate;
class QDateTimeEdit;
class QString;

namespace fire::test {

// As a user types a date-time into a date picker and its time picker: the window made
// active, the date tabbed into, typed over and left with Tab, then the time tabbed into and
// typed over. The focus stays in the time picker, its text not yet taken.
void typeDateAndTime(QDateTimeEdit* date, const QString& dateKeys, QDateTimeEdit* time,
                     const QString& timeKeys);

// The rows of a test table over the two ways a date-time stored on storedDay is typed over,
// the time being typedTime: a new date (the next day) with the time, and the time alone.
// Columns "dateKeys" (empty for the time alone) and "stored" ("yyyy-MM-dd hh:mm:ss").
void addTypedDateTimeRows(const QDate& storedDay);
// 10:30:15 as keys for an "hh:mm:ss" picker.
extern const char* const typedTime;

} // namespace fire::test
