#pragma once

#include <QStyledItemDelegate>

namespace fire {

class Query;

// A grid column holding a code that shows and is chosen by the code's description: the
// editor lists the descriptions of the code list (CODE, DESCRIPTION) and writes the code of
// the chosen one into the cell.
class CodeDescriptionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    CodeDescriptionDelegate(Query& codes, QObject* parent = nullptr);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    Query& codes_;
};

} // namespace fire
