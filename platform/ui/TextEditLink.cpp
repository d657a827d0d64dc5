#include "platform/ui/TextEditLink.h"

#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "platform/ui/TextBoxLength.h"

namespace fire {

TextEditLink::TextEditLink(QTextEdit* edit, DataSource* source, const QString& fieldName,
                           Qt::TextFormat format)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit), format_(format)
{
    edit->setAcceptRichText(format == Qt::RichText);
    // Measured as it is stored: the HTML of a rich text, the characters of a plain one.
    length_ = new TextBoxLength(edit->document(), [this] {
        return format_ == Qt::RichText ? edit_->toHtml().size()
                                       : edit_->document()->characterCount() - 1;
    });
    connect(edit, &QTextEdit::textChanged, this, [this] { userChanged(); });
    start();
}

void TextEditLink::showValue(const Field* field)
{
    if (const Field* column = this->field())
        length_->setLimit(column->textLength());
    const QString text = field ? field->asString() : QString();
    // Regenerated HTML never equals the stored text: compare with what was last shown.
    if (text == shown_ && !edit_->document()->isModified())
        return;
    shown_ = text;
    length_->setSuspended(true);
    // Qt reads no RTF: a text older controls saved that way shows as the text it carries, and
    // is written back only when the user changes it.
    if (RtfText::isRtf(text))
        edit_->setPlainText(RtfText::plainText(text));
    else if (format_ == Qt::RichText && Qt::mightBeRichText(text))
        edit_->setHtml(text);
    else
        edit_->setPlainText(text);
    length_->setSuspended(false);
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
