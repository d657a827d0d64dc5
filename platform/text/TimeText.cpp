/*
 * Decides whether a text reads as a time of day: a pattern fixes its shape, then the captured
 * numbers are checked against their ranges.
 */
#include "platform/text/TimeText.h"

#include <QRegularExpression>

namespace fire {

bool TimeText::readsAsTime(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp]\\.?[Mm]\\.?)?$"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const bool twelveHour = !match.captured(4).isEmpty();
    // With AM or PM the hour runs from 1 to 12, so 12:30 AM passes while 0:30 AM and 13:05 PM do
    // not.
    if (twelveHour ? hour < 1 || hour > 12 : hour > 23)
        return false;
    return minute <= 59 && second <= 59;
}

} // namespace fire
