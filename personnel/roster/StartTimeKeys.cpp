/*
 * Looks at key presses before the line edit does: returning true swallows the key, returning false
 * leaves it to the edit and its mask.
 */
#include "personnel/roster/StartTimeKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace fire {

StartTimeKeys::StartTimeKeys(QLineEdit* edit) : QObject(edit), edit_(edit)
{
    // Two hour digits (the first may be left out), ":", two minute digits, two letters.
    edit_->setInputMask(QStringLiteral("09:99>AA;_"));
    edit_->installEventFilter(this);
}

bool StartTimeKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Keys without one printable character, and Ctrl or Alt shortcuts, pass through.
    if (typed.size() != 1 || !typed.at(0).isPrint() ||
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Only the text left of the cursor decides, without the mask's blanks: "07:" ends in a colon,
    // so the key goes on to the mask.
    QString before = edit_->displayText().left(edit_->cursorPosition());
    before.remove(QLatin1Char('_'));
    before = before.trimmed();
    if (before.isEmpty())
        return false;
    const QChar last = before.back().toUpper();
    const QChar letter = typed.at(0).toUpper();
    // After "07:00" an A goes on, while an M is swallowed.
    if (last.isDigit())
        return !(letter.isDigit() || letter == QLatin1Char('A') || letter == QLatin1Char('P'));
    if (last == QLatin1Char('A') || last == QLatin1Char('P')) {
        edit_->insert(QStringLiteral("M"));
        return true;
    }
    return false;
}

} // namespace fire
