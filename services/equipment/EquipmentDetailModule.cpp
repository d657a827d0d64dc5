/*
 * Loads, deletes and saves single equipment detail rows for the modules derived from it. A derived
 * module registers each query once through defineDetail, and its handlers then read EquipmentId,
 * DetailId and TypeCode at the moment a query opens or a row is added. These members must
 * therefore be set before each operation. Both write paths apply the changes in a transaction and
 * clear the pending updates only after the commit.
 */
#include "services/equipment/EquipmentDetailModule.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "services/equipment/EquipmentDetailKind.h"
#include "services/equipment/EquipmentView.h"

namespace fire {

EquipmentDetailModule::EquipmentDetailModule(QObject* parent) : QObject(parent)
{
    define(tqPersonnel, fireDatabase, "tqPersonnel", QStringLiteral("SELECT * FROM PERSONNELNAME"));
}

// The detail queries are the derived module's members, closed and gone by now (its
// destructor calls closeAll); only what this class owns is closed here.
EquipmentDetailModule::~EquipmentDetailModule()
{
    tqPersonnel.close();
}

void EquipmentDetailModule::defineDetail(Query& details, const char* name,
                                         const EquipmentDetailKind& kind, Query& codes,
                                         DataSet* locations)
{
    // updates_ is a std::list because its elements stay at the same address as more are added; a
    // vector could move them.
    kind.view.defineQuery(details, updates_.emplace_back(), name,
                          kind.clause(QStringLiteral(" AND DETAIL_ID = :DETAIL_ID")));
    kind.addLookups(details, tqPersonnel, codes, locations);
    details.beforeOpen = [this, &details](DataSet&) {
        details.paramByName(QStringLiteral("ID")).setValue(EquipmentId);
        details.paramByName(QStringLiteral("DETAIL_ID")).setValue(DetailId);
    };
    const QString code = kind.code;
    // Wraps the handler already on the query, so this must come after defineQuery. That handler
    // runs first, and the context values are set on top of it.
    details.onNewRecord = [this, code, keyed = details.onNewRecord](DataSet& rows) {
        keyed(rows);
        field(rows, "ID").setValue(EquipmentId);
        field(rows, "TYPE_CODE").setValue(TypeCode);
        field(rows, "DETAIL_TYPE_CODE").setValue(code);
    };
    queries_.append(&details);
}

void EquipmentDetailModule::closeAll()
{
    for (Query* query : queries_)
        query->close();
    tqPersonnel.close();
}

void EquipmentDetailModule::DeleteDetail(Query& details)
{
    // Closing first forces a fresh read with the present EquipmentId and DetailId. If no row
    // matches, nothing is deleted.
    details.close();
    details.open();
    if (!details.isEmpty()) {
        details.remove();
        try {
            Transaction transaction(details.database());
            details.applyUpdates();
            transaction.commit();
        } catch (...) {
            // Brings the row back into the query, so a failed delete does not stay pending, and
            // the caller still gets the error.
            details.revertDeletedRecords();
            throw;
        }
        details.commitUpdates();
    }
    details.close();
}

void EquipmentDetailModule::SaveDetail(Query& details)
{
    if (details.isEditing())
        details.post();
    if (!details.updatesPending())
        return;
    {
        Transaction transaction(details.database());
        details.applyUpdates();
        transaction.commit();
    }
    // Not reached when the write throws, so the changes stay pending and the save can be tried
    // again.
    details.commitUpdates();
}

} // namespace fire
