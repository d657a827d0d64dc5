/*
 * Keeps a dataset of one row that serves as the model behind a window's boxes. show() fills the
 * row, posts it and commits it, which makes those values the baseline. choose() leaves the row in
 * edit, so its value stands out as a change, and typed() first collects what the boxes still hold.
 */
#include "platform/ui/ShownRow.h"

#include "platform/data/ColumnLength.h"

namespace fire {

ShownRow::ShownRow(QObject* parent) : QObject(parent), row_(this), source_(&row_)
{
    row_.setObjectName(QStringLiteral("shownRow"));
}

void ShownRow::addField(const QString& name, FieldType type, int size)
{
    row_.addField(name, type, size);
}

void ShownRow::addTextOf(const QString& databaseName, const QString& relation,
                         const QString& column, const QString& name)
{
    const int length = ColumnLength::of(databaseName, relation, column);
    row_.addField(name.isEmpty() ? column : name, FieldType::VarChar, length);
}

void ShownRow::start()
{
    // Kept in edit, not cancelled: the boxes go from what was typed straight to what is
    // shown, never through the values shown before.
    if (!row_.isOpen())
        row_.createDataSet();
    // Appending only to an empty dataset keeps it at one row.
    if (row_.isEmpty())
        row_.append();
    else if (!row_.isEditing())
        row_.edit();
}

void ShownRow::show(const QVariantMap& values)
{
    start();
    // A name missing from the map yields an invalid QVariant, which empties the field. Map keys
    // are case-sensitive.
    for (const auto& field : row_.fields())
        if (field->kind() == FieldKind::Data)
            field->setValue(values.value(field->fieldName()));
    row_.post();
    row_.commitUpdates();
}

void ShownRow::choose(const QString& name, const QVariant& value)
{
    // An empty row is committed first, so that the choice counts as a change against it.
    if (!row_.isOpen())
        show({});
    if (!row_.isEditing())
        row_.edit();
    row_.fieldByName(name).setValue(value);
}

QVariant ShownRow::typed(const QString& name)
{
    if (!row_.isOpen())
        return {};
    row_.updateRecord();
    return row_.fieldByName(name).value();
}

QString ShownRow::typedText(const QString& name)
{
    return typed(name).toString().trimmed();
}

} // namespace fire
