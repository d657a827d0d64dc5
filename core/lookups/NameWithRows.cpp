#include "core/lookups/NameWithRows.h"

#include "core/lookups/TdmAddressPhone.h"

namespace fire {

namespace {

// Values as the name lookup compares them: trimmed, empty and NULL alike.
bool sameValue(const QVariant& a, const QVariant& b)
{
    return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

int NameWithRows::Resolve(int nameId, const std::function<void(Query& name)>& change)
{
    TdmAddressPhone carried;
    if (!carried.LoadName(nameId))
        return 0;
    carried.tqName.edit();
    change(carried.tqName);
    bool changed = false;
    for (const auto& column : carried.tqName.fields())
        changed = changed || !sameValue(column->value(), column->oldValue());
    if (!changed) {
        carried.CancelAll();
        return nameId;
    }
    int resolved = nameId;
    carried.SaveAll([&resolved](int found) { resolved = found; });
    return resolved;
}

} // namespace fire
