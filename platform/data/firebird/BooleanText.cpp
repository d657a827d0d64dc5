/*
 * Trims and upper-cases the text, then looks it up whole in two fixed word lists, so " y " gives
 * true, while an empty text or "2" is in neither and gives nullopt, not false.
 */
#include "platform/data/firebird/BooleanText.h"

#include <QStringList>

namespace fire::fb {

std::optional<bool> booleanFromText(const QString& text)
{
    static const QStringList yes = {QStringLiteral("TRUE"), QStringLiteral("T"),
                                    QStringLiteral("YES"), QStringLiteral("Y"),
                                    QStringLiteral("1")};
    static const QStringList no = {QStringLiteral("FALSE"), QStringLiteral("F"),
                                   QStringLiteral("NO"), QStringLiteral("N"), QStringLiteral("0")};
    const QString t = text.trimmed().toUpper();
    if (yes.contains(t))
        return true;
    if (no.contains(t))
        return false;
    return std::nullopt;
}

} // namespace fire::fb
