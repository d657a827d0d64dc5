/*
 * Runs a modal text prompt filled with the caller's value and writes the edited text back only on
 * acceptance.
 */
#include "incidents/data/NumberInputBox.h"

#include "platform/ui/TextPrompt.h"

namespace fire {

bool NumberInputBox::Ask(const QString& caption, const QString& prompt, QString& value)
{
    TextPrompt box(caption, prompt, value);
    box.setObjectName(QStringLiteral("NumberInputBox"));
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

} // namespace fire
