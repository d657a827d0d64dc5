/*
 * Lets a grid cell that stores an outlet type id show and edit it as a size description. Painting
 * looks the id up in the sizes query, and editing offers a combo box whose items carry the ids as
 * data.
 */
#include "services/hydrants/OutletSizeDelegate.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

#include <QComboBox>

namespace fire {

OutletSizeDelegate::OutletSizeDelegate(Query& sizes, QObject* parent)
    : QStyledItemDelegate(parent), sizes_(sizes)
{
}

QString OutletSizeDelegate::displayText(const QVariant& value, const QLocale&) const
{
    bool number = false;
    const int key = value.toInt(&number);
    // Painting does not open the list: a closed list or a value that is no number shows as blank.
    if (!sizes_.isOpen() || !number)
        return {};
    return sizes_
        .lookup(QStringLiteral("HYDRANT_OUTLET_TYPE_ID"), {key}, QStringLiteral("SIZE_DESC"))
        .toString();
}

QWidget* OutletSizeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    if (!sizes_.isOpen())
        sizes_.open();
    const int key = field(sizes_, "HYDRANT_OUTLET_TYPE_ID").index();
    const int description = field(sizes_, "SIZE_DESC").index();
    for (int row = 0; row < sizes_.recordCount(); ++row)
        combo->addItem(sizes_.valueAt(row, description).toString(), sizes_.valueAt(row, key));
    return combo;
}

void OutletSizeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // An id missing from the list gives index -1, which selects nothing. setModelData then writes
    // nothing, so the stored id survives.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
}

void OutletSizeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace fire
