/*
 * Shared steps for saving, deleting, opening and retargeting datasets. Saving runs in two stages:
 * a post moves the edited row into the query's pending changes, and applying sends those to the
 * database in a transaction. The helpers that take an owner reach only the datasets parented to
 * it, directly or deeper down. Several failures are raised again under a message naming the
 * action, with the cause attached.
 */
#include "core/util/DataHelpers.h"

#include <QPointer>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FailureReason.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace fire {

namespace {

// The windows show which dataset failed, and why.
template <typename Work> void raiseAs(const QString& message, Work work)
{
    try {
        work();
    } catch (const std::exception& cause) {
        throw FailureReason::because(message, cause);
    }
}

} // namespace

bool PostIfEditing(DataSource* source)
{
    DataSet* dataSet = DataSource::dataSetOf(source);
    if (!dataSet || !dataSet->isEditing())
        return false;
    raiseAs(QStringLiteral("Failed to Post ") + dataSet->name(), [&] { dataSet->post(); });
    return true;
}

bool ApplyIfQueryPending(DataSource* source)
{
    // The cast gives null for a dataset that is not a Query, so a client dataset is left alone and
    // the answer is false.
    auto* query = qobject_cast<Query*>(DataSource::dataSetOf(source));
    if (!query || !query->updatesPending())
        return false;
    Database& db = query->database();
    Transaction transaction(db);
    query->applyUpdates();
    // Forgotten only once the changes are committed, also when this joined the caller's
    // transaction: a failure or a later rollback keeps every change for another save.
    db.afterCommit([guarded = QPointer<Query>(query)]() {
        if (guarded)
            guarded->commitUpdates();
    });
    transaction.commit();
    return true;
}

bool PostAndApply(DataSource* source)
{
    // Posting has to come first, since a row still being edited is not yet among the pending
    // updates. The result is always true; failures arrive as exceptions.
    PostIfEditing(source);
    ApplyIfQueryPending(source);
    return true;
}

void DeleteCurrent(Query& query)
{
    if (query.isEmpty())
        return;
    raiseAs(QStringLiteral("Failed to Delete ") + query.name(), [&] { query.remove(); });
}

void AppendRecord(DataSet& dataSet)
{
    raiseAs(QStringLiteral("Failed to Post ") + dataSet.name(), [&] {
        dataSet.open();
        dataSet.append();
    });
}

bool DeleteAll(Query& query)
{
    bool deleted = false;
    raiseAs(QStringLiteral("Failed to Delete"), [&] {
        query.open();
        query.first();
        // Relies on remove() taking the current row out of the set, so three rows take three
        // passes. An empty query gives false, and the query is left open.
        while (!query.isEmpty()) {
            query.remove();
            deleted = true;
        }
    });
    return deleted;
}

// Client datasets are left out: their rows live only in memory, so closing loses them.
void OpenAllDataSets(QObject* owner)
{
    for (Query* query : owner->findChildren<Query*>())
        if (!query->isOpen())
            query->open();
}

void CloseAllDataSets(QObject* owner)
{
    for (Query* query : owner->findChildren<Query*>())
        query->close();
}

void SetDataSetsDatabaseName(QObject* owner, const QString& databaseName)
{
    for (Query* query : owner->findChildren<Query*>())
        query->setDatabaseName(databaseName);
    for (StoredProc* proc : owner->findChildren<StoredProc*>())
        proc->setDatabaseName(databaseName);
}

void SetQueryParamsFromDelta(Query& query, ClientDataSet& delta)
{
    static const QString oldPrefix = QStringLiteral("OLD_");
    Params& params = query.params();
    for (int i = 0; i < params.count(); ++i) {
        Param& param = params.at(i);
        const bool wantsOld = param.name().startsWith(oldPrefix, Qt::CaseInsensitive);
        // OLD_TYPE_CODE looks up the field TYPE_CODE and takes its old value. A parameter with no
        // matching field keeps the value it had.
        const Field* field =
            delta.findField(wantsOld ? param.name().mid(oldPrefix.size()) : param.name());
        if (!field)
            continue;
        // A field the delta did not change has no new value, so a plain parameter falls back to
        // the old one and the column is written back as it was.
        const bool useOld = wantsOld || !field->newValueAssigned();
        param.setValue(useOld ? field->oldValue() : field->newValue());
    }
}

} // namespace fire
