#include "core/organisation/CellButtonDelegate.h"

#include <QHBoxLayout>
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
    box->setReadOnly(!typing_);
    auto* button = new QToolButton(editor);
    button->setObjectName(QStringLiteral("sbCell"));
    button->setText(QStringLiteral("..."));
    layout->addWidget(box, 1);
    layout->addWidget(button);
    editor->setFocusProxy(box);
    const int row = index.row();
    connect(button, &QToolButton::clicked, this, [this, editor, row]() {
        auto* self = const_cast<CellButtonDelegate*>(this);
        emit self->commitData(editor);
        emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        // The box goes with its editor; the action runs once it is gone.
        QTimer::singleShot(0, self, [self, row]() { self->action_(row); });
    });
    return editor;
}

void CellButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    editor->findChild<QLineEdit*>(QStringLiteral("edCell"))
        ->setText(index.data(Qt::EditRole).toString());
}

void CellButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    if (!typing_)
        return;
    const QString typed = editor->findChild<QLineEdit*>(QStringLiteral("edCell"))->text();
    if (typed != index.data(Qt::EditRole).toString())
        model->setData(index, typed, Qt::EditRole);
}

void CellButtonDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace fire
