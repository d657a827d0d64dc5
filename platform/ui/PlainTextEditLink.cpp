/*
 * Shows a field's text in a multi-line edit and writes it back, an empty text as null, with a
 * length limit taken from the field's column.
 */
#include "platform/ui/PlainTextEditLink.h"

#include "platform/data/Field.h"
#include "platform/ui/TextBoxLength.h"

namespace fire {

PlainTextEditLink::PlainTextEditLink(QPlainTextEdit* edit, DataSource* source,
                                     const QString& fieldName)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit)
{
    // characterCount() includes the document's closing paragraph separator: "abc" counts 4, hence
    // the 1 taken off.
    length_ = new TextBoxLength(edit->document(),
                                [edit] { return edit->document()->characterCount() - 1; });
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
    start();
}

void PlainTextEditLink::showValue(const Field* field)
{
    if (const Field* column = this->field())
        length_->setLimit(column->textLength());
    const QString text = field ? field->asString() : QString();
    // setPlainText() resets the cursor and the undo history, so an equal text is not set again.
    if (edit_->toPlainText() != text) {
        length_->setSuspended(true);
        edit_->setPlainText(text);
        length_->setSuspended(false);
    }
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
