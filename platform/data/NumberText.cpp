/*
 * Decides whether text is a number by matching it against one of three patterns, picked by whether
 * the column's decimals are zero, negative or positive.
 */
#include "platform/data/NumberText.h"

#include <QRegularExpression>

namespace fire {

bool NumberText::fits(const QString& text, int decimals)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression fixed(QStringLiteral("^-?([0-9]+)?(\\.([0-9]*))?$"));
    static const QRegularExpression floating(
        QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
    if (decimals == 0)
        return whole.match(text).hasMatch();
    if (decimals < 0)
        return floating.match(text).hasMatch();
    // The pattern alone also accepts "-" and ".", hence the digit check; with 2 decimals "12.50"
    // fits, "12.505" does not.
    const QRegularExpressionMatch match = fixed.match(text);
    // Some digit, before or after the point.
    return match.hasMatch() && !(match.captured(1).isEmpty() && match.captured(3).isEmpty()) &&
           match.captured(3).size() <= decimals;
}

} // namespace fire
