/*
 * Lets a grid column store a code while the user sees and picks its description. For painting,
 * displayText looks the code up in the code list. For editing, createEditor fills a combo box with
 * the descriptions and keeps each code as item data, which setEditorData searches and setModelData
 * writes back. Codes are compared trimmed throughout, so a cell with "A " finds the item "A".
 */
#include "services/equipment/CodeDescriptionDelegate.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QComboBox>

namespace fire {

CodeDescriptionDelegate::CodeDescriptionDelegate(Query& codes, QObject* parent)
    : QStyledItemDelegate(parent), codes_(codes)
{
}

QString CodeDescriptionDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString code = value.toString().trimmed();
    if (code.isEmpty() || !codes_.isOpen())
        return QStyledItemDelegate::displayText(value, locale);
    const QVariant description =
        codes_.lookup(QStringLiteral("CODE"), {code}, QStringLiteral("DESCRIPTION"));
    // A code that is not in the list shows as itself instead of as an empty cell.
    return description.isNull() ? code : description.toString();
}

QWidget* CodeDescriptionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    // Painting leaves a closed list closed and shows the raw value, but the editor needs the rows
    // and so opens it.
    if (!codes_.isOpen())
        codes_.open();
    const int code = codes_.fieldByName(QStringLiteral("CODE")).index();
    const int description = codes_.fieldByName(QStringLiteral("DESCRIPTION")).index();
    for (int row = 0; row < codes_.recordCount(); ++row)
        combo->addItem(codes_.valueAt(row, description).toString(),
                       codes_.valueAt(row, code).toString().trimmed());
    return combo;
}

void CodeDescriptionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // findData returns -1 for an unknown code, which leaves the combo without a selection.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString().trimmed()));
}

void CodeDescriptionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    // With nothing selected the cell keeps its old value, so opening and leaving the editor does
    // not wipe an unknown code.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace fire
