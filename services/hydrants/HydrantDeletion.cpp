#include "services/hydrants/HydrantDeletion.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"

#include <QList>

namespace fire {

namespace {

void runHydrantDelete(Database& db, const char* sql, const char* param, int key)
{
    Query statement(db.name(), QString::fromLatin1(sql));
    statement.paramByName(QString::fromLatin1(param)).setValue(key);
    statement.execSql();
}

// clang-format off
const char* const rowsOfTest[] = {
    "DELETE FROM PSI_FLOW WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID",
    "DELETE FROM HYDRANT_TEST_DATA WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID",
    "DELETE FROM HYDRANT_TESTS WHERE HYDRANT_TEST_ID = :HYDRANT_TEST_ID",
};
const char* const hydrantRows[] = {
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
    // Test by test, so that the keys' indexes serve every statement: a DELETE ... WHERE
    // HYDRANT_TEST_ID IN (SELECT ...) reads the whole data and curve tables.
    Query tests(db.name(), QStringLiteral("SELECT HYDRANT_TEST_ID FROM HYDRANT_TESTS WHERE "
                                          "HYDRANT_ID = :HYDRANT_ID"));
    tests.paramByName(QStringLiteral("HYDRANT_ID")).setValue(hydrantId);
    Transaction transaction(db);
    tests.open();
    QList<int> keys;
    for (tests.first(); !tests.eof(); tests.next())
        keys << tests.field(0).asInteger();
    tests.close();
    for (const int key : keys)
        DeleteTest(db, key);
    transaction.commit();
}

void HydrantDeletion::DeleteHydrant(Database& db, int hydrantId)
{
    Transaction transaction(db);
    DeleteTestsOf(db, hydrantId);
    // Maintenance records and outages go as their own modules delete them.
    for (const HydrantRecordKind* records :
         {&TdmHydrantMaintenance::Kind(), &TdmHydrantOutages::Kind()})
        HydrantRecordModule::DeleteAllOf(db, *records, hydrantId);
    for (const char* sql : hydrantRows)
        runHydrantDelete(db, sql, "HYDRANT_ID", hydrantId);
    transaction.commit();
}

} // namespace fire
