#pragma once

#include "incidents/audit/AuditReader.h"
#include "incidents/audit/AuditRow.h"
#include "incidents/audit/AuditRowSet.h"

#include <deque>
#include <map>
#include <memory>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace fire {

namespace fb {
class Statement;
class TransactionHandle;
} // namespace fb

// The rows of a run of exposures audited in the order of their IDs: each table read by one
// statement over the run's IDs in that order, its cursor left open beside the others in one
// transaction and moved on as the exposures ask for it, so that each row is read once. A
// table is read from the first exposure that asks for it on; its rows are converted only
// for the exposures that ask. Rows found by another key than the exposure's ID are answered
// only where the schema binds them to the exposure: a key unique in its parent table and
// held by one of the exposure's parent rows. What the stream cannot answer (an exposure
// asked out of order or outside the run, any other key) is left to the caller, so an answer
// never depends on the stream: it is always the rows a statement for that one key gives, in
// the order it gives them.
class AuditStream {
public:
    // The exposures of the run by their IDs, in any order.
    AuditStream(AuditReader& reader, fb::TransactionHandle& transaction, std::vector<qint64> ids,
                std::size_t idsPerStatement = AuditReader::idsPerStatement);
    ~AuditStream();
    AuditStream(const AuditStream&) = delete;
    AuditStream& operator=(const AuditStream&) = delete;

    fb::TransactionHandle& transaction() const { return transaction_; }

    // The exposure's rows of the table; null when the stream cannot answer.
    const AuditRows* rows(qint64 exposure, const QString& table);
    // The exposure's rows of the table, of which only those of one value of the column are
    // asked for: in the order a read by the ID gives them for each value. Null when the
    // stream cannot answer.
    const AuditRows* rowsByValueOf(qint64 exposure, const QString& table, const QString& column);
    // The rows of the table whose column holds the key, for a key the exposure's rows give;
    // null when the stream cannot answer.
    const AuditRows* rowsWhere(qint64 exposure, const QString& table, const QString& column,
                               const QVariant& key);

private:
    // One table's cursor and the rows of the exposure it last read.
    struct Cursor {
        fb::Statement* statement = nullptr;
        // Where the exposure's ID is among the statement's columns.
        int exposureColumn = -1;
        // A column null in the rows to skip (the parent rows of a join without a child).
        int presentColumn = -1;
        bool atRow = false;
        // The run's IDs to read, when they are read by ID, and the next of them.
        const std::vector<qint64>* ids = nullptr;
        std::size_t nextId = 0;
        // The columns a range read orders the rows of one exposure by (its index's after
        // the ID); a read by one ID gives them in the order they were stored instead.
        QStringList orderedBy;
        qint64 rowExposure = 0;
        // The exposure whose rows the group holds; below the range until one is read.
        qint64 groupExposure = 0;
        std::unique_ptr<AuditRowSet> group;
        // The group's rows by another key, as asked.
        std::deque<std::pair<std::pair<QString, qint64>, AuditRows>> byKey;
    };
    // How rows by another key are bound to the exposure; table "" when they are not.
    struct Binding {
        QString parent;
        bool childHasExposure = false;
    };

    // The table's cursor, opened at the exposure when first asked for; by the parent's
    // rows when one is named. Null when the table cannot be read so.
    Cursor* cursor(const QString& table, const QString& parent, const QString& column,
                   qint64 exposure);
    const AuditRows* group(Cursor& cursor, qint64 exposure);
    // A read of one value of the column keeps the order of a read by that value.
    static bool orderedAtMostBy(const Cursor& cursor, const QString& column);
    // The group in the order of a read by its ID: where the range read orders it by other
    // columns, only when all its rows agree on them.
    const AuditRows* inStoredOrder(Cursor& cursor, qint64 exposure);
    AuditReader::Prepared& prepare(const QString& table, const QString& parent,
                                   const QString& column);
    // Opens the statement from the exposure on (a range), or for the next IDs of the run.
    void open(Cursor& cursor, qint64 exposure);
    // Moves to the next row of the table, on to the next statement where one ends.
    void fetch(Cursor& cursor);
    const Binding& binding(const QString& table, const QString& column);

    AuditReader& reader_;
    fb::TransactionHandle& transaction_;
    // Exposures close together are read as a range of IDs; others by their IDs, each written
    // in that many characters.
    static constexpr int idWidth = 10;
    std::size_t idsPerStatement_;
    std::vector<qint64> ids_;
    qint64 low_ = 0;
    qint64 high_ = -1;
    bool dense_ = true;
    std::vector<std::unique_ptr<Cursor>> cursors_;
    // Each cursor by its table, and the parent it is read through (empty: by its own ID).
    struct Known {
        QString table;
        QString parent;
        Cursor* cursor;
    };
    std::vector<Known> known_;
    std::map<std::pair<QString, QString>, Binding> bindings_;
};

} // namespace fire
