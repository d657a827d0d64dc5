/*
 * Writes string lists as comma text and reads them back. The reader walks the text with a single
 * index, p, taking one quoted or unquoted entry per round and then the comma behind it, if there
 * is one.
 */
#include "platform/text/CommaText.h"

namespace fire {

namespace {

constexpr QChar comma = QLatin1Char(',');
constexpr QChar quote = QLatin1Char('"');

// Blanks and control characters alike end an unquoted entry and are skipped between entries.
bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

bool needsQuotes(const QString& entry)
{
    for (QChar c : entry)
        if (isBlank(c) || c == comma || c == quote)
            return true;
    return false;
}

QString quoted(const QString& entry)
{
    QString doubled = entry;
    // Inner quotes are doubled before the outer pair goes on: a"b becomes "a""b".
    doubled.replace(quote, QStringLiteral("\"\""));
    return quote + doubled + quote;
}

} // namespace

QString toCommaText(const QStringList& entries)
{
    QStringList written;
    written.reserve(entries.size());
    for (const QString& entry : entries)
        written << (needsQuotes(entry) ? quoted(entry) : entry);
    return written.join(comma);
}

QStringList fromCommaText(const QString& text)
{
    QStringList entries;
    const qsizetype end = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&]() {
        while (p < end && isBlank(text.at(p)))
            ++p;
    };

    skipBlanks();
    while (p < end) {
        QString entry;
        if (text.at(p) == quote) {
            ++p;
            // Two quotes in a row stand for one inside the entry, a single one closes it, and
            // without a closing quote the entry runs to the end of the text.
            while (p < end) {
                if (text.at(p) == quote) {
                    if (p + 1 < end && text.at(p + 1) == quote) {
                        entry += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                entry += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            // Standing on a comma this takes nothing, which gives the empty middle entry of
            // "a,,b".
            while (p < end && !isBlank(text.at(p)) && text.at(p) != comma)
                ++p;
            entry = text.mid(start, p - start);
        }
        entries << entry;
        skipBlanks();
        if (p < end && text.at(p) == comma) {
            ++p;
            // Tested before blanks are skipped: "a," gives two entries, "a, " only one.
            if (p == end)
                entries << QString();
            skipBlanks();
        }
    }
    return entries;
}

} // namespace fire
