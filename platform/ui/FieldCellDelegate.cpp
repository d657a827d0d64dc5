#include "platform/ui/FieldCellDelegate.h"

#include "platform/data/DatasetModel.h"
#include "platform/data/Field.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/RefusedKeys.h"

#include <QLineEdit>

namespace fire {

QWidget* FieldCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // A number is typed as text under the column's rules: a spin box takes group separators
    // and any sign, and stops at its own range.
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    if (const Field* field = model ? model->fieldAt(index.column()) : nullptr;
        field && NumberKeys::isNumber(*field)) {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        fitToCell(box, index);
        return box;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        fitToCell(line, index);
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
    NumberKeys::fit(box, field);
    RefusedKeys::watch(box);
}

} // namespace fire
