#pragma once

#include <functional>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace fire {

// The roster day the department is on now, whether a roster shown is that day, and how long
// until the day rolls over. The clock can be set, so that a count-down can be seen at any time.
class RosterClock {
public:
    // The present moment: the clock set, else the wall clock.
    static QDateTime Now();
    // Replaces the clock; an empty function puts the wall clock back.
    static void Set(std::function<QDateTime()> clock);

    // The roster day under way at a moment, for a daily start time.
    static QDate CurrentDay(const QDateTime& now, const QTime& start);

    struct Banner {
        QString text;
        QColor colour;
    };
    // "Current Roster" in green for the current day; the day before, the day after and any
    // other day in red.
    static Banner BannerFor(const QDate& shown, const QDateTime& now, const QTime& start);
    // "Roster Rolls over in ..." from a time of day to the daily start, to the minute.
    static QString RollOverText(const QTime& now, const QTime& start);
};

} // namespace fire
