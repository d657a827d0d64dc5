/*
 * Tells from the first two words of a statement whether it may change the schema, and keeps the
 * process-wide list of listeners to call when one runs. The text is scanned only as far as those
 * words, without a full parse. Attachment::execute() asks may() once and calls tell() before and
 * after the statement.
 */
#include "platform/data/firebird/SchemaChanges.h"

#include <QStringList>
#include <vector>

namespace fire::fb {

namespace {

std::vector<SchemaChanges::Listener>& listeners()
{
    // Created on first use, so listen() also works from the initialisation of other static
    // objects.
    static std::vector<SchemaChanges::Listener> all;
    return all;
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The first words of a statement, comments left out: plain names in upper case, quoted
// ones as they are written.
QStringList leadingWords(const QString& sql, int wanted)
{
    QStringList words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n && words.size() < wanted) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // The line break itself is left for the isSpace() branch; a comment that runs to the
            // end of the text ends the scan.
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('"')) {
            QString word;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote inside the name, so "a""b" yields a"b
                    // as a single word.
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    break;
                }
                word += sql[j++];
            }
            words << word;
            i = j + 1;
        } else if (isWordPart(c)) {
            qsizetype j = i;
            while (j < n && isWordPart(sql[j]))
                ++j;
            words << sql.mid(i, j - i).toUpper();
            i = j;
        } else {
            // Punctuation ends what can be told from the start of the statement.
            break;
        }
    }
    return words;
}

} // namespace

// A text of blanks and comments alone has no words and gives false. EXECUTE BLOCK gives true, and
// so does EXECUTE with no readable second word, as the doubtful case counts as a change.
bool SchemaChanges::may(const QString& sql)
{
    const QStringList w = leadingWords(sql, 2);
    if (w.isEmpty())
        return false;
    const QString& first = w[0];
    if (first == QLatin1String("EXECUTE"))
        return w.size() < 2 || w[1] != QLatin1String("PROCEDURE");
    return first == QLatin1String("CREATE") || first == QLatin1String("ALTER") ||
           first == QLatin1String("DROP") || first == QLatin1String("RECREATE");
}

void SchemaChanges::listen(Listener listener)
{
    listeners().push_back(std::move(listener));
}

void SchemaChanges::tell()
{
    // Runs the listeners in the order they were added. A listener must not call listen() from
    // here, as growing the vector would invalidate this loop.
    for (const Listener& listener : listeners())
        listener();
}

} // namespace fire::fb
