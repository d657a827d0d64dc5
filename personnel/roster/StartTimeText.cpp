/*
 * Turns a time into 12-hour text by arithmetic and reads such text back through a pattern that
 * also takes one hour digit and a lone A or P.
 */
#include "personnel/roster/StartTimeText.h"

#include <QRegularExpression>

namespace fire {

QString StartTimeText::format(const QTime& time)
{
    // An invalid time shows as midnight, 12:00AM.
    const QTime shown = time.isValid() ? time : QTime(0, 0);
    // Hours 0 and 12 both show as 12; 18 % 12 gives 6.
    const int hour = shown.hour() % 12 == 0 ? 12 : shown.hour() % 12;
    return QStringLiteral("%1:%2%3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(shown.minute(), 2, 10, QLatin1Char('0'))
        .arg(shown.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QTime> StartTimeText::parse(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm]?)?\\s*$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const QString mark = match.captured(3).toUpper();
    if (minute > 59)
        return std::nullopt;
    if (mark.isEmpty()) {
        if (hour > 23)
            return std::nullopt;
    } else {
        if (hour > 12)
            return std::nullopt;
        // 12 becomes 0 before PM adds 12, so 12:15AM is 00:15 and 12:15PM stays 12:15.
        hour %= 12;
        if (mark.startsWith(QLatin1Char('P')))
            hour += 12;
    }
    return QTime(hour, minute);
}

} // namespace fire
