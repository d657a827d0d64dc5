/*
 * Beeps and emits a signal when a typed character would not fit a line edit. The filter sees the
 * key before the box does, works out the text it would leave and tests that against the maximum
 * length and the validator. It only reports: the box still gets the key and drops it itself.
 */
#include "platform/ui/RefusedKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace fire {

RefusedKeys::RefusedKeys(QLineEdit* box) : QObject(box), box_(box)
{
    box->installEventFilter(this);
}

RefusedKeys* RefusedKeys::watch(QLineEdit* box)
{
    // A second filter on the same box would beep twice for one key.
    if (auto* watcher = box->findChild<RefusedKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return watcher;
    return new RefusedKeys(box);
}

bool RefusedKeys::refuses(const QString& typed) const
{
    // The text as the key would leave it: the selection replaced, or the key at the cursor.
    QString text = box_->text();
    int at = box_->cursorPosition();
    if (box_->hasSelectedText()) {
        // With "bc" selected in "abcd", typing "x" is tested as "axd".
        at = box_->selectionStart();
        text.remove(at, box_->selectedText().size());
    }
    text.insert(at, typed);
    if (text.size() > box_->maxLength())
        return true;
    const QValidator* validator = box_->validator();
    int position = at + static_cast<int>(typed.size());
    // An Intermediate answer passes, since further typing can still complete the text.
    return validator && validator->validate(text, position) == QValidator::Invalid;
}

bool RefusedKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly() ||
        !box_->inputMask().isEmpty())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (refuses(typed)) {
        QApplication::beep();
        emit refused();
    }
    return false;
}

} // namespace fire
