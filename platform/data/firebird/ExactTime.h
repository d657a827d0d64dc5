#pragma once

#include <optional>
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace fire::fb {

// A TIME or TIMESTAMP to the engine's 1/10,000 s. Values on whole milliseconds read as
// QTime and QDateTime; one with a finer part reads as this, so that writing it back (or
// comparing it with the stored one) keeps every digit. A QVariant holding it converts
// to QDateTime, QTime and QString. Like every timestamp of the data layer it is a
// wall-clock value: no time zone, no daylight-saving gap.
class ExactTime {
public:
    static constexpr qint64 ticksPerSecond = 10000;
    static constexpr qint64 ticksPerDay = 86400 * ticksPerSecond;

    ExactTime() = default;
    // A null date makes a TIME.
    ExactTime(const QDate& date, qint64 ticks);

    const QDate& date() const { return date_; }
    qint64 ticks() const { return ticks_; }
    bool isTimeOnly() const { return date_.isNull(); }

    // The value to the millisecond below, as a UTC (wall-clock) QDateTime or QTime.
    QDateTime toDateTime() const;
    QTime toTime() const;
    // "2024-03-10 02:30:00.1234", or "02:30:00.1234" for a TIME.
    QString toString() const;

    // Whole milliseconds of a day as ticks, and back (the finer part cut off).
    static qint64 ticksOf(const QTime& time);
    static QTime timeOf(qint64 ticks);
    // "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.ffff]]" (or with a "T"), "hh:mm[:ss[.ffff]]".
    // Digits after the fourth decimal are cut off, as the engine does.
    static std::optional<ExactTime> fromString(const QString& text);

    friend bool operator==(const ExactTime& a, const ExactTime& b)
    {
        return a.date_ == b.date_ && a.ticks_ == b.ticks_;
    }
    friend bool operator!=(const ExactTime& a, const ExactTime& b) { return !(a == b); }

private:
    // Makes the QVariant conversions known, once; every value made calls it.
    static void registerType();

    QDate date_;
    qint64 ticks_ = 0;
};

} // namespace fire::fb

Q_DECLARE_METATYPE(fire::fb::ExactTime)
