#include "incidents/modules/PickerStore.h"

#include "core/codes/TSelectMultiCodes.h"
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
    if (list.parent && IsNew(*list.parent))
        steps << ModuleSave::Step{{list.parent},
                                  list.parentFailure.isEmpty() ? list.failure : list.parentFailure};
    steps << ModuleSave::Step{{list.detail}, list.failure};
    if (!ModuleSave::Save(incidentId, steps))
        return false;
    list.detail->close();
    list.detail->open();
    return true;
}

bool PickerStore::Store(int incidentId, const List& list, const QStringList& codes)
{
    Query& detail = *list.detail;
    if (!detail.isOpen())
        detail.open();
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

} // namespace fire
