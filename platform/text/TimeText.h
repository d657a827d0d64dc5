#pragma once

#include <QString>

namespace fire {

// A time of day kept as text (a calendar event's time): hours and minutes, seconds if
// given, on the 24-hour clock or with AM/PM, as the system writes a time and as users type
// one.
class TimeText {
public:
    static bool readsAsTime(const QString& text);
};

} // namespace fire
