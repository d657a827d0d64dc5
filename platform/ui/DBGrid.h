#pragma once

#include "platform/data/DataSet.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>

namespace fire {

class DatasetModel;

// A grid over a data source's dataset that follows its cursor both ways: the current row
// is the dataset's current row, and the selected one unless the grid lets the user mark
// rows (multi-selection), whose marks stay however the cursor moves. Cells edit the dataset
// unless the grid is read-only. Its column headings are never cut (HeaderCaptionFit).
class DBGrid : public QTableView {
    Q_OBJECT

public:
    explicit DBGrid(QWidget* parent = nullptr);

    using QTableView::edit;

    DataSource* dataSource() const;
    // fieldNames: the columns in order; empty for every visible field.
    void setDataSource(DataSource* source, const QStringList& fieldNames = {});
    DatasetModel* datasetModel() const { return model_; }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // Writes what is typed into an open cell editor to the dataset and closes the editor, as
    // moving to another cell would; nothing when no cell is being edited. A text the cell's
    // column cannot hold is refused by the column's heading and stays in the open editor,
    // selected: false then.
    bool commitEditor();
    // A new row nobody typed into is given up (it is never stored); true when one was.
    bool dropUntypedNewRow();

protected:
    // A cell's editor opening makes the window's accept buttons take its text first.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Tab from the last cell stays there: the grid does not wrap to its first row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A double click closes an open cell editor first, keeping the focus in the grid.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DataSet* dataSet() const;
    void attach();
    void selectCurrentRow();
    void onCurrentRowChanged(const QModelIndex& current);

    QPointer<DataSource> source_;
    DatasetModel* model_ = nullptr;
    QMetaObject::Connection scrolled_;
    bool readOnly_ = false;
    bool following_ = false; // selecting the dataset's row, not the user's
    bool userMove_ = false;  // the dataset follows a row the user moved to
};

} // namespace fire
