#pragma once

#include <ctime>
#include <QByteArray>
#include <QtGlobal>

namespace fire::test {

// Runs the program's local time in another zone (an IANA name such as "America/New_York")
// for the guard's lifetime, then puts back the zone it found.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (old_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", old_);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray old_;
};

} // namespace fire::test
