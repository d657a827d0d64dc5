#include "services/hydrants/HydrantDeletion.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "services/hydranttests/THydrantTestComp.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"

namespace fire {

namespace {

void runForHydrant(Database& db, const char* sql, int hydrantId)
{
    Query statement(db.name(), QString::fromLatin1(sql));
    statement.paramByName(QStringLiteral("HYDRANT_ID")).setValue(hydrantId);
    statement.execSql();
}

} // namespace

void HydrantDeletion::deleteDetails(Database& db, int hydrantId)
{
    // The tests' delete joins the caller's transaction: a failure later leaves them too.
    THydrantTestComp tests;
    tests.HydrantId = hydrantId;
    tests.DeleteAllTests();
    // Maintenance records and outages go as their own modules delete them.
    for (const HydrantRecordKind* records :
         {&TdmHydrantMaintenance::Kind(), &TdmHydrantOutages::Kind()})
        HydrantRecordModule::DeleteAllOf(db, *records, hydrantId);
    runForHydrant(db, "DELETE FROM HYDRANT_OUTLETS WHERE HYDRANT_ID = :HYDRANT_ID", hydrantId);
}

void HydrantDeletion::DeleteHydrant(Database& db, int hydrantId)
{
    Transaction transaction(db);
    deleteDetails(db, hydrantId);
    runForHydrant(db, "DELETE FROM HYDRANTS WHERE HYDRANT_ID = :HYDRANT_ID", hydrantId);
    transaction.commit();
}

void HydrantDeletion::DeleteHydrant(const Query& hydrant)
{
    Database& db = hydrant.database();
    Transaction transaction(db);
    deleteDetails(db, hydrant.fieldByName(QStringLiteral("HYDRANT_ID")).asInteger());
    hydrant.updateObject()->applyCurrent(db, UpdateKind::Delete, hydrant);
    transaction.commit();
}

} // namespace fire
