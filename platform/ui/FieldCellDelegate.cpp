#include "platform/ui/FieldCellDelegate.h"

#include "platform/data/DatasetModel.h"
#include "platform/data/Field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace fire {

QWidget* FieldCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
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
    switch (field->dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), box));
        break;
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        box->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9,]*\\.?[0-9]*")), box));
        break;
    default:
        break;
    }
}

} // namespace fire
