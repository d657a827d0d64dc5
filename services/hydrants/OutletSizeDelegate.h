#pragma once

#include <QStyledItemDelegate>

namespace fire {

class Query;

// The outlets grid's size column over HYDRANT_OUTLET_TYPE_ID: the cell shows the size's
// description and its editor lists the sizes by description.
class OutletSizeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit OutletSizeDelegate(Query& sizes, QObject* parent = nullptr);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    Query& sizes_;
};

} // namespace fire
