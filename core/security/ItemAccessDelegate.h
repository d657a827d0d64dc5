#pragma once

#include <functional>
#include <QList>
#include <QStyledItemDelegate>

namespace fire {

// The Access column of the item permissions: shows "Enabled" (1), "Password" (2) and
// "Disabled" (3), offers those the row allows, and writes the number.
class ItemAccessDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The access values a grid row may be given.
    using Choices = std::function<QList<int>(int row)>;

    ItemAccessDelegate(Choices choices, QObject* parent);

    static QString accessName(int access);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    Choices choices_;
};

} // namespace fire
