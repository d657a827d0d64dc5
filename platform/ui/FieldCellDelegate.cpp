#include "platform/ui/FieldCellDelegate.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Field.h"
#include "platform/ui/CancelButton.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/RefusedKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace fire {

namespace {

constexpr char cellProperty[] = "fieldCell";

// The editor's text when it is a text box (or holds one as its focus proxy).
QLineEdit* textOf(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line;
    return qobject_cast<QLineEdit*>(editor ? editor->focusProxy() : nullptr);
}

// Keys and focus changes that end a cell's editing and hand its text to the cell.
bool leavesCell(const QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
        }
    }
    return event->type() == QEvent::FocusOut;
}

// The focus went to a popup of the editor or to another window (a message box coming up, the
// window going away): the editing goes on, or goes with the window.
bool staysInCell(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

QWidget* FieldCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // A number is typed as text under the column's rules: a spin box takes group separators
    // and any sign, and stops at its own range.
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    QWidget* editor = nullptr;
    if (const Field* field = model ? model->fieldAt(index.column()) : nullptr;
        field && NumberKeys::isNumber(*field)) {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        editor = box;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        fitToCell(line, index);
    if (editor)
        editor->setProperty(cellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

void FieldCellDelegate::fitToCell(QLineEdit* box, const QModelIndex& index)
{
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    const Field* field = model ? model->fieldAt(index.column()) : nullptr;
    if (!field)
        return;
    if (field->textLength() > 0)
        box->setMaxLength(field->textLength());
    if (!(index.flags() & Qt::ItemIsEditable))
        box->setReadOnly(true);
    RefusedKeys::watch(box);
}

QModelIndex FieldCellDelegate::cellOf(const QWidget* editor)
{
    return editor ? QModelIndex(editor->property(cellProperty).value<QPersistentModelIndex>())
                  : QModelIndex();
}

QString FieldCellDelegate::refusal(const QModelIndex& index, const QString& text) const
{
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    Field* field = model ? model->fieldAt(index.column()) : nullptr;
    if (!field || !NumberKeys::isNumber(*field) || text.trimmed().isEmpty())
        return {};
    // The refusal names the column as its heading shows it.
    const QString heading = model->headerData(index.column(), Qt::Horizontal).toString();
    const QScopedValueRollback label(field->displayLabel, heading);
    try {
        const QVariant value = field->parse(text);
        if (field->range && field->range->refuses(value))
            return field->range->refusal(heading, value);
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

bool FieldCellDelegate::takes(QWidget* editor) const
{
    QLineEdit* line = textOf(editor);
    const QModelIndex cell = cellOf(editor);
    const QString refused = line && cell.isValid() ? refusal(cell, line->text()) : QString();
    if (refused.isEmpty())
        return true;
    Messages::error(refused);
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
    return false;
}

bool FieldCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || !leavesCell(event) || !cellOf(editor).isValid())
        return QStyledItemDelegate::eventFilter(object, event);
    QLineEdit* line = textOf(editor);
    if (!line || refusal(cellOf(editor), line->text()).isEmpty())
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() != QEvent::FocusOut)
        return !takes(editor);
    // A refused text is never handed to the cell by the focus going. Off to the window's
    // Cancel, or the window going, the text goes with it without a word.
    if (staysInCell(event) || CancelButton::hasFocus())
        return true;
    // The focus comes back once it has gone where the user sent it, unless the window's OK
    // has refused the text meanwhile; the editor's own timer dies with it.
    QTimer::singleShot(0, editor, [this, editor] {
        if (editor->isVisible() && !editor->hasFocus())
            takes(editor);
    });
    return true;
}

} // namespace fire
