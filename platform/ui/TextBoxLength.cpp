#include "platform/ui/TextBoxLength.h"

#include <algorithm>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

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

void TextBoxLength::cut(int position, int added)
{
    if (limit_ <= 0 || suspended_ || cutting_ || added <= 0)
        return;
    const QScopedValueRollback guard(cutting_, true);
    // Characters of the insertion kept; a markup's overhead can need more than one round.
    int kept = added;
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
    }
}

} // namespace fire
