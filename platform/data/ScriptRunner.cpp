/*
 * Splits a script into statements and runs them one after another on a transaction that is
 * replaced after each commit or rollback. The text is first decoded strictly as UTF-8, then
 * scanned once, so the whole list and its length are known before anything runs. An optional
 * observer can skip statements done earlier and writes its records on the same transaction as the
 * statements. Database errors raised while a statement runs are rethrown with the source name and
 * the statement's starting line.
 */
#include "platform/data/ScriptRunner.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

#include <memory>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace fire {

namespace {

// Blanks are collapsed first, so "  alter \n table T" with count 2 gives "ALTER TABLE"; the result
// is upper case for plain comparison.
QString firstWords(const QString& sql, int count)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return sql.simplified().section(blanks, 0, count - 1).toUpper();
}

// Judged by the first word alone. SET belongs here because the runner filters out the client's SET
// commands beforehand, so what remains, such as SET GENERATOR, commits at once like other DDL.
bool isDdl(const QString& sql)
{
    static const QStringList ddl = {
        QStringLiteral("CREATE"),   QStringLiteral("ALTER"),   QStringLiteral("DROP"),
        QStringLiteral("RECREATE"), QStringLiteral("DECLARE"), QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"),   QStringLiteral("COMMENT"), QStringLiteral("SET")};
    return ddl.contains(firstWords(sql, 1));
}

// isql commands with no meaning over a client connection.
bool isClientCommand(const QString& sql)
{
    // The second word is needed to tell SET SQL DIALECT, which is skipped, from SET GENERATOR,
    // which must run.
    const QString two = firstWords(sql, 2);
    return two.startsWith(QLatin1String("SET AUTODDL")) ||
           two.startsWith(QLatin1String("SET SQL")) || two.startsWith(QLatin1String("SET NAMES")) ||
           two.startsWith(QLatin1String("SET ECHO")) || two.startsWith(QLatin1String("SET LIST")) ||
           two.startsWith(QLatin1String("SET BAIL"));
}

} // namespace

// A single pass in which each turn consumes a quoted text, a comment, a terminator or one
// character. Quotes and comments are tested before the terminator, so a semicolon inside them does
// not end a statement. The line counter must advance in every branch that passes over a line feed,
// or later error messages would name the wrong line.
QList<ScriptStatement> splitScript(const QString& text)
{
    QList<ScriptStatement> statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0;
    bool started = false; // the current statement has a character other than blanks
    const qsizetype n = text.size();
    qsizetype i = 0;

    // Called at each terminator and once at the end of the text, so the last statement needs no
    // terminator. Blank text between two terminators adds nothing to the list.
    auto finish = [&]() {
        const QString sql = current.trimmed();
        current.clear();
        started = false;
        if (sql.isEmpty())
            return;
        // "SET TERM ^ ;" arrives here as "SET TERM ^" and makes ^ the terminator; "SET TERM ; ^"
        // later ends at ^ and restores the semicolon. Neither is added to the list, so neither
        // takes a statement number.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(sql);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        statements.append({sql, startLine});
    };

    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        const bool commentStart = (c == QLatin1Char('-') && next == QLatin1Char('-')) ||
                                  (c == QLatin1Char('/') && next == QLatin1Char('*'));
        // The starting line is that of the first character that is neither blank nor part of a
        // comment, so a heading comment above a statement does not shift the line reported for it.
        if (!started && !c.isSpace() && !commentStart) {
            started = true;
            startLine = line;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    // A doubled quote stands for the quote itself: in 'it''s' the scan steps over
                    // the pair and stops at the last quote.
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With no closing quote j equals n, the rest of the text is taken as the literal, and
            // the loop ends.
            const QString literal = text.mid(i, j - i + 1);
            line += static_cast<int>(literal.count(QLatin1Char('\n')));
            current += literal;
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            // A line comment is dropped even inside a statement, but its line feed stays, so the
            // words on either side remain apart.
            qsizetype j = text.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j; // the line feed itself is counted below
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            qsizetype j = text.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            j = j < 0 ? n : j + 2;
            const QString comment = text.mid(i, j - i);
            line += static_cast<int>(comment.count(QLatin1Char('\n')));
            // Comments inside a statement stay, so procedure bodies keep their text.
            if (started)
                current += comment;
            i = j;
        } else if (text.mid(i, terminator.size()) == terminator) {
            i += terminator.size(); // before finish(), which may change the terminator
            finish();
        } else {
            if (c == QLatin1Char('\n'))
                ++line;
            current += c;
            ++i;
        }
    }
    finish();
    return statements;
}

QString ScriptRunner::readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("Cannot read the script %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Stateless makes a sequence cut off at the end of the file count as an error, instead of
    // being held back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A byte of another encoding would reach the database as the replacement character.
    const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
    const int line = static_cast<int>(text.left(bad).count(QLatin1Char('\n'))) + 1;
    throw DatabaseError(QStringLiteral("%1, line %2: the script is not UTF-8 text; save it as "
                                       "UTF-8 and run it again.")
                            .arg(path)
                            .arg(line));
}

void ScriptRunner::runFile(const QString& path, ScriptObserver* observer)
{
    runText(readScript(path), path, observer);
}

// The transaction is held by pointer because a committed or rolled back one is replaced by a new
// one. Every path through the loop must leave an open transaction for the next statement and for
// the commit at the end.
void ScriptRunner::runText(const QString& text, const QString& sourceName, ScriptObserver* observer)
{
    const QList<ScriptStatement> statements = splitScript(text);
    const int total = static_cast<int>(statements.size());
    fb::Attachment& attachment = db_.attachment();
    auto transaction = std::make_unique<fb::TransactionHandle>(attachment);
    // An answer of 3 starts the loop at statement 4.
    const int skipped = observer ? observer->alreadyDone(total) : 0;
    // The record of a statement commits with it.
    const auto commitWith = [&](int number) {
        // The observer writes first, because after the commit its record would fall into the next
        // transaction.
        if (observer)
            observer->finished(*transaction, number);
        transaction->commit();
        transaction = std::make_unique<fb::TransactionHandle>(attachment);
    };
    for (int number = skipped + 1; number <= total; ++number) {
        const ScriptStatement& s = statements[number - 1];
        const QString words = firstWords(s.sql, 2);
        try {
            if (observer)
                observer->starting(*transaction, number, total, s);
            // The command is not sent to the server, but the observer still hears of its start and
            // finish, so the numbering has no gaps.
            if (isClientCommand(s.sql)) {
                // Nothing to run.
            } else if (words == QLatin1String("COMMIT") || words == QLatin1String("COMMIT WORK")) {
                commitWith(number);
                // commitWith has already told the observer; going on to the end of the loop body
                // would report the statement twice.
                continue;
            } else if (words == QLatin1String("ROLLBACK") ||
                       words == QLatin1String("ROLLBACK WORK")) {
                // This also discards what the observer wrote since the last commit; the finish of
                // the ROLLBACK itself is recorded on the new transaction.
                transaction->rollback();
                transaction = std::make_unique<fb::TransactionHandle>(attachment);
            } else {
                attachment.execute(*transaction, s.sql);
                if (isDdl(s.sql)) {
                    commitWith(number);
                    continue;
                }
            }
            if (observer)
                observer->finished(*transaction, number);
        } catch (const DatabaseError& e) {
            // The SQL and GDS codes are passed on, so a caller can still tell the kind of failure
            // after the text has changed.
            throw DatabaseError(
                QStringLiteral("%1, line %2: %3").arg(sourceName).arg(s.line).arg(e.message()),
                e.sqlCode(), e.gdsCode());
        }
    }
    transaction->commit();
}

} // namespace fire
