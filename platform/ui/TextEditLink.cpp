#include "platform/ui/TextEditLink.h"

#include "platform/data/Field.h"
#include "platform/text/RtfText.h"

namespace fire {

TextEditLink::TextEditLink(QTextEdit* edit, DataSource* source, const QString& fieldName,
                           Qt::TextFormat format)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit), format_(format)
{
    edit->setAcceptRichText(format == Qt::RichText);
    connect(edit, &QTextEdit::textChanged, this, [this] { userChanged(); });
    start();
}

void TextEditLink::showValue(const Field* field)
{
    const QString text = field ? field->asString() : QString();
    // Regenerated HTML never equals the stored text: compare with what was last shown.
    if (text == shown_ && !edit_->document()->isModified())
        return;
    shown_ = text;
    // Qt reads no RTF: a text older controls saved that way shows as the text it carries, and
    // is written back only when the user changes it.
    if (RtfText::isRtf(text))
        edit_->setPlainText(RtfText::plainText(text));
    else if (format_ == Qt::RichText && Qt::mightBeRichText(text))
        edit_->setHtml(text);
    else
        edit_->setPlainText(text);
    edit_->document()->setModified(false);
}

void TextEditLink::writeValue(Field& field)
{
    const QString plain = edit_->toPlainText();
    if (plain.isEmpty())
        field.clear();
    else
        field.setAsString(format_ == Qt::RichText ? edit_->toHtml() : plain);
    shown_ = field.asString();
    edit_->document()->setModified(false);
}

} // namespace fire
