/*
 * Handles a module's row and its lists as one record, on datasets the caller owns. Open readies
 * them, Delete removes rows in the cache only, Save writes what is pending and Cancel drops it.
 * asked_ links Delete with Save: Delete reads the stored record into it before asking, and Save
 * locks against that reading before it writes a removal. Pick and WriteList do not wait for Save
 * but go through PickerStore at once.
 */
#include "incidents/modules/ModuleRecord.h"

#include "incidents/modules/IncidentModuleRows.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/modules/PickerStore.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/EmptyRecord.h"
#include "platform/ui/Messages.h"

#include <stdexcept>

namespace fire {

// The row is held by reference and the lists by pointer, so the datasets must outlive this object.
ModuleRecord::ModuleRecord(Query& row, QList<Query*> lists, std::function<int()> incidentId,
                           QString deletedText, const RecordKind* kind)
    : row_(row), lists_(std::move(lists)), incidentId_(std::move(incidentId)),
      deletedText_(std::move(deletedText)), recordFailure_(ModuleSave::RecordFailure),
      detailFailure_(ModuleSave::DetailFailure), kind_(kind)
{
}

void ModuleRecord::SetFailureTexts(QString recordFailure, QString detailFailure)
{
    recordFailure_ = std::move(recordFailure);
    detailFailure_ = std::move(detailFailure);
}

bool ModuleRecord::Open()
{
    for (Query* query : DataSets())
        query->open();
    if (row_.isEmpty()) {
        row_.append();
        return true;
    }
    row_.edit();
    return false;
}

int ModuleRecord::IncidentId() const
{
    return incidentId_();
}

QList<Query*> ModuleRecord::DataSets() const
{
    return QList<Query*>{&row_} + lists_;
}

bool ModuleRecord::Exists() const
{
    return row_.isOpen() && !row_.isEmpty();
}

bool ModuleRecord::Deleted() const
{
    // Both tests are needed: an empty row with nothing pending was never stored or is already
    // written, and only a pending removal needs the lock in Save.
    return row_.isOpen() && row_.isEmpty() && row_.updatesPending();
}

bool ModuleRecord::Save()
{
    // A new row nobody typed into, with nothing in its lists, is no record: it goes unsaved.
    if (IsUntypedNewRow())
        row_.cancel();
    const ModuleSave::Step record{{&row_}, recordFailure_};
    const ModuleSave::Step lists{lists_, detailFailure_};
    if (!Deleted())
        return ModuleSave::Save(IncidentId(), {record, lists});
    // Opened before the check, so that the locks lockAsRead takes are still held while the
    // removals are written.
    Transaction transaction(row_.database());
    try {
        // Every row of the record locked as it was asked about, rows nobody read counted.
        asked_.lockAsRead();
    } catch (const std::exception& error) {
        transaction.rollback();
        IncidentSave::ShowFailure(recordFailure_, error);
        // Only a record changed elsewhere gives up the deletion. After another error it stays
        // pending and asked_ keeps its reading, so a later Save can try again.
        if (UpdateSql::isRecordChanged(error))
            Cancel();
        return false;
    }
    if (!ModuleSave::Save(IncidentId(), {lists, record}))
        return false;
    // The reading is forgotten only after the commit, because a failed save must be able to repeat
    // the check.
    transaction.commit();
    asked_.forget();
    return true;
}

bool ModuleRecord::IsUntypedNewRow() const
{
    if (!row_.isOpen() || !row_.isEditing())
        return false;
    // Without this, text still sitting in a box would be missed and the row taken for untyped.
    row_.updateRecord();
    if (!row_.isUntypedInsert())
        return false;
    for (const Query* list : lists_)
        if (list->isOpen() && (list->updatesPending() || list->isEditing()))
            return false;
    return true;
}

bool ModuleRecord::RefusesUntyped()
{
    if (!IsUntypedNewRow())
        return false;
    Messages::information(EmptyRecord::message());
    Cancel();
    return true;
}

void ModuleRecord::Cancel()
{
    for (Query* list : lists_)
        list->cancelUpdates();
    row_.cancelUpdates();
    asked_.forget();
}

// A kind given to the constructor wins. Otherwise the table named by the row's update object
// decides, and a row without one raises logic_error.
const RecordKind& ModuleRecord::kindOfRow() const
{
    if (kind_)
        return *kind_;
    const EditedTable* table = row_.updateObject() ? row_.updateObject()->description() : nullptr;
    if (!table)
        throw std::logic_error("a module row deleted without its table");
    return IncidentModuleRows::RecordKindOf(table->table);
}

bool ModuleRecord::Delete(const std::function<bool()>& asked)
{
    // Read before the question, never after it: what the question was about is what goes.
    const bool stored = Exists() && row_.state() != DataSetState::Insert &&
                        row_.updateStatus() != UpdateStatus::Inserted;
    // A row that is not in the database yet has nothing to compare with later, so asked_ stays
    // unread for it.
    if (stored) {
        if (!described_) {
            kindOfRow().describe(asked_);
            described_ = true;
        }
        QVariantMap keys;
        // The key columns of the first shape take their values from the row: a key ID holding 12
        // gives the map {ID: 12}.
        for (const QString& key : asked_.shape(0).keys)
            keys.insert(key, row_.fieldByName(key).value());
        asked_.read(keys);
    }
    if (!asked()) {
        asked_.forget();
        return false;
    }
    // The lists first: a new row goes with its cancel, and its lists must not outlive it.
    for (Query* list : lists_) {
        list->open();
        // A list row still being edited is given up first, so that the loop below meets only
        // posted rows.
        if (list->isEditing())
            list->cancel();
        while (!list->isEmpty()) {
            list->first();
            list->remove();
        }
    }
    if (row_.isEditing())
        row_.cancel();
    // Cancelling an unposted new row already took it away, so only a posted or stored row is left
    // to remove.
    if (!row_.isEmpty())
        row_.remove();
    return true;
}

void ModuleRecord::FillNoneCodes(const QList<NoneCode>& codes)
{
    for (const NoneCode& none : codes) {
        none.list->open();
        // A list with even one row is left alone, so running this twice does not add the code
        // twice.
        if (!none.list->isEmpty())
            continue;
        none.list->append();
        none.list->fieldByName(none.column).setAsString(none.code);
        none.list->post();
    }
}

bool ModuleRecord::RefuseWhenDeleted() const
{
    // Also a new row that Delete took before it was ever written.
    if (Exists())
        return true;
    Messages::information(deletedText_);
    return false;
}

bool ModuleRecord::Pick(const PickerEntry& entry)
{
    // The answer is true when the row is there, so it is the negated call that stops the pick.
    if (!RefuseWhenDeleted())
        return false;
    return PickerStore::Pick(entry, IncidentId(), &row_, detailFailure_);
}

bool ModuleRecord::WriteList(Query& list)
{
    // WriteList does not read the code field, so none is named here.
    return PickerStore::WriteList(IncidentId(),
                                  {&row_, &list, QString(), detailFailure_,
                                   PickerStore::NewParent::WrittenFirst, recordFailure_});
}

} // namespace fire
