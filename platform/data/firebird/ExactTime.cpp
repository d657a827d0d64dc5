/*
 * Holds a date and a count of 1/10,000 s ticks since midnight, and turns them into Qt values and
 * text and back. A null date marks a time alone, and each conversion tests for it where it
 * matters. The constructor that takes values also registers the QVariant conversions.
 */
#include "platform/data/firebird/ExactTime.h"

#include <QRegularExpression>

namespace fire::fb {

ExactTime::ExactTime(const QDate& date, qint64 ticks) : date_(date), ticks_(ticks)
{
    registerType();
}

QDateTime ExactTime::toDateTime() const
{
    // A time alone is placed on 17 November 1858, the engine's day 0.
    return QDateTime(date_.isNull() ? QDate(1858, 11, 17) : date_, toTime(), Qt::UTC);
}

QTime ExactTime::toTime() const
{
    return timeOf(ticks_);
}

QString ExactTime::toString() const
{
    const qint64 seconds = ticks_ / ticksPerSecond;
    const QString time = QStringLiteral("%1:%2:%3.%4")
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                             .arg(ticks_ % ticksPerSecond, 4, 10, QLatin1Char('0'));
    if (date_.isNull())
        return time;
    return date_.toString(Qt::ISODate) + QLatin1Char(' ') + time;
}

qint64 ExactTime::ticksOf(const QTime& time)
{
    // One millisecond is ten ticks: 02:30:00.123 is 9,000,123 ms and so 90,001,230 ticks.
    return static_cast<qint64>(time.msecsSinceStartOfDay()) * (ticksPerSecond / 1000);
}

QTime ExactTime::timeOf(qint64 ticks)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ticks / (ticksPerSecond / 1000)));
}

std::optional<ExactTime> ExactTime::fromString(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{4})-(\\d{1,2})-(\\d{1,2}))?(?:(?:^|[ T])\\s*(\\d{1,2}):(\\d{2})"
                       "(?::(\\d{2})(?:\\.(\\d+))?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    // Each part of the pattern is optional, so an empty text matches too and has to be refused
    // here.
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(4) == 0))
        return std::nullopt;
    QDate date;
    if (m.capturedLength(1)) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid())
            return std::nullopt;
    }
    qint64 ticks = 0;
    if (m.capturedLength(4)) {
        const int hour = m.captured(4).toInt();
        const int minute = m.captured(5).toInt();
        const int second = m.captured(6).toInt();
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        // Pads or cuts the fraction to four digits: "5" becomes "5000", "12345" becomes "1234",
        // and no fraction gives 0.
        const QString fraction = (m.captured(7) + QStringLiteral("000")).left(4);
        ticks = ((hour * 60 + minute) * 60 + second) * ticksPerSecond + fraction.toInt();
    }
    return ExactTime(date, ticks);
}

void ExactTime::registerType()
{
    // The static's initializer runs once, even when several threads make their first value
    // together.
    static const bool registered = [] {
        QMetaType::registerConverter<ExactTime, QDateTime>(&ExactTime::toDateTime);
        QMetaType::registerConverter<ExactTime, QTime>(&ExactTime::toTime);
        QMetaType::registerConverter<ExactTime, QString>(&ExactTime::toString);
        return true;
    }();
    (void)registered;
}

} // namespace fire::fb
