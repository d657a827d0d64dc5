/*
 * Finds or makes the name row that fits a person's changed values and returns its key; storing
 * that key in the person's own record is left to the caller. Relink goes through Resolve, which
 * loads the stored name, lays the typed values over it and saves it through the address module.
 * Only when no stored name loads does Relink look up the typed values alone.
 */
#include "core/lookups/NameWithRows.h"

#include "core/lookups/TdmAddressPhone.h"
#include "core/lookups/TPersonName.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

#include <stdexcept>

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
    // Added blanks, or NULL turned into empty text, do not count as a change; the edit is then
    // cancelled and nothing is saved.
    for (const auto& column : carried.tqName.fields())
        changed = changed || !sameValue(column->value(), column->oldValue());
    if (!changed) {
        carried.CancelAll();
        return nameId;
    }
    int resolved = nameId;
    // The result stays nameId unless SaveAll reports a key through the callback.
    carried.SaveAll([&resolved](int found) { resolved = found; });
    return resolved;
}

int NameWithRows::Relink(int nameId, const DataSet& typed, const QVariantMap& typedElsewhere)
{
    // The value the user typed for a column: false for a column he could not type.
    const auto typedValue = [&](const QString& column, QVariant& value) {
        // Text from a control wins over the row's column, even when it is empty.
        if (typedElsewhere.contains(column)) {
            value = typedElsewhere.value(column);
            return true;
        }
        const Field* field = onRow(typed) ? typed.findField(column) : nullptr;
        if (field)
            value = field->value();
        return field != nullptr;
    };
    const int carried = Resolve(nameId, [&](Query& name) {
        for (const auto& column : name.fields()) {
            QVariant value;
            if (column->fieldName() != QLatin1String("NAME_ID") &&
                typedValue(column->fieldName(), value))
                column->setValue(value);
        }
    });
    if (carried)
        return carried;
    TPersonName name;
    name.DataBaseName = fireDatabase;
    if (onRow(typed))
        name.TakeValues(typed);
    for (const auto& [column, text] :
         {std::pair{"LAST_NAME", &name.LastName}, std::pair{"FIRST_NAME", &name.FirstName},
          std::pair{"MIDDLE_NAME", &name.MiddleName}})
        if (typedElsewhere.contains(QLatin1String(column)))
            *text = typedElsewhere.value(QLatin1String(column)).toString();
    if (!name.Execute())
        throw std::runtime_error(name.LastError.toStdString());
    return name.ID;
}

} // namespace fire
