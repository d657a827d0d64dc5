/*
 * Edits a table cell through a combo box filled from a query of codes, and can show a code's
 * description in its place. The code is the data of each combo item and the value of the cell,
 * whatever text is shown, so the editor methods meet on it. The query is held by reference and
 * must outlive the delegate; createEditor opens it when needed and leaves it open.
 */
#include "incidents/window/CodeComboDelegate.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QComboBox>

namespace fire {

CodeComboDelegate::CodeComboDelegate(Query& codes, QObject* parent, Labels labels)
    : QStyledItemDelegate(parent), codes_(codes), labels_(labels)
{
}

QString CodeComboDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString code = value.toString().trimmed();
    if (labels_ == Labels::CodeAndDescription || code.isEmpty() || !codes_.isOpen())
        return QStyledItemDelegate::displayText(value, locale);
    const QVariant description =
        codes_.lookup(QStringLiteral("CODE"), {code}, QStringLiteral("DESCRIPTION"));
    // A code without a description in the list is shown as itself.
    return description.isNull() ? code : description.toString();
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
        const QString text = codes_.valueAt(row, description).toString();
        combo->addItem(
            labels_ == Labels::Descriptions ? text : value + QStringLiteral(" - ") + text, value);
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
    // A stored code that is missing from the list opens the editor at index -1; leaving it so
    // keeps the cell's value.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace fire
