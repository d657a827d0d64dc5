/*
 * Moves the cached row changes of an investigation's sub-modules to the database and holds the
 * small edit steps those modules share. Save goes over its queries twice: the first pass posts
 * rows and finds out whether anything is pending, the second applies the changes inside one
 * transaction. The class keeps no state of its own; the queries carry it.
 */
#include "prevention/investigations/InvRowsWriter.h"

#include "core/util/DataHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "prevention/investigations/TdmInvestigation.h"

namespace fire {

TdmInvestigation* InvRowsWriter::OwnerOf(const QObject* module)
{
    // A null module, or a parent of another type, falls back to the global dmInvestigation, which
    // may itself be null; Save tests for that.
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
        // The first query with pending changes supplies the database. If none has any, Save
        // returns before a transaction is started or a new investigation is stored.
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

void InvRowsWriter::Edit(Query& query)
{
    if (onRow(query) && !query.isEditing())
        query.edit();
}

void InvRowsWriter::Remove(Query& query)
{
    if (!onRow(query))
        return;
    if (query.state() == DataSetState::Insert)
        query.cancel();
    else
        query.remove();
}

bool InvRowsWriter::Editing(const Query& query)
{
    return query.isOpen() && query.isEditing();
}

void InvRowsWriter::ReopenOpen(std::initializer_list<Query*> queries)
{
    for (Query* query : queries) {
        if (!query->isOpen())
            continue;
        query->close();
        query->open();
    }
}

void InvRowsWriter::DeletePersonTexts(int investigationId, int personId, int invPersNo)
{
    StoredProc texts(fireDatabase, QStringLiteral("DELETE_INVPERSONTEXTS"));
    texts.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(investigationId);
    texts.paramByName(QStringLiteral("PERSONID")).setValue(personId);
    texts.paramByName(QStringLiteral("INVPERSNO")).setValue(invPersNo);
    texts.execProc();
}

} // namespace fire
