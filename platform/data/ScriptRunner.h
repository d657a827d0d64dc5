#pragma once

#include <QList>
#include <QString>

namespace fire {

class Database;

namespace fb {
class TransactionHandle;
}

// One statement of a script with the line it starts on.
struct ScriptStatement {
    QString sql;
    int line = 0;
};

// Splits an isql-style script into statements: honours SET TERM, comments, string
// literals and quoted identifiers; drops the SET commands that only concern isql.
QList<ScriptStatement> splitScript(const QString& text);

// Follows a script statement by statement. Statements are numbered from 1 in script order,
// SET TERM excluded. What an observer writes on the transaction it is handed commits or
// rolls back with the statement, so a record of how far the script got is never ahead of
// it or behind it.
class ScriptObserver {
public:
    virtual ~ScriptObserver() = default;
    // The statements an earlier run already committed: they are skipped.
    virtual int alreadyDone(int total)
    {
        (void)total;
        return 0;
    }
    // Before statement number runs, on the transaction it will run on.
    virtual void starting(fb::TransactionHandle& transaction, int number, int total,
                          const ScriptStatement& statement) = 0;
    // Statement number ran; the transaction is the one that commits it.
    virtual void finished(fb::TransactionHandle& transaction, int number) = 0;
};

// Runs SQL scripts over a connection, as isql would with AUTODDL on: each DDL statement
// commits at once, other statements wait for COMMIT or the end of the script.
// A failure raises DatabaseError naming the script, the line and the server's message;
// the statements after the last commit are rolled back.
class ScriptRunner {
public:
    explicit ScriptRunner(Database& db) : db_(db) {}

    void runFile(const QString& path, ScriptObserver* observer = nullptr);
    void runText(const QString& text, const QString& sourceName,
                 ScriptObserver* observer = nullptr);

    // The script's text; a file that is not UTF-8 raises DatabaseError naming the file and
    // the line of the first byte that is not.
    static QString readScript(const QString& path);

private:
    Database& db_;
};

} // namespace fire
