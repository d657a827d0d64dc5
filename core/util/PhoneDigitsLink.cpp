/*
 * Keeps a masked phone edit and a database field in step, the edit showing the mask and the field
 * holding only the typed characters. User edits reach the FieldLink base through the two connected
 * signals; showValue and writeValue do the conversion each way, both relying on typedCharacters to
 * read the edit.
 */
#include "core/util/PhoneDigitsLink.h"

#include "platform/data/Field.h"
#include "platform/ui/LineEditLink.h"

namespace fire {

PhoneDigitsLink::PhoneDigitsLink(QLineEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit)
{
    connect(edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
    connect(edit, &QLineEdit::editingFinished, this, [this] { finishEditing(); });
    start();
}

QString PhoneDigitsLink::typedCharacters(const QLineEdit* edit)
{
    // Positions open to typing show the mask's blank character; two masks that differ in
    // their blank only tell those positions from the literals.
    QString mask = edit->inputMask();
    // A mask may end in ";" and its own blank character; that pair is cut so another blank can be
    // appended.
    if (mask.size() >= 2 && mask.at(mask.size() - 2) == QLatin1Char(';'))
        mask.chop(2);
    QLineEdit withA;
    QLineEdit withB;
    withA.setInputMask(mask + QStringLiteral(";") + QChar(0x2400));
    withB.setInputMask(mask + QStringLiteral(";") + QChar(0x2401));
    QLineEdit empty;
    empty.setInputMask(edit->inputMask());
    const QString a = withA.displayText();
    const QString b = withB.displayText();
    const QString blank = empty.displayText();
    const QString shown = edit->displayText();
    QString typed;
    // Literals look the same in a and b, so a difference marks a typing position. "(555)123-4567"
    // under "(999)000-0000" yields "5551234567"; a position still showing the edit's own blank is
    // skipped.
    for (qsizetype i = 0; i < shown.size() && i < a.size() && i < b.size(); ++i)
        if (a.at(i) != b.at(i) && (i >= blank.size() || shown.at(i) != blank.at(i)))
            typed += shown.at(i);
    return typed;
}

void PhoneDigitsLink::showValue(const Field* field)
{
    // The mask goes in before the text, so the digits are laid out by it.
    if (field && !field->editMask.isEmpty() && edit_->inputMask() != field->editMask)
        edit_->setInputMask(field->editMask);
    LineEditLink::limitToColumn(edit_, this->field());
    const QString digits = field ? field->asString() : QString();
    // Text is set only when it differs, because setText would move the cursor to the end.
    if (digits.isEmpty() ? !LineEditLink::isBlank(edit_) : typedCharacters(edit_) != digits)
        edit_->setText(digits);
}

void PhoneDigitsLink::writeValue(Field& field)
{
    if (LineEditLink::isBlank(edit_))
        field.clear();
    else
        field.setAsString(typedCharacters(edit_));
}

} // namespace fire
