#pragma once

#include <QStyledItemDelegate>

namespace fire {

// The Access column of the item permissions: shows and offers "Enabled" (1), "Password" (2)
// and "Disabled" (3), and writes the number.
class ItemAccessDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString accessName(int access);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

} // namespace fire
