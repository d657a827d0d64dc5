/*
 * Puts picked codes into a detail list by one of two routes. Pick and Store empty the list, add a
 * row per code and normally end in WriteList, which writes and reopens it. PickKeeping and Keep
 * change only the rows that differ and call IncidentSave directly, with no incident id involved.
 * On both routes a picker that is not confirmed leaves the list untouched.
 */
#include "incidents/modules/PickerStore.h"

#include "core/codes/TSelectMultiCodes.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerEntry.h"
#include "platform/data/Query.h"

namespace fire {

bool PickerStore::IsNew(const Query& row)
{
    return row.isOpen() && !row.isEmpty() &&
           (row.state() == DataSetState::Insert || row.updateStatus() == UpdateStatus::Inserted);
}

bool PickerStore::WriteList(int incidentId, const List& list)
{
    QList<ModuleSave::Step> steps;
    // A new parent gets its own earlier step, so its row exists before the list rows that refer to
    // it.
    if (list.parent && IsNew(*list.parent))
        steps << ModuleSave::Step{{list.parent},
                                  list.parentFailure.isEmpty() ? list.failure : list.parentFailure};
    steps << ModuleSave::Step{{list.detail}, list.failure};
    if (!ModuleSave::Save(incidentId, steps))
        return false;
    // Reached only after a successful write; reopening after a failure would lose the changes that
    // must stay pending.
    list.detail->close();
    list.detail->open();
    return true;
}

bool PickerStore::Store(int incidentId, const List& list, const QStringList& codes)
{
    Query& detail = *list.detail;
    if (!detail.isOpen())
        detail.open();
    // A half-entered row is dropped, as the picked codes replace the whole list anyway.
    if (detail.isEditing())
        detail.cancel();
    while (!detail.isEmpty()) {
        detail.first();
        detail.remove();
    }
    for (const QString& code : codes) {
        detail.append();
        detail.fieldByName(list.codeField).setAsString(code);
        detail.post();
    }
    // True here means only that the codes are in the cache; nothing has been written yet.
    if (list.newParent == NewParent::KeptPending && list.parent && IsNew(*list.parent))
        return true;
    return WriteList(incidentId, list);
}

bool PickerStore::Pick(TSelectMultiCodes& picker, int incidentId, const List& list)
{
    if (!picker.Execute())
        return false;
    return Store(incidentId, list, picker.Selected);
}

bool PickerStore::Pick(const PickerEntry& entry, int incidentId, Query* parent,
                       const QString& failure, NewParent newParent)
{
    TSelectMultiCodes picker = entry.picker();
    return Pick(picker, incidentId, {parent, entry.list, entry.column, failure, newParent});
}

bool PickerStore::Keep(const List& list, const QStringList& codes)
{
    Query& detail = *list.detail;
    if (!detail.isOpen())
        detail.open();
    if (detail.isEditing())
        detail.cancel();
    QStringList missing = codes;
    const int column = detail.fieldByName(list.codeField).index();
    QList<bool> kept;
    // removeOne strikes out one match and tells whether it found one, so a code stored twice but
    // picked once keeps only its first row. Stored B, D, B with A, B, C picked gives true, false,
    // false and leaves A and C to append.
    for (int row = 0; row < detail.recordCount(); ++row)
        kept << missing.removeOne(detail.valueAt(row, column).toString());
    // From the last row back, so the rows still to look at keep their numbers.
    for (int row = detail.recordCount() - 1; row >= 0; --row) {
        if (kept.at(row))
            continue;
        detail.setRecNo(row);
        detail.remove();
    }
    for (const QString& code : missing) {
        detail.append();
        detail.fieldByName(list.codeField).setAsString(code);
        detail.post();
    }
    const bool written = IncidentSave::WriteGroups({{{&detail}, list.failure}});
    // The changes are dropped before the list is read again, so no later save can write them.
    if (!written)
        detail.cancelUpdates();
    detail.close();
    detail.open();
    return written;
}

bool PickerStore::PickKeeping(TSelectMultiCodes& picker, const List& list)
{
    if (!picker.Execute())
        return false;
    return Keep(list, picker.Selected);
}

} // namespace fire
