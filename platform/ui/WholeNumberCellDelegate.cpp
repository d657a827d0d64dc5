#include "platform/ui/WholeNumberCellDelegate.h"

#include <QIntValidator>
#include <QLineEdit>

namespace fire {

WholeNumberCellDelegate::WholeNumberCellDelegate(int first, int last, QObject* parent)
    : QStyledItemDelegate(parent), first_(first), last_(last)
{
}

QWidget* WholeNumberCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setValidator(new QIntValidator(first_, last_, editor));
    editor->setMaxLength(static_cast<int>(QString::number(last_).size()));
    return editor;
}

} // namespace fire
