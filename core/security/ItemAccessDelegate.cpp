/*
 * Translates between the stored access number and its name in a grid cell. The editor is a combo
 * box whose entries show the name and carry the number, so the model receives numbers and no text.
 */
#include "core/security/ItemAccessDelegate.h"

#include <QComboBox>

namespace fire {

ItemAccessDelegate::ItemAccessDelegate(Choices choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices))
{
}

QString ItemAccessDelegate::accessName(int access)
{
    switch (access) {
    case 1:
        return QStringLiteral("Enabled");
    case 2:
        return QStringLiteral("Password");
    case 3:
        return QStringLiteral("Disabled");
    default:
        return QString();
    }
}

QString ItemAccessDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // An empty or non-numeric value fails the conversion and shows as blank, as does an unknown
    // number.
    bool ok = false;
    const int access = value.toString().toInt(&ok);
    return ok ? accessName(access) : QString();
}

QWidget* ItemAccessDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    for (int access : choices_(index.row()))
        box->addItem(accessName(access), access);
    return box;
}

void ItemAccessDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    // A value that is not on offer gives index -1, so the box starts without a choice.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toString().toInt()));
}

void ItemAccessDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    const auto* box = static_cast<QComboBox*>(editor);
    // With nothing chosen the cell keeps its value.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData());
}

} // namespace fire
