#pragma once

#include <optional>
#include <QString>
#include <QTime>

namespace fire {

// The daily start time as the rostering method shows it, "hh:mmAM" (07:00AM, 06:30PM),
// written and read the same on every workstation, whatever its time settings.
class StartTimeText {
public:
    // "hh:mm:ss" without the seconds on a 12-hour clock, then AM or PM.
    static QString format(const QTime& time);
    // The time of a "hh:mmAM" text; a text without the mark reads as a 24-hour clock.
    // Nothing for a text that is no time of day ("25:00AM", "  :  ").
    static std::optional<QTime> parse(const QString& text);
};

} // namespace fire
