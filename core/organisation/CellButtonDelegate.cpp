/*
 * Edits a grid cell in a line box with a button beside it, and runs an action on the cell's row
 * when the button is pressed. Text enters through setEditorData and returns through setModelData,
 * which the view calls on commitData. The keys go to the box inside the editor, so eventFilter
 * watches the box and ends the edit itself. The methods find the box by its object name edCell,
 * which has to stay the same in each.
 */
#include "core/organisation/CellButtonDelegate.h"

#include "platform/ui/FieldCellDelegate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace fire {

CellButtonDelegate::CellButtonDelegate(std::function<void(int row)> action, bool typing,
                                       QObject* parent)
    : QStyledItemDelegate(parent), action_(std::move(action)), typing_(typing)
{
}

QWidget* CellButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    auto* editor = new QWidget(parent);
    editor->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* box = new QLineEdit(editor);
    box->setObjectName(QStringLiteral("edCell"));
    box->setFrame(false);
    FieldCellDelegate::fitToCell(box, index);
    // A column holding a picked key takes only a pick.
    if (!typing_)
        box->setReadOnly(true);
    // The box's keys end the cell's edit as in any cell (Return no press of the dialog's
    // default button).
    box->installEventFilter(const_cast<CellButtonDelegate*>(this));
    auto* button = new QToolButton(editor);
    button->setObjectName(QStringLiteral("sbCell"));
    button->setText(QStringLiteral("..."));
    layout->addWidget(box, 1);
    layout->addWidget(button);
    // The view gives the focus to the editor widget; the proxy passes it to the box, so typing
    // starts there.
    editor->setFocusProxy(box);
    // The row is copied because a model index should not be kept beyond this call.
    const int row = index.row();
    connect(button, &QToolButton::clicked, this, [this, editor, row]() {
        auto* self = const_cast<CellButtonDelegate*>(this);
        // Committed before closing, since the view reads the text from the editor and disposes of
        // it on closeEditor.
        emit self->commitData(editor);
        emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        // The box goes with its editor; the action runs once it is gone.
        QTimer::singleShot(0, self, [self, row]() { self->action_(row); });
    });
    return editor;
}

bool CellButtonDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || object->objectName() != QLatin1String("edCell"))
        return QStyledItemDelegate::eventFilter(object, event);
    // The signals need the whole editor the view knows, which is the parent of the watched box.
    auto* editor = static_cast<QWidget*>(object)->parentWidget();
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Ctrl, Alt or Meta go on to the box. Shift has to pass this test because Backtab
    // comes with it, and the keypad flag because Enter does.
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        return true;
    case Qt::Key_Tab:
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
        return true;
    case Qt::Key_Backtab:
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::EditPreviousItem);
        return true;
    case Qt::Key_Escape:
        // No commitData here, so the typed text is dropped.
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    default:
        return false;
    }
}

void CellButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    editor->findChild<QLineEdit*>(QStringLiteral("edCell"))
        ->setText(index.data(Qt::EditRole).toString());
}

void CellButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    // For a picked key the box shows text that must not be written back, so the commit sent by the
    // button or a key changes nothing.
    if (!typing_)
        return;
    const QString typed = editor->findChild<QLineEdit*>(QStringLiteral("edCell"))->text();
    // Unchanged text is not written, so tabbing through cells does not touch the model.
    if (typed != index.data(Qt::EditRole).toString())
        model->setData(index, typed, Qt::EditRole);
}

void CellButtonDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace fire
