/*
 * Decides from a statement's tokens whether it is an UPDATE with a condition, and takes its table,
 * assignments and condition apart. Tokens hold positions in the SQL and the parenthesis depth, and
 * the reader matches keywords, names and separators at depth 0 only, which keeps a sub-select's
 * own WHERE and commas out of the way. Parsing goes once from left to right; the kind becomes
 * Unreadable before the details are read and Cleanup only at the very end, so a return in between
 * leaves the cautious answer.
 */
#include "tools/schemawright/CleanupStatement.h"

#include <algorithm>

namespace fire {

namespace {

struct Token {
    enum Type { Word, Quoted, Text, Symbol };
    Type type;
    qsizetype start;
    qsizetype end;
    int depth; // parentheses open around it
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The statement's tokens, comments and blanks left out. False when a string, a quoted name
// or a comment is not closed, or the parentheses do not pair.
bool tokenize(const QString& sql, QList<Token>& tokens)
{
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break is left for the blank branch, and a comment that runs to the end of
            // the text counts as closed.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return false;
            i = close + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled mark stands for itself.
            qsizetype j = i + 1;
            while (true) {
                // In 'it''s' the search finds the mark at 3, sees its double at 4, goes on from 5
                // and ends at the mark at 6.
                j = sql.indexOf(c, j);
                if (j < 0)
                    return false;
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                break;
            }
            tokens.append({c == QLatin1Char('"') ? Token::Quoted : Token::Text, i, j + 1, depth});
            i = j + 1;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(sql[j]))
                ++j;
            tokens.append({Token::Word, i, j, depth});
            i = j;
        } else {
            if (c == QLatin1Char(')') && --depth < 0)
                return false;
            // Both parentheses of a pair get the outer depth: in a top-level "(B)" they have 0 and
            // B has 1. Digits land here too, one symbol each; values stay whole because they are
            // cut from the SQL text by position.
            tokens.append({Token::Symbol, i, i + 1, depth});
            if (c == QLatin1Char('('))
                ++depth;
            ++i;
        }
    }
    return depth == 0;
}

class Reader {
public:
    Reader(const QString& sql, const QList<Token>& tokens) : sql_(sql), tokens_(tokens) {}

    bool atEnd() const { return at_ >= tokens_.size(); }
    const Token& current() const { return tokens_[at_]; }
    QString text(const Token& token) const
    {
        return sql_.mid(token.start, token.end - token.start);
    }

    bool isWord(const char* word) const
    {
        // A quoted "SET" is a name, not a keyword, so only plain words are compared.
        return !atEnd() && current().type == Token::Word && current().depth == 0 &&
               text(current()).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char symbol) const
    {
        return !atEnd() && current().type == Token::Symbol && current().depth == 0 &&
               sql_[current().start] == QLatin1Char(symbol);
    }
    // A plain or quoted name: the catalogue's form and the statement's.
    bool name(QString& catalogue, QString& written)
    {
        if (atEnd() || current().depth != 0)
            return false;
        const Token& token = current();
        written = text(token);
        if (token.type == Token::Word)
            catalogue = written.toUpper();
        else if (token.type == Token::Quoted)
            catalogue = written.mid(1, written.size() - 2)
                            .replace(QLatin1String("\"\""), QLatin1String("\""));
        else
            return false;
        ++at_;
        return true;
    }
    // The keywords that end a value or a condition of this statement.
    bool atClauseWord() const
    {
        for (const char* word : {"WHERE", "RETURNING", "ORDER", "ROWS", "PLAN"})
            if (isWord(word))
                return true;
        return false;
    }
    // The text from here up to a comma or clause keyword outside parentheses; empty when
    // there is nothing before it.
    QString value()
    {
        const qsizetype first = at_;
        // For "F(A, B), D = 1" the comma inside the parentheses has depth 1 and is passed over;
        // the result is "F(A, B)".
        while (!atEnd() && !isSymbol(',') && !atClauseWord())
            ++at_;
        if (at_ == first)
            return {};
        return sql_.mid(tokens_[first].start, tokens_[at_ - 1].end - tokens_[first].start);
    }
    void next() { ++at_; }

private:
    const QString& sql_;
    const QList<Token>& tokens_;
    qsizetype at_ = 0;
};

} // namespace

CleanupStatement CleanupStatement::parse(const QString& sql)
{
    CleanupStatement statement;
    QList<Token> tokens;
    // The result is not acted on yet: a broken UPDATE whose WHERE was already read must come out
    // as Unreadable, not as NotACleanup.
    const bool whole = tokenize(sql, tokens);
    Reader read(sql, tokens);
    if (!read.isWord("UPDATE"))
        return statement;
    read.next();
    // UPDATE OR INSERT adds rows: no clean-up.
    if (read.isWord("OR"))
        return statement;
    const bool conditioned = std::any_of(tokens.cbegin(), tokens.cend(), [&](const Token& t) {
        return t.type == Token::Word && t.depth == 0 &&
               read.text(t).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0;
    });
    if (!conditioned)
        return statement;
    statement.kind = Unreadable;
    if (!whole || !read.name(statement.table, statement.tableSql) || !read.isWord("SET"))
        return statement;
    read.next();
    do {
        Assignment assignment;
        // A qualified column such as T.C stops here, because a dot follows the first name instead
        // of the equals sign.
        if (!read.name(assignment.column, assignment.columnSql) || !read.isSymbol('='))
            return statement;
        read.next();
        assignment.value = read.value();
        if (assignment.value.isEmpty())
            return statement;
        statement.assignments.append(assignment);
        if (!read.isSymbol(','))
            break;
        read.next();
    } while (true);
    if (!read.isWord("WHERE"))
        return statement;
    read.next();
    // Looked at before value() moves past the word. CURRENT_DATE is a single word of its own and
    // does not match.
    const bool cursor = read.isWord("CURRENT");
    statement.condition = read.value();
    // Tokens left over mean that a clause keyword or a top-level comma ended the condition early,
    // as RETURNING does.
    if (cursor || statement.condition.isEmpty() || !read.atEnd())
        return statement;
    statement.kind = Cleanup;
    return statement;
}

} // namespace fire
