/*
 * Works out from the leading words of a statement what it may write, and passes that to the
 * registered listeners along with the transaction. The result names one table, one procedure or
 * "anything", or stays empty for a statement such as a SELECT. Reading the text and telling are
 * separate steps, so of() can run once and its result be told after each run.
 */
#include "platform/data/firebird/StatementWrites.h"

#include <QStringList>
#include <vector>

namespace fire::fb {

namespace {

std::vector<StatementWrites::Listener>& listeners()
{
    static std::vector<StatementWrites::Listener> all;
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
    // Stops early at punctuation: "INSERT INTO T(A)" yields INSERT, INTO, T even when five words
    // are wanted.
    while (i < n && words.size() < wanted) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('"')) {
            QString word;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('"')) {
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
            // Steps over the closing quote. If there is none, j is n and the loop ends with the
            // rest of the text taken as the word.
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

StatementWrites StatementWrites::of(const QString& sql)
{
    // Five words reach the furthest name needed, the T of "UPDATE OR INSERT INTO T".
    const QStringList w = leadingWords(sql, 5);
    // A short statement gives empty words instead of an index out of range, so a missing name
    // leaves table_ or procedure_ empty.
    const auto word = [&w](int i) { return i < w.size() ? w[i] : QString(); };
    StatementWrites writes;
    const QString first = word(0);
    // Tested before the plain UPDATE, which would otherwise take OR for the table. In the INSERT,
    // DELETE and MERGE forms the name is the third word, after INTO or FROM.
    if (first == QLatin1String("UPDATE") && word(1) == QLatin1String("OR") &&
        word(2) == QLatin1String("INSERT"))
        writes.table_ = word(4);
    else if (first == QLatin1String("UPDATE"))
        writes.table_ = word(1);
    else if (first == QLatin1String("INSERT") || first == QLatin1String("DELETE") ||
             first == QLatin1String("MERGE"))
        writes.table_ = word(2);
    else if (first == QLatin1String("EXECUTE") && word(1) == QLatin1String("PROCEDURE"))
        writes.procedure_ = word(2);
    else if (first == QLatin1String("EXECUTE") || first == QLatin1String("CREATE") ||
             first == QLatin1String("ALTER") || first == QLatin1String("DROP") ||
             first == QLatin1String("RECREATE"))
        writes.anything_ = true;
    return writes;
}

// There is no way to remove a listener, so whatever it captures has to stay valid until the
// process ends.
void StatementWrites::listen(Listener listener)
{
    listeners().push_back(std::move(listener));
}

void StatementWrites::tell(TransactionHandle& transaction) const
{
    if (none())
        return;
    // Listeners run one after another on the calling thread, and an exception from one keeps the
    // later ones from being told. They must not add listeners here, as the vector is being walked.
    for (const Listener& listener : listeners())
        listener(*this, transaction);
}

} // namespace fire::fb
