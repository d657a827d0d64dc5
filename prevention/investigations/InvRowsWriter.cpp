#include "prevention/investigations/InvRowsWriter.h"

#include "core/util/DataHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "prevention/investigations/TdmInvestigation.h"

namespace fire {

TdmInvestigation* InvRowsWriter::OwnerOf(const QObject* module)
{
    auto* owner = module ? qobject_cast<TdmInvestigation*>(module->parent()) : nullptr;
    return owner ? owner : dmInvestigation;
}

void InvRowsWriter::Save(const QObject* module, std::initializer_list<Query*> queries)
{
    Query* first = nullptr;
    for (Query* query : queries) {
        if (!query->isOpen())
            continue;
        if (query->isEditing())
            query->post();
        if (!first && query->updatesPending())
            first = query;
    }
    if (!first)
        return;
    Database& db = first->database();
    Transaction transaction(db);
    if (TdmInvestigation* investigation = OwnerOf(module))
        investigation->StoreNewInvestigation(db);
    for (Query* query : queries) {
        if (!query->isOpen())
            continue;
        DataSource source(query);
        ApplyIfQueryPending(&source);
    }
    transaction.commit();
}

} // namespace fire
