#pragma once

#include "incidents/search/IncidentSearchStatement.h"

#include <memory>
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace fire {

class Database;
namespace fb {
class Statement;
class TransactionHandle;
} // namespace fb

// The rows of one search, read from an open cursor a page of 20 rows at a time as the grid
// scrolls to its end, never the whole view. Read-only. The cursor runs in a read-only
// transaction of its own, which holds back nobody's work, until the result is closed.
class IncidentSearchResult : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int PageSize = 20;
    // How far a search for the incident to make current reads on.
    static constexpr int LocateLimit = 50 * PageSize;

    explicit IncidentSearchResult(QObject* parent = nullptr);
    ~IncidentSearchResult() override;

    // Closes the previous result, runs the statement and reads its first page. A statement
    // the database rejects raises DatabaseError and leaves the result closed.
    void open(Database& db, const IncidentSearchStatement& statement);
    void close();
    bool isOpen() const { return statement_ != nullptr; }
    bool isEmpty() const { return rows_.empty(); }
    // True when every row has been read.
    bool atEnd() const { return atEnd_; }

    // A column of a row read so far, by the view's column name.
    QVariant value(int row, const QString& column) const;
    // Reads on until the row of the incident ID has been read (at most LocateLimit rows);
    // its row number, or -1.
    int rowOfId(int id);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // Appends up to one page; answers how many rows came.
    int readPage(std::vector<QVariantList>& into);
    void release();

    std::unique_ptr<fb::TransactionHandle> transaction_;
    std::unique_ptr<fb::Statement> statement_;
    QStringList columns_;
    std::vector<QVariantList> rows_;
    bool atEnd_ = true;
};

} // namespace fire
