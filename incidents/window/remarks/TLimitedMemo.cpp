/*
 * Caps what a user can type or paste into a plain text editor. The key and paste handlers both ask
 * room() for the space left before text goes in. Text put in with setPlainText passes neither
 * handler.
 */
#include "incidents/window/remarks/TLimitedMemo.h"

#include <algorithm>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace fire {

TLimitedMemo::TLimitedMemo(QWidget* parent) : QPlainTextEdit(parent) {}

qsizetype TLimitedMemo::room() const
{
    if (maxLength_ <= 0)
        return -1;
    // Selected text counts as free, since typing replaces it: with a limit of 10, 10 characters
    // held and 3 selected, 3 more fit.
    const qsizetype kept = toPlainText().size() - textCursor().selectedText().size();
    return std::max<qsizetype>(0, maxLength_ - kept);
}

void TLimitedMemo::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys carry no text and Backspace no printable character, so both still work in a full
    // memo.
    const bool adds = !event->text().isEmpty() &&
                      (event->text().at(0).isPrint() || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter);
    if (adds && !isReadOnly() && room() == 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TLimitedMemo::insertFromMimeData(const QMimeData* source)
{
    const qsizetype left = room();
    if (left < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(source->text().left(left));
}

void TLimitedMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doubleClicked();
}

} // namespace fire
