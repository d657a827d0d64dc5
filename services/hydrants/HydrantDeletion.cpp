#include "services/hydrants/HydrantDeletion.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "services/hydranttests/THydrantTestComp.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"

namespace fire {

namespace {

// clang-format off
const char* const hydrantRows[] = {
    "DELETE FROM HYDRANT_OUTLETS WHERE HYDRANT_ID = :HYDRANT_ID",
    "DELETE FROM HYDRANTS WHERE HYDRANT_ID = :HYDRANT_ID",
};
// clang-format on

} // namespace

void HydrantDeletion::DeleteHydrant(Database& db, int hydrantId)
{
    Transaction transaction(db);
    // The tests' delete joins this transaction: a failure later leaves them too.
    THydrantTestComp tests;
    tests.HydrantId = hydrantId;
    tests.DeleteAllTests();
    // Maintenance records and outages go as their own modules delete them.
    for (const HydrantRecordKind* records :
         {&TdmHydrantMaintenance::Kind(), &TdmHydrantOutages::Kind()})
        HydrantRecordModule::DeleteAllOf(db, *records, hydrantId);
    for (const char* sql : hydrantRows) {
        Query statement(db.name(), QString::fromLatin1(sql));
        statement.paramByName(QStringLiteral("HYDRANT_ID")).setValue(hydrantId);
        statement.execSql();
    }
    transaction.commit();
}

} // namespace fire
