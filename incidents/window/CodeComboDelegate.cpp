#include "incidents/window/CodeComboDelegate.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QComboBox>

namespace fire {

CodeComboDelegate::CodeComboDelegate(Query& codes, QObject* parent)
    : QStyledItemDelegate(parent), codes_(codes)
{
}

QWidget* CodeComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    if (!codes_.isOpen())
        codes_.open();
    const int code = codes_.fieldByName(QStringLiteral("CODE")).index();
    const int description = codes_.fieldByName(QStringLiteral("DESCRIPTION")).index();
    for (int row = 0; row < codes_.recordCount(); ++row) {
        const QString value = codes_.valueAt(row, code).toString();
        combo->addItem(value + QStringLiteral(" - ") + codes_.valueAt(row, description).toString(),
                       value);
    }
    return combo;
}

void CodeComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString().trimmed()));
}

void CodeComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace fire
