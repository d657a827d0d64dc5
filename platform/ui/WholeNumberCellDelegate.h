#pragma once

#include <QStyledItemDelegate>

namespace fire {

// The editor of a grid cell that holds a count: it takes only the whole numbers from first to
// last (and an empty text, which means none), so a value the reader would refuse is never typed.
class WholeNumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    WholeNumberCellDelegate(int first, int last, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    int first_;
    int last_;
};

} // namespace fire
