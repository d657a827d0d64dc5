/*
 * Guards a field by an onValidate handler that throws when a new text is missing from a column of
 * a list dataset. The list is searched at each assignment, so its rows of that moment count.
 */
#include "platform/data/ListedValue.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace fire {

QString ListedValue::refusal(const QString& text, const QString& label, const QString& record)
{
    return QStringLiteral("'%1' is not a valid value for field '%2': no such %3 is on file.")
        .arg(text, label, record);
}

bool ListedValue::holds(const DataSet& list, const QString& column, const QString& text)
{
    // An unknown column or a closed list holds nothing, so the handler then refuses any new text.
    const Field* key = list.findField(column);
    if (!key || !list.isOpen())
        return false;
    const QString wanted = text.trimmed();
    for (int row = 0; row < list.recordCount(); ++row)
        if (list.valueAt(row, key->index()).toString().trimmed() == wanted)
            return true;
    return false;
}

void ListedValue::refuseUnlisted(Field& field, const DataSet& list, const QString& column,
                                 const QString& record)
{
    // Replaces any handler set before. The list is captured by reference and must outlive the
    // field's use of it.
    field.onValidate = [&list, column, record](Field& f, const QVariant& value) {
        const QString text = value.toString().trimmed();
        // Validation runs before the assignment, so asString still gives the old value.
        if (text.isEmpty() || text == f.asString().trimmed() || holds(list, column, text))
            return;
        throw DatabaseError(refusal(text, f.label(), record));
    };
}

} // namespace fire
