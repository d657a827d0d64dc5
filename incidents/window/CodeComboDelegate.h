#pragma once

#include <QStyledItemDelegate>

namespace fire {

class Query;

// A grid column edited by choosing from a code list: the editor lists "code - description"
// of the list's rows (CODE, DESCRIPTION), or only the descriptions, and writes the chosen
// code into the cell.
class CodeComboDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Descriptions: the cell shows the code's description and the editor lists descriptions.
    enum class Labels { CodeAndDescription, Descriptions };

    CodeComboDelegate(Query& codes, QObject* parent = nullptr,
                      Labels labels = Labels::CodeAndDescription);

    QString displayText(const QVariant& value, const QLocale& locale) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    Query& codes_;
    Labels labels_;
};

} // namespace fire
