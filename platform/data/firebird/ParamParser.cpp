/*
 * Rewrites SQL with named parameters into positional form and records which name stands at each
 * "?". A single pass runs from left to right, and each branch copies or replaces one piece and
 * moves the index past it. Literals, quoted identifiers and comments are taken whole, so a colon
 * inside them is not seen as a parameter.
 */
#include "platform/data/firebird/FbTypes.h"

namespace fire::fb {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

// For ":a + :B + :A" the text becomes "? + ? + ?", positions A, B, A, uniqueNames A, B and
// uniqueAt 0, 1, 0, so one value for A serves both places.
ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Literal or quoted identifier: copied as is, doubled quotes included.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j is n: mid() stops at the end of the text, and i becomes n
            // + 1, which ends the loop.
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // The search starts after both opening characters, so that the opening star cannot
            // also count as the closing one.
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            out.positions << name;
            qsizetype unique = out.uniqueNames.indexOf(name);
            if (unique < 0) {
                unique = out.uniqueNames.size();
                out.uniqueNames << name;
            }
            out.uniqueAt.push_back(unique);
            out.sql += QLatin1Char('?');
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

} // namespace fire::fb
