#include "incidents/search/IncidentSearchResult.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"

#include <array>
#include <QDateTime>

namespace fire {

namespace {

struct GridColumn {
    const char* field;
    const char* title;
};

// The grid's columns in order.
constexpr std::array<GridColumn, 7> gridColumns{{
    {"FULLADDRESS", "Incident Address"},
    {"ALARMDATE", "Alarm Date"},
    {"INCIDENTTYPEDESC", "Incident Type"},
    {"INCIDENTNO", "Incident"},
    {"EXPOSURE", "Exp"},
    {"FDID", "FDID"},
    {"USERNAME", "Created by"},
}};

} // namespace

IncidentSearchResult::IncidentSearchResult(QObject* parent) : QAbstractTableModel(parent) {}

IncidentSearchResult::~IncidentSearchResult()
{
    release();
}

void IncidentSearchResult::open(Database& db, const IncidentSearchStatement& statement)
{
    close();
    beginResetModel();
    try {
        statement_ = db.prepare(statement.sql);
        for (const auto& [name, value] : statement.params)
            statement_->setParam(name, value);
        transaction_ = std::make_unique<fb::TransactionHandle>(db.attachment(), true);
        statement_->open(*transaction_);
        columns_.clear();
        for (const fb::Column& column : statement_->columns())
            columns_ << column.name;
        atEnd_ = false;
        readPage(rows_);
    } catch (...) {
        release();
        endResetModel();
        throw;
    }
    endResetModel();
}

void IncidentSearchResult::close()
{
    if (!isOpen() && rows_.empty())
        return;
    beginResetModel();
    release();
    endResetModel();
}

void IncidentSearchResult::release()
{
    try {
        if (statement_ && statement_->isOpen())
            statement_->close();
        if (transaction_ && transaction_->isActive())
            transaction_->commit();
    } catch (const DatabaseError& e) {
        // Only reading was done; the server drops the transaction with the connection.
        qCWarning(lcData) << "closing the incident search failed:" << e.message();
    }
    statement_.reset();
    transaction_.reset();
    rows_.clear();
    atEnd_ = true;
}

int IncidentSearchResult::readPage(std::vector<QVariantList>& into)
{
    int read = 0;
    while (read < PageSize && !atEnd_) {
        if (!statement_->fetch()) {
            atEnd_ = true;
            statement_->close();
            break;
        }
        into.push_back(statement_->row());
        ++read;
    }
    return read;
}

QVariant IncidentSearchResult::value(int row, const QString& column) const
{
    const qsizetype index = columns_.indexOf(column);
    if (row < 0 || row >= rowCount() || index < 0)
        return {};
    return rows_[static_cast<size_t>(row)].at(index);
}

int IncidentSearchResult::rowOfId(int id)
{
    for (int row = 0;; ++row) {
        if (row == rowCount()) {
            if (atEnd_ || row >= LocateLimit || !canFetchMore({}))
                return -1;
            fetchMore({});
            if (row == rowCount())
                return -1;
        }
        if (value(row, QStringLiteral("ID")).toInt() == id)
            return row;
    }
}

int IncidentSearchResult::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int IncidentSearchResult::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(gridColumns.size());
}

QVariant IncidentSearchResult::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant v =
        value(index.row(),
              QString::fromLatin1(gridColumns.at(static_cast<size_t>(index.column())).field));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    return v;
}

QVariant IncidentSearchResult::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return QString::fromLatin1(gridColumns.at(static_cast<size_t>(section)).title);
}

bool IncidentSearchResult::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && isOpen() && !atEnd_;
}

void IncidentSearchResult::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<QVariantList> page;
    try {
        readPage(page);
    } catch (const DatabaseError& e) {
        // The rows read so far stay; the grid asks for no more.
        qCWarning(lcData) << "reading the incident search failed:" << e.message();
        atEnd_ = true;
    }
    if (page.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
}

} // namespace fire
