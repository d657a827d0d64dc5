#pragma once

#include <QString>
#include <QStringList>

namespace fire {
class Database;
}

namespace fire::test {

// The engine's plan of a statement prepared on the database, as isql's SET PLAN shows it
// ("PLAN JOIN (V N INDEX (IX_NAME_LAST_NAME_UPPER), V P INDEX (IX_PERSONNEL_NAME_ID))"), so
// that a test can hold a search to the index that serves it; with explained, as isql's SET
// EXPLAIN shows it, one line a step, each table by its own name ("-> Table "PERSONNEL" as
// "V P" Full Scan"). ":NAME" parameters stay parameters; nothing is run.
QString statementPlan(Database& db, const QString& sql, bool explained = false);

// The tables the statement's plan reads whole, each once, in the plan's order: in table order
// (isql's "NATURAL"), or along every entry of one of their indexes (a walk in an index's order,
// testing each entry against the rows another index found). Views and derived tables are seen
// through to the tables they read.
QStringList tablesReadWhole(Database& db, const QString& sql);

} // namespace fire::test
