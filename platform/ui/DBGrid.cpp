#include "platform/ui/DBGrid.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/FieldCellDelegate.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace fire {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(nullptr, this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(model_);
    HeaderCaptionFit::keep(horizontalHeader());
    setItemDelegate(new FieldCellDelegate(this));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onCurrentRowChanged(current); });
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::selectCurrentRow);
}

DataSource* DBGrid::dataSource() const
{
    return source_;
}

void DBGrid::setDataSource(DataSource* source, const QStringList& fieldNames)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    model_->setFieldNames(fieldNames);
    if (source)
        connect(source, &DataSource::dataSetChanged, this, &DBGrid::attach);
    attach();
}

void DBGrid::setReadOnly(bool on)
{
    readOnly_ = on;
    model_->setReadOnly(on);
    if (DataSet* dataSet = this->dataSet())
        dataSet->setDropsUntypedInserts(!on);
}

bool DBGrid::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return true;
    // The view's editor of a cell is its index widget while it is open.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        return true;
    if (const auto* cells = qobject_cast<FieldCellDelegate*>(itemDelegateForIndex(currentIndex()));
        cells && !cells->takes(editor))
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DBGrid::dropUntypedNewRow()
{
    DataSet* dataSet = this->dataSet();
    if (!dataSet || !dataSet->isOpen() || !dataSet->isUntypedInsert())
        return false;
    dataSet->cancel();
    return true;
}

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened)
        AcceptButtons::watch(window());
    return opened;
}

QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    // Wrapping would post the row typed last and open the first row's cell for the keys
    // meant for the next box.
    if (from.isValid() && to.isValid() &&
        ((action == MoveNext && to.row() < from.row()) ||
         (action == MovePrevious && to.row() > from.row())))
        return {};
    return to;
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (state() == QAbstractItemView::EditingState) {
        commitEditor();
        setFocus(Qt::MouseFocusReason);
    }
    QTableView::mouseDoubleClickEvent(event);
}

DataSet* DBGrid::dataSet() const
{
    return DataSource::dataSetOf(source_);
}

void DBGrid::attach()
{
    disconnect(scrolled_);
    DataSet* dataSet = this->dataSet();
    model_->setDataSet(dataSet);
    if (dataSet && !readOnly_)
        dataSet->setDropsUntypedInserts(true);
    if (dataSet)
        scrolled_ = connect(dataSet, &DataSet::scrolled, this, &DBGrid::selectCurrentRow);
    selectCurrentRow();
}

void DBGrid::selectCurrentRow()
{
    const QScopedValueRollback guard(following_, true);
    const DataSet* dataSet = this->dataSet();
    const int row = dataSet && dataSet->isOpen() ? dataSet->recNo() : -1;
    const QModelIndex index = model_->index(row, std::max(currentIndex().column(), 0));
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    // The view marks a row the user moved to by its own selection command (a click toggles
    // the mark of a multi-selection grid); in such a grid the marks are the user's whoever
    // moves the cursor.
    const bool keepMarks = userMove_ || selectionMode() == QAbstractItemView::MultiSelection;
    selectionModel()->setCurrentIndex(index, keepMarks ? QItemSelectionModel::NoUpdate
                                                       : QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    scrollTo(index);
}

void DBGrid::onCurrentRowChanged(const QModelIndex& current)
{
    DataSet* dataSet = this->dataSet();
    if (following_ || !current.isValid() || !dataSet || !dataSet->isOpen() ||
        current.row() == dataSet->recNo())
        return;
    try {
        const QScopedValueRollback user(userMove_, true);
        // Moving off a new row nobody typed into gives it up; the rows after it move up.
        const int left = dataSet->recNo();
        int row = current.row();
        if (dropUntypedNewRow() && left < row)
            --row;
        if (row < 0 || row >= dataSet->recordCount())
            return;
        dataSet->setRecNo(row);
    } catch (const std::exception& e) {
        // The row left could not be posted: the cursor, and so the grid, stays on it.
        selectCurrentRow();
        Messages::showException(e);
    }
}

} // namespace fire
