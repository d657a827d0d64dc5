/*
 * Builds both halves of a text search: the SQL condition and the value to bind to its parameter.
 * condition and conditionAnyCase go with a value from beginsWith or contains. beginsWithAnyCase
 * takes the typed text unescaped, because STARTING WITH has no wildcards and would match added
 * backslashes literally.
 */
#include "platform/data/LikePattern.h"

#include <algorithm>

namespace fire {

namespace {

constexpr QChar escape = QLatin1Char('\\');
// Firebird's longest VARCHAR, in characters of a four-byte character set.
constexpr int longestText = 8191;

} // namespace

QString LikePattern::condition(const QString& column, const QString& param, int maxTyped)
{
    // The SQL receives a single backslash, which must stay the same character as the escape
    // constant.
    return QStringLiteral("%1 LIKE CAST(:%2 AS VARCHAR(%3)) ESCAPE '\\'")
        .arg(column, param)
        .arg(patternLength(maxTyped));
}

QString LikePattern::conditionAnyCase(const QString& column, const QString& param, int maxTyped)
{
    return QStringLiteral("UPPER(%1) LIKE UPPER(CAST(:%2 AS VARCHAR(%3))) ESCAPE '\\'")
        .arg(column, param)
        .arg(patternLength(maxTyped));
}

QString LikePattern::beginsWithAnyCase(const QString& column, const QString& param, int maxTyped)
{
    return QStringLiteral("UPPER(%1) STARTING WITH UPPER(CAST(:%2 AS VARCHAR(%3)))")
        .arg(column, param)
        .arg(std::clamp(maxTyped, 1, longestText));
}

QString LikePattern::escaped(const QString& typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        if (c == escape || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += escape;
        out += c;
    }
    return out;
}

QString LikePattern::beginsWith(const QString& typed)
{
    return escaped(typed) + QLatin1Char('%');
}

QString LikePattern::contains(const QString& typed)
{
    return QLatin1Char('%') + escaped(typed) + QLatin1Char('%');
}

// Ten typed characters need 2 * 10 + 2 = 22. From 4095 on the sum passes 8191 and is held there.
int LikePattern::patternLength(int maxTyped)
{
    // Every character escaped, and a wildcard at each end.
    return std::clamp(2 * std::max(maxTyped, 0) + 2, 1, longestText);
}

} // namespace fire
