/*
 * Carries text between a combo box and a field. An editable box reports typing as well as item
 * choices, a fixed one only choices; both are written back through currentText.
 */
#include "platform/ui/ComboBoxLink.h"

#include "platform/data/Field.h"

#include <QLineEdit>

namespace fire {

ComboBoxLink::ComboBoxLink(QComboBox* combo, DataSource* source, const QString& fieldName)
    : FieldLink(combo, source, fieldName), combo_(combo)
{
    blockInputWhenReadOnly();
    // activated: only the user's choice, not items the window adds.
    connect(combo, &QComboBox::activated, this, [this] { userChose(); });
    // A fixed list has no line edit, so the box must be made editable before it is bound for
    // typing to be noticed.
    if (QLineEdit* edit = combo->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { finishEditing(); });
    }
    start();
}

void ComboBoxLink::showValue(const Field* field)
{
    const QString text = field ? field->asString() : QString();
    if (combo_->isEditable()) {
        // Setting the same text again would move the cursor while the user types.
        if (combo_->currentText() != text)
            combo_->setEditText(text);
        return;
    }
    // findText matches exactly and with case: "ny" does not find "NY" and gives -1, which shows
    // nothing.
    const int index = text.isEmpty() ? -1 : combo_->findText(text);
    if (combo_->currentIndex() != index)
        combo_->setCurrentIndex(index);
}

void ComboBoxLink::writeValue(Field& field)
{
    const QString text = combo_->currentText();
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

void ComboBoxLink::applyReadOnly(bool readOnly)
{
    if (QLineEdit* edit = combo_->lineEdit())
        edit->setReadOnly(readOnly);
}

} // namespace fire
