#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

namespace fire {

// The editor of a grid cell knows its column: a text column's length is the most its editor
// takes, and a number is typed as text in the one form the system reads (NumberText).
//
// A text the cell cannot hold (a decimal mark in a whole number, a comma, a negative where
// the column takes none) is refused whole, by the column's heading, when the cell is left by
// Tab, Return or the focus, or when the window's OK takes the cell (DBGrid::commitEditor):
// the editor stays open with the text selected for correcting, as a box keeps a refused text.
// Leaving it for the window's Cancel says nothing.
class FieldCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // Gives a cell's text box (also one inside a delegate's own editor) the rules of the
    // cell's column: no longer text than a text column holds, and no typing at all into a
    // column the user cannot change.
    static void fitToCell(QLineEdit* box, const QModelIndex& index);

    // Whether the cell takes what its open editor shows; a refusal is told and the editor
    // keeps the focus with its text selected.
    bool takes(QWidget* editor) const;

protected:
    // The refusal of a typed text for the cell, naming the column by its heading; empty when
    // the cell takes it.
    virtual QString refusal(const QModelIndex& index, const QString& text) const;

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The cell an open editor edits; invalid for an editor of none.
    static QModelIndex cellOf(const QWidget* editor);
};

} // namespace fire
