#pragma once

#include <QString>

namespace fire {
class Database;
}

namespace fire::test {

// The engine's plan of a statement prepared on the database, as isql's SET PLAN shows it
// ("PLAN JOIN (V N INDEX (IX_NAME_LAST_NAME_UPPER), V P INDEX (IX_PERSONNEL_NAME_ID))"), so
// that a test can hold a search to the index that serves it. ":NAME" parameters stay
// parameters; nothing is run.
QString statementPlan(Database& db, const QString& sql);

} // namespace fire::test
