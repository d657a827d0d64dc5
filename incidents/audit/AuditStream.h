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

// The rows of a run of exposures audited in the order of their IDs: each table read a slice
// of the run at a time (a range of IDs where the run's exposures lie close together, else a
// list of their IDs) by one statement, its rows kept and put in the order of their exposures
// as the engine gave them, so that each row is read once and every table's cursor need not
// stay open. The engine gives the rows of one exposure in the order a statement for that one
// key gives them (the order they were stored), and a stable sort by the exposure keeps it. A
// table is read from the first exposure that asks for it on; its rows are converted only for
// the exposures that ask. Rows found by another key than the exposure's ID are answered only
// where the schema binds them to the exposure: a key unique in its parent table and held by
// one of the exposure's parent rows. What the stream cannot answer (an exposure asked out of
// order or outside the run, any other key) is left to the caller, so an answer never depends
// on the stream: it is always the rows a statement for that one key gives, in that order.
class AuditStream {
public:
    // The exposures of the run by their IDs, in any order. A list of IDs takes at most
    // idsPerStatement to a statement, a range of IDs idsPerRange of the run's.
    AuditStream(AuditReader& reader, fb::TransactionHandle& transaction, std::vector<qint64> ids,
                std::size_t idsPerStatement = AuditReader::idsPerStatement,
                std::size_t idsPerRange = AuditReader::idsPerRange);
    // The engine takes at most this many values in one IN list.
    static constexpr std::size_t maxIdsPerStatement = 1500;
    ~AuditStream();
    AuditStream(const AuditStream&) = delete;
    AuditStream& operator=(const AuditStream&) = delete;

    fb::TransactionHandle& transaction() const { return transaction_; }

    // The exposure's rows of the table; null when the stream cannot answer.
    const AuditRows* rows(qint64 exposure, const QString& table);
    // The rows of the table whose column holds the key, for a key the exposure's rows give;
    // null when the stream cannot answer.
    const AuditRows* rowsWhere(qint64 exposure, const QString& table, const QString& column,
                               const QVariant& key);

private:
    // One table's reads and the rows of the slice of the run it last read.
    struct Cursor {
        fb::Statement* statement = nullptr;
        // Where the exposure's ID is among the statement's columns.
        int exposureColumn = -1;
        // A column null in the rows to skip (the parent rows of a join without a child).
        int presentColumn = -1;
        // The slice read ends before this place among the run's IDs.
        std::size_t sliceEnd = 0;
        std::unique_ptr<AuditRowSet> slice;
        // The slice's rows by their exposure, in the order read within each, and the next.
        std::vector<std::pair<qint64, std::size_t>> byExposure;
        std::size_t next = 0;
        // The exposure whose rows the group holds; below the run until one is read.
        qint64 groupExposure = 0;
        AuditRows group;
        // The group's rows by another key, as asked.
        std::deque<std::pair<std::pair<QString, qint64>, AuditRows>> byKey;
    };
    // How rows by another key are bound to the exposure; table "" when they are not.
    struct Binding {
        QString parent;
        bool childHasExposure = false;
    };

    // The table's cursor, made when first asked for; read by the parent's rows when one is
    // named. Null when the table cannot be read so.
    Cursor* cursor(const QString& table, const QString& parent, const QString& column,
                   qint64 exposure);
    const AuditRows* group(Cursor& cursor, qint64 exposure);
    AuditReader::Prepared& prepare(const QString& table, const QString& parent,
                                   const QString& column);
    // Reads the slice of the run that begins at the run's ID at first.
    void read(Cursor& cursor, std::size_t first);
    const Binding& binding(const QString& table, const QString& column);
    // Where the exposure is among the run's IDs; the run's size when it is not one of them.
    std::size_t placeOf(qint64 exposure) const;

    AuditReader& reader_;
    fb::TransactionHandle& transaction_;
    // The run's IDs a slice covers: a range read over many (those between them are read too
    // and left out), or a list of IDs with one parameter each.
    std::size_t idsPerSlice_;
    std::vector<qint64> ids_;
    bool dense_ = true;
    // Of a range read: which IDs from the first of the run on are the run's.
    std::vector<bool> inRun_;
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
