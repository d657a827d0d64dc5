#pragma once

#include <QList>
#include <QString>

namespace fire {

class Database;

// One statement of a script with the line it starts on.
struct ScriptStatement {
    QString sql;
    int line = 0;
};

// Splits an isql-style script into statements: honours SET TERM, comments, string
// literals and quoted identifiers; drops the SET commands that only concern isql.
QList<ScriptStatement> splitScript(const QString& text);

// Runs SQL scripts over a connection, as isql would with AUTODDL on: each DDL statement
// commits at once, other statements wait for COMMIT or the end of the script.
// A failure raises DatabaseError naming the script, the line and the server's message;
// the statements after the last commit are rolled back.
class ScriptRunner {
public:
    explicit ScriptRunner(Database& db) : db_(db) {}

    void runFile(const QString& path);
    void runText(const QString& text, const QString& sourceName);

private:
    Database& db_;
};

} // namespace fire
