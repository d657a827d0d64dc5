#include "platform/ui/TextBoxLength.h"

#include "platform/ui/ControlCaption.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/RefusedKeys.h"

#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

namespace fire {

TextBoxLength::TextBoxLength(QTextDocument* document, Measure measure)
    : QObject(document), document_(document), measure_(std::move(measure))
{
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { cut(position, added); });
}

TextBoxLength* TextBoxLength::of(const QTextDocument* document)
{
    return document ? document->findChild<TextBoxLength*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

QString TextBoxLength::fullText(const QWidget* box, int limit)
{
    const FieldLink* link = FieldLink::of(box);
    const QString caption = link ? link->caption() : ControlCaption::of(box);
    const QString what =
        caption.isEmpty() ? QStringLiteral("This box") : QStringLiteral("Field '%1'").arg(caption);
    return QStringLiteral("%1 holds at most %2 characters.").arg(what).arg(limit);
}

void TextBoxLength::tellFull(QWidget* box, int limit)
{
    if (!box || !box->isVisible())
        return;
    // Just under the box, where the typing is.
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), fullText(box, limit), box);
}

void TextBoxLength::tellWhenFull(QLineEdit* box)
{
    connect(RefusedKeys::watch(box), &RefusedKeys::refused, box, [box] {
        // A key refused for its kind (a letter in a number box) is told by its own rule.
        const qsizetype kept = box->text().size() - box->selectedText().size();
        if (kept >= box->maxLength())
            tellFull(box, box->maxLength());
    });
}

void TextBoxLength::cut(int position, int added)
{
    if (limit_ <= 0 || suspended_ || cutting_ || added <= 0)
        return;
    const QScopedValueRollback guard(cutting_, true);
    // Characters of the insertion kept; a markup's overhead can need more than one round.
    int kept = added;
    bool told = false;
    for (qsizetype over = measure_() - limit_; over > 0 && kept > 0; over = measure_() - limit_) {
        // The count can include the document's closing separator, which is no text.
        const int end = std::min(position + kept, document_->characterCount() - 1);
        const int drop = int(std::min<qsizetype>(over, end - position));
        if (drop <= 0)
            return;
        QTextCursor cursor(document_);
        cursor.setPosition(end - drop);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        kept = end - position - drop;
        told = true;
    }
    // The box whose document it is: the document's parent, or the parent's viewport owner.
    if (told)
        for (QObject* up = document_->parent(); up; up = up->parent())
            if (qobject_cast<QTextEdit*>(up) || qobject_cast<QPlainTextEdit*>(up)) {
                tellFull(static_cast<QWidget*>(up), limit_);
                break;
            }
}

} // namespace fire
