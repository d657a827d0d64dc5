/*
 * Shows a data source in a grid as a read-only list with one whole row selected at a time. show()
 * binds the fields first, since the column widths come from the grid's model, and sizes the
 * columns again when the data set's layout changes. The source must already have its data set,
 * whose signal is connected here.
 */
#include "personnel/duties/DutyGridColumns.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"

#include <QStyledItemDelegate>

namespace fire {

namespace {

// A check box in place of the 1 or 0 of the completed flag.
class CompletedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills in the text, so it must come before the text is cleared.
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState =
            index.data(DatasetModel::ValueRole).toInt() > 0 ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
};

void applyWidths(DBGrid* grid)
{
    const DatasetModel* model = grid->datasetModel();
    if (!model)
        return;
    // Field widths are in characters: a width of 10 at 7 pixels each gives 78 with the 8 extra
    // pixels. Fields without a width keep the column as it is.
    const int character = grid->fontMetrics().averageCharWidth();
    for (int column = 0; column < model->columnCount(); ++column)
        if (const Field* f = model->fieldAt(column); f && f->displayWidth > 0)
            grid->setColumnWidth(column, f->displayWidth * character + 8);
}

} // namespace

void DutyGridColumns::show(DBGrid* grid, DataSource* source, const QStringList& fieldNames)
{
    grid->setDataSource(source, fieldNames);
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The position in fieldNames serves as the column number; -1 means the list does not show the
    // flag.
    const int completed = static_cast<int>(fieldNames.indexOf(QStringLiteral("COMPLETED")));
    if (completed >= 0)
        grid->setItemDelegateForColumn(completed, new CompletedDelegate(grid));
    applyWidths(grid);
    // A list read again builds its columns anew.
    QObject::connect(source->dataSet(), &DataSet::layoutChanged, grid,
                     [grid] { applyWidths(grid); });
}

} // namespace fire
