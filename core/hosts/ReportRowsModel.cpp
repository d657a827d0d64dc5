/*
 * Feeds a grid from the rows of a query through a chosen list of columns. show() replaces both
 * under a model reset and looks up each column's position once, so data() needs no search by name.
 * The two lists columns_ and indexes_ run in parallel, and a grid column number is valid for both.
 */
#include "core/hosts/ReportRowsModel.h"

#include "platform/report/ReportValueFormat.h"

namespace fire {

ReportRowsModel::ReportRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportRowsModel::show(ReportRows rows, const std::vector<Column>& columns)
{
    beginResetModel();
    rows_ = std::move(rows);
    columns_.clear();
    indexes_.clear();
    for (const Column& c : columns) {
        // Asked of rows_, since the parameter has been moved from. If the rows hold A, B, C and
        // the list names C, X, A, then X is skipped in both lists and indexes_ becomes 2, 0.
        const qsizetype index = rows_.column(c.name);
        if (index < 0)
            continue;
        columns_.push_back(c);
        indexes_.push_back(index);
    }
    endResetModel();
}

int ReportRowsModel::rowCount(const QModelIndex& parent) const
{
    // The rows are a flat table, so a valid parent, which would be a cell, has no children.
    return parent.isValid() ? 0 : int(rows_.rows.size());
}

int ReportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReportRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Column& c = columns_[std::size_t(index.column())];
    if (role == Qt::DisplayRole)
        return ReportValueFormat::text(
            rows_.rows[std::size_t(index.row())].at(indexes_[std::size_t(index.column())]),
            c.format, c.decimals);
    if (role == Qt::TextAlignmentRole && c.format == ReportElement::Format::Number)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const Column& c = columns_[std::size_t(section)];
    return c.heading.isEmpty() ? c.name : c.heading;
}

} // namespace fire
