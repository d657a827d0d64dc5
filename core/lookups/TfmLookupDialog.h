#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>
#include <QStringList>
#include <vector>

namespace Ui {
class TfmLookupDialog;
}

namespace fire {

// A choice among the rows of an open dataset, shown as a grid of some of its columns with a
// search box over the first one. With single selection OK leaves the dataset on the chosen
// row; with multiple selection the user marks rows, and the marks come back in the order
// they were made.
class TfmLookupDialog : public QDialog {
    Q_OBJECT

public:
    struct Column {
        QString field;
        int width; // in characters
    };

    TfmLookupDialog(const QString& caption, DataSet& rows, const std::vector<Column>& columns,
                    bool multipleSelection, int helpContext, QWidget* parent = nullptr);
    ~TfmLookupDialog() override;

    // Marks the rows whose keyField holds one of the values, in the values' order.
    void preselect(const QString& keyField, const QStringList& values);
    // The keyField values of the marked rows, in the order they were marked.
    QStringList selectedValues(const QString& keyField) const;
    void clearSelection();

private:
    void edSearchChange(const QString& text);
    void noteSelection();

    std::unique_ptr<Ui::TfmLookupDialog> ui;
    DataSource source_;
    DataSet& rows_;
    QString searchField_;
    bool multiple_;
    std::vector<int> marked_; // rows in the order they were marked
};

} // namespace fire
