#include "platform/ui/PlainTextEditLink.h"

#include "platform/data/Field.h"

namespace fire {

PlainTextEditLink::PlainTextEditLink(QPlainTextEdit* edit, DataSource* source,
                                     const QString& fieldName)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit)
{
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
    start();
}

void PlainTextEditLink::showValue(const Field* field)
{
    const QString text = field ? field->asString() : QString();
    if (edit_->toPlainText() != text)
        edit_->setPlainText(text);
}

void PlainTextEditLink::writeValue(Field& field)
{
    const QString text = edit_->toPlainText();
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

} // namespace fire
