#include "platform/ui/LineEditLink.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/RefusedKeys.h"
#include "platform/ui/TextBoxLength.h"

#include <QPointer>
#include <utility>

namespace fire {

namespace {

// The box whose Return is being handled: its returnPressed has come, its editingFinished not.
QPointer<QLineEdit> returnedIn;

} // namespace

LineEditLink::LineEditLink(QLineEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit)
{
    connect(edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
    // Return comes as returnPressed, then editingFinished.
    connect(edit, &QLineEdit::returnPressed, this, [this] { returnedIn = edit_; });
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        // Return goes on to a default OK, which reads the text and tells a refusal once.
        const bool byReturn = std::exchange(returnedIn, nullptr) == edit_;
        if (byReturn && edit_->hasFocus() && AcceptButtons::returnPresses(edit_->window()))
            writeQuietly();
        else
            finishEditing();
    });
    RefusedKeys::watch(edit);
    TextBoxLength::tellWhenFull(edit);
    start();
}

bool LineEditLink::isBlank(const QLineEdit* edit)
{
    const QString text = edit->text();
    if (text.isEmpty() || edit->inputMask().isEmpty())
        return text.isEmpty();
    // text() of a masked edit keeps the literals; an empty edit of the same mask has only those.
    QLineEdit empty;
    empty.setInputMask(edit->inputMask());
    return text == empty.text();
}

void LineEditLink::limitToColumn(QLineEdit* edit, const Field* field)
{
    // A number box takes the whole text typed, however long: a number its column cannot hold
    // is refused whole by its range or its form, never cut at a width ("25000.50" is no 2500).
    if (field && NumberKeys::isNumber(*field) && edit->inputMask().isEmpty()) {
        constexpr int anyLength = 32767; // a line edit's own default
        edit->setMaxLength(anyLength);
        return;
    }
    // The window may keep a shorter limit; a mask sets its own.
    const int length = field ? field->textLength() : 0;
    if (length > 0 && edit->inputMask().isEmpty() && edit->maxLength() > length)
        edit->setMaxLength(length);
}

bool LineEditLink::showsFormatted(const Field& field)
{
    // Whole-number columns stay as typed: "75.00" is no value for an INTEGER.
    const bool wholeNumber = field.dataType == FieldType::SmallInt ||
                             field.dataType == FieldType::Integer ||
                             field.dataType == FieldType::BigInt;
    return !field.displayFormat.isEmpty() && !wholeNumber && Decimal::isNumber(field.value());
}

void LineEditLink::showValue(const Field* field)
{
    if (field && !field->editMask.isEmpty() && edit_->inputMask() != field->editMask)
        edit_->setInputMask(field->editMask);
    limitToColumn(edit_, this->field());
    // What cannot be typed over shows in its display format; a number with one is typed over
    // in it without group separators (an amount as "1234.50", never "1234.5000" nor
    // "1,234.50", which no number box takes); the rest as it is edited.
    QString text;
    if (field && isReadOnly())
        text = field->displayText();
    else if (field && showsFormatted(*field))
        text = field->displayText().remove(QLatin1Char(','));
    else if (field)
        text = field->asString();
    if (text.isEmpty() ? !isBlank(edit_) : edit_->text() != text)
        edit_->setText(text);
}

void LineEditLink::writeValue(Field& field)
{
    if (isBlank(edit_)) {
        field.clear();
        return;
    }
    // A box its window holds to a number rule of its own refuses before its column does.
    if (const std::optional<NumberKeys::Rule> rule = NumberKeys::ruleOf(edit_))
        if (const QString refused = NumberKeys::refusal(edit_->text(), *rule, field.label());
            !refused.isEmpty())
            throw DatabaseError(refused);
    field.setAsString(edit_->text());
}

} // namespace fire
