/*
 * Keeps a statement and its transaction open between reads and hands the fetched rows to a Qt
 * view. open() binds, executes and reads the first page; canFetchMore() and fetchMore() then let
 * the view append pages until the cursor runs out. Cells are found by column name, so a grid may
 * show fewer columns than the query has, or in another order. open(), close() and the destructor
 * all clean up through release().
 */
#include "platform/data/PagedQueryResult.h"

#include "platform/data/ColumnCaption.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"

#include <QDateTime>

namespace fire {

PagedQueryResult::PagedQueryResult(QList<GridColumn> gridColumns, QObject* parent)
    : QAbstractTableModel(parent), gridColumns_(std::move(gridColumns))
{
}

PagedQueryResult::~PagedQueryResult()
{
    release();
}

void PagedQueryResult::open(Database& db, const QString& sql,
                            const QList<QPair<QString, QVariant>>& params)
{
    close();
    beginResetModel();
    try {
        statement_ = db.prepare(sql);
        for (const auto& [name, value] : params)
            statement_->setParam(name, value);
        transaction_ = std::make_unique<fb::TransactionHandle>(db.attachment(), true);
        statement_->open(*transaction_);
        columns_.clear();
        for (const fb::Column& column : statement_->columns())
            columns_ << column.name;
        atEnd_ = false;
        readPage(rows_);
    } catch (...) {
        // Emptied inside the reset, so the view sees a closed, empty model before the exception
        // travels on.
        release();
        endResetModel();
        throw;
    }
    endResetModel();
}

void PagedQueryResult::close()
{
    if (!isOpen() && rows_.empty())
        return;
    beginResetModel();
    release();
    endResetModel();
}

// The cursor closes before its transaction commits, and the statement is freed before the
// transaction it ran in. columns_ is left alone, so the headings stay after a close.
void PagedQueryResult::release()
{
    try {
        if (statement_ && statement_->isOpen())
            statement_->close();
        if (transaction_ && transaction_->isActive())
            transaction_->commit();
    } catch (const DatabaseError& e) {
        // Only reading was done; the server drops the transaction with the connection.
        qCWarning(lcData) << "closing a paged result failed:" << e.message();
    }
    statement_.reset();
    transaction_.reset();
    rows_.clear();
    atEnd_ = true;
}

int PagedQueryResult::readPage(std::vector<QVariantList>& into)
{
    int read = 0;
    while (read < pageSize_ && !atEnd_) {
        if (!statement_->fetch()) {
            atEnd_ = true;
            // The statement object stays, so isOpen() still answers true after the last row; the
            // transaction ends in release().
            statement_->close();
            break;
        }
        into.push_back(statement_->row());
        ++read;
    }
    return read;
}

QVariant PagedQueryResult::value(int row, const QString& column) const
{
    const qsizetype index = columns_.indexOf(column);
    if (row < 0 || row >= rowCount() || index < 0)
        return {};
    return rows_[static_cast<size_t>(row)].at(index);
}

int PagedQueryResult::rowOf(const QString& column, const QVariant& wanted)
{
    for (int row = 0;; ++row) {
        if (row == rowCount()) {
            // Reached only when all rows read so far have been compared. With pages of 20 the
            // search gives up after 1000 rows.
            if (atEnd_ || row >= LocateLimit || !canFetchMore({}))
                return -1;
            fetchMore({});
            // A read that brought nothing ends the search; value() past the last row is an invalid
            // QVariant, which could equal an invalid wanted value.
            if (row == rowCount())
                return -1;
        }
        if (value(row, column) == wanted)
            return row;
    }
}

QString PagedQueryResult::gridField(int section) const
{
    if (gridColumns_.isEmpty())
        return columns_.value(section);
    return gridColumns_.value(section).field;
}

int PagedQueryResult::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PagedQueryResult::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(gridColumns_.isEmpty() ? columns_.size() : gridColumns_.size());
}

QVariant PagedQueryResult::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant v = value(index.row(), gridField(index.column()));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    return v;
}

QVariant PagedQueryResult::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return gridColumns_.isEmpty() ? columnCaption(columns_.value(section))
                                  : gridColumns_.value(section).title;
}

bool PagedQueryResult::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && isOpen() && !atEnd_;
}

void PagedQueryResult::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Read aside first, because beginInsertRows() needs the number of new rows before they are
    // added. Rows fetched ahead of an error are in the page and still get shown.
    std::vector<QVariantList> page;
    try {
        readPage(page);
    } catch (const DatabaseError& e) {
        // The rows read so far stay; the grid asks for no more.
        qCWarning(lcData) << "reading a paged result failed:" << e.message();
        atEnd_ = true;
    }
    if (page.empty())
        return;
    const int first = rowCount();
    // The last index is inclusive: 20 rows held and 20 new ones give 20 to 39.
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
}

} // namespace fire
