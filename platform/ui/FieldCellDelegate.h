#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

namespace fire {

// The editor of a grid cell knows its column: a text column's length is the most its editor
// takes.
class FieldCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // Gives a cell's text box (also one inside a delegate's own editor) the rules of the
    // cell's column: no longer text than a text column holds, nothing but a number in a
    // number column, and no typing at all into a column the user cannot change.
    static void fitToCell(QLineEdit* box, const QModelIndex& index);
};

} // namespace fire
