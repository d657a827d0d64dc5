/*
 * Tells which roster day a moment belongs to and how long until the next one starts. A roster day
 * begins at a given start time, not at midnight; the banner compares days, while the countdown
 * uses times alone. Set can replace the clock behind Now.
 */
#include "personnel/roster/RosterClock.h"

namespace fire {

namespace {

// A static inside the function exists by its first use, whatever the start-up order. Empty means
// the system clock.
std::function<QDateTime()>& setClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QString counted(int number, const char* one, const char* many)
{
    return QString::number(number) + QLatin1String(number == 1 ? one : many);
}

} // namespace

QDateTime RosterClock::Now()
{
    const std::function<QDateTime()>& clock = setClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

void RosterClock::Set(std::function<QDateTime()> clock)
{
    setClock() = std::move(clock);
}

// With a start of 08:00, 07:59 on the 5th still gives the 4th.
QDate RosterClock::CurrentDay(const QDateTime& now, const QTime& start)
{
    // The start itself already belongs to the new day; midnight still to the day before
    // when the day starts later.
    return now.time() >= start ? now.date() : now.date().addDays(-1);
}

RosterClock::Banner RosterClock::BannerFor(const QDate& shown, const QDateTime& now,
                                           const QTime& start)
{
    const QColor green(0x00, 0x80, 0x00);
    const QColor red(0xFF, 0x00, 0x00);
    switch (CurrentDay(now, start).daysTo(shown)) {
    case 0:
        return {QStringLiteral("Current Roster"), green};
    case -1:
        return {QStringLiteral("Yesterday's Roster"), red};
    case 1:
        return {QStringLiteral("Tommorrow's Roster"), red};
    default:
        return {QStringLiteral("Not the current Roster"), red};
    }
}

QString RosterClock::RollOverText(const QTime& now, const QTime& start)
{
    const int h1 = now.hour();
    const int m1 = now.minute();
    int h2 = start.hour();
    int m2 = start.minute();
    // Borrows an hour: at 07:59, a start of 08:00 becomes 7 and 60, leaving 1 minute.
    if (m2 < m1) {
        m2 += 60;
        h2 -= 1;
    }
    // The start is tomorrow: at 08:30, a start of 08:00 is now 7, becomes 31, and leaves 23 hours
    // and 30 minutes.
    if (h2 < h1)
        h2 += 24;
    const int hours = h2 - h1;
    const int minutes = m2 - m1;
    if (hours == 0 && minutes == 0)
        return QStringLiteral("Roster has just rolled over!");
    QString text = QStringLiteral("Roster Rolls over in ");
    if (hours != 0)
        text += counted(hours, " hour", " hours") + QStringLiteral(" and ");
    return text + counted(minutes, " minute.", " minutes.");
}

} // namespace fire
