#pragma once

#include <QStyledItemDelegate>

namespace fire {

// The editor of a grid cell knows its column: a text column's length is the most its editor
// takes.
class FieldCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace fire
