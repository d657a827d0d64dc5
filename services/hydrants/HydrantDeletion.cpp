#include "services/hydrants/HydrantDeletion.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

namespace {

void runHydrantDelete(Database& db, const char* sql, const char* param, int key)
{
    Query statement(db.name(), QString::fromLatin1(sql));
    statement.paramByName(QString::fromLatin1(param)).setValue(key);
    statement.execSql();
}

// clang-format off
const char* const testRowsOfHydrant[] = {
    "DELETE FROM PSI_FLOW WHERE HYDRANT_TEST_ID IN "
    "(SELECT HYDRANT_TEST_ID FROM HYDRANT_TESTS WHERE HYDRANT_ID = :HYDRANT_ID)",
    "DELETE FROM HYDRANT_TEST_DATA WHERE HYDRANT_TEST_ID IN "
    "(SELECT HYDRANT_TEST_ID FROM HYDRANT_TESTS WHERE HYDRANT_ID = :HYDRANT_ID)",
    "DELETE FROM HYDRANT_TESTS WHERE HYDRANT_ID = :HYDRANT_ID",
};
const char* const rowsOfTest[] = {
    "DELETE FROM PSI_FLOW WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID",
    "DELETE FROM HYDRANT_TEST_DATA WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID",
    "DELETE FROM HYDRANT_TESTS WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID",
};
const char* const hydrantRows[] = {
    "DELETE FROM HYDRANT_MAINTENANCE WHERE HYDRANT_ID = :HYDRANT_ID",
    "DELETE FROM HYDRANT_OUTAGES WHERE HYDRANT_ID = :HYDRANT_ID",
    "DELETE FROM HYDRANT_OUTLETS WHERE HYDRANT_ID = :HYDRANT_ID",
    "DELETE FROM HYDRANTS WHERE HYDRANT_ID = :HYDRANT_ID",
};
// clang-format on

} // namespace

void HydrantDeletion::DeleteTest(Database& db, int testId)
{
    Transaction transaction(db);
    for (const char* sql : rowsOfTest)
        runHydrantDelete(db, sql, "HYDRANT_TEST_ID", testId);
    transaction.commit();
}

void HydrantDeletion::DeleteTestsOf(Database& db, int hydrantId)
{
    Transaction transaction(db);
    for (const char* sql : testRowsOfHydrant)
        runHydrantDelete(db, sql, "HYDRANT_ID", hydrantId);
    transaction.commit();
}

void HydrantDeletion::DeleteHydrant(Database& db, int hydrantId)
{
    Transaction transaction(db);
    DeleteTestsOf(db, hydrantId);
    for (const char* sql : hydrantRows)
        runHydrantDelete(db, sql, "HYDRANT_ID", hydrantId);
    transaction.commit();
}

} // namespace fire
