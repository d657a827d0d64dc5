#include "incidents/modules/PickerStore.h"

#include "core/codes/TSelectMultiCodes.h"
#include "incidents/modules/ModuleSave.h"
#include "platform/data/Query.h"

namespace fire {

namespace {

bool isNew(const Query& parent)
{
    return parent.isOpen() && !parent.isEmpty() &&
           (parent.state() == DataSetState::Insert ||
            parent.updateStatus() == UpdateStatus::Inserted);
}

} // namespace

bool PickerStore::Store(int incidentId, const List& list, const QStringList& codes)
{
    Query& detail = *list.detail;
    QList<ModuleSave::Step> steps;
    if (list.parent && isNew(*list.parent))
        steps << ModuleSave::Step{{list.parent}, list.failure};
    steps << ModuleSave::Step{{&detail}, list.failure};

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
    if (!ModuleSave::Save(incidentId, steps))
        return false;
    detail.close();
    detail.open();
    return true;
}

bool PickerStore::Pick(TSelectMultiCodes& picker, int incidentId, const List& list)
{
    if (!picker.Execute())
        return false;
    return Store(incidentId, list, picker.Selected);
}

} // namespace fire
