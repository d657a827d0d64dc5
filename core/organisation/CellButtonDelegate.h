#pragma once

#include <functional>
#include <QStyledItemDelegate>

namespace fire {

// A grid cell edited in a box with a "..." button beside it (sbCell). The button writes
// what was typed, closes the box and hands the row to its action. The box takes what its
// cell's column takes, and its keys end the cell's edit as a plain cell's do.
class CellButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    CellButtonDelegate(std::function<void(int row)> action, bool typing, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::function<void(int row)> action_;
    bool typing_;
};

} // namespace fire
