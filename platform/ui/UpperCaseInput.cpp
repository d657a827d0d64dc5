/*
 * Rewrites a line edit's text in capitals after each user edit.
 */
#include "platform/ui/UpperCaseInput.h"

#include <QLineEdit>

namespace fire {

void UpperCaseInput::keep(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // Read before setText, which moves the cursor to the end but emits no textEdited, so this
        // handler is not re-entered.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

} // namespace fire
