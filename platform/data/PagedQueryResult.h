#pragma once

#include <memory>
#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace fire {

class Database;
namespace fb {
class Statement;
class TransactionHandle;
} // namespace fb

// The rows of one query, read from an open cursor a page at a time as the grid scrolls to its
// end, never the whole result. Read-only. The cursor runs in a read-only transaction of its
// own, which holds back nobody's work, until the result is closed. Searches over large tables
// (incidents, hydrants, equipment) show their hits through it.
class PagedQueryResult : public QAbstractTableModel {
    Q_OBJECT

public:
    // A grid column: the query's column name and its heading.
    struct GridColumn {
        QString field;
        QString title;
    };

    static constexpr int PageSize = 20;
    // How far a search for a row to make current reads on.
    static constexpr int LocateLimit = 50 * PageSize;

    // Without grid columns the grid shows every column of the query, its name in words.
    explicit PagedQueryResult(QList<GridColumn> gridColumns = {}, QObject* parent = nullptr);
    ~PagedQueryResult() override;

    // Closes the previous result, runs the statement with its named parameters and reads its
    // first page. A statement the database rejects raises DatabaseError and leaves the result
    // closed.
    void open(Database& db, const QString& sql, const QList<QPair<QString, QVariant>>& params);
    void close();
    // The rows each read brings, PageSize unless a search asks for fewer at a time.
    void setPageSize(int rows) { pageSize_ = rows > 0 ? rows : PageSize; }
    int pageSize() const { return pageSize_; }
    bool isOpen() const { return statement_ != nullptr; }
    bool isEmpty() const { return rows_.empty(); }
    // True when every row has been read.
    bool atEnd() const { return atEnd_; }

    // A column of a row read so far, by the query's column name.
    QVariant value(int row, const QString& column) const;
    // Reads on until a row whose column holds the value has been read (at most LocateLimit
    // rows); its row number, or -1.
    int rowOf(const QString& column, const QVariant& wanted);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString gridField(int section) const;
    // Appends up to one page; answers how many rows came.
    int readPage(std::vector<QVariantList>& into);
    void release();

    QList<GridColumn> gridColumns_;
    std::unique_ptr<fb::TransactionHandle> transaction_;
    std::unique_ptr<fb::Statement> statement_;
    QStringList columns_;
    std::vector<QVariantList> rows_;
    bool atEnd_ = true;
    int pageSize_ = PageSize;
};

} // namespace fire
