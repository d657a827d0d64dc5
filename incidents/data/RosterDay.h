#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace fire {

// The duty day a moment belongs to. The time of day of ROSTER_METHOD.SHIFT_START_DATE
// starts the duty day; a moment before it still belongs to the day before.
class RosterDay {
public:
    // The shift start of the department's rostering method, else of the first department's
    // (by FDID); midnight when the table is empty or the start is not set.
    static QTime ShiftStart(const QString& databaseName, const QString& fdid);
    // The roster day of a moment: its date, or the day before when its time of day is
    // earlier than the shift start (the start itself belongs to the new day). A moment at
    // exactly midnight is a date without a time and keeps its date.
    static QDate Of(const QDateTime& moment, const QTime& shiftStart);
};

} // namespace fire
