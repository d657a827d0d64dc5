/*
 * Keeps a text field and the rows of a list in step, one row for each line of the text.
 */
#include "platform/ui/ListWidgetLink.h"

#include "platform/data/Field.h"

namespace fire {

ListWidgetLink::ListWidgetLink(QListWidget* list, DataSource* source, const QString& fieldName)
    : FieldLink(list, source, fieldName), list_(list)
{
    start();
}

QString ListWidgetLink::joined(const QStringList& entries)
{
    return entries.join(QLatin1Char('\n'));
}

QStringList ListWidgetLink::entries(const QString& text)
{
    // Splitting an empty text would give one empty entry, so it is answered with none; "a\nb"
    // gives two.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void ListWidgetLink::showValue(const Field* field)
{
    const QStringList shown = entries(field ? field->asString() : QString());
    QStringList now;
    for (int row = 0; row < list_->count(); ++row)
        now << list_->item(row)->text();
    // Refilling drops the selection and the scroll position, so equal rows are left alone.
    if (now == shown)
        return;
    list_->clear();
    list_->addItems(shown);
}

void ListWidgetLink::writeValue(Field& field)
{
    QStringList now;
    for (int row = 0; row < list_->count(); ++row)
        now << list_->item(row)->text();
    field.setValue(now.isEmpty() ? QVariant() : QVariant(joined(now)));
}

} // namespace fire
