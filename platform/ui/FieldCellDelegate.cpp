#include "platform/ui/FieldCellDelegate.h"

#include "platform/data/DatasetModel.h"
#include "platform/data/Field.h"

#include <QLineEdit>

namespace fire {

QWidget* FieldCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    const Field* field = model ? model->fieldAt(index.column()) : nullptr;
    if (line && field && field->textLength() > 0)
        line->setMaxLength(field->textLength());
    return editor;
}

} // namespace fire
