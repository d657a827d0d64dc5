#pragma once

#include "incidents/audit/AuditRow.h"
#include "incidents/audit/AuditRowSet.h"
#include "incidents/audit/AuditTable.h"

#include <functional>
#include <map>
#include <memory>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire {

class AuditStream;
class Database;
namespace fb {
class Statement;
class TransactionHandle;
} // namespace fb

// The only part of the audit that runs SQL: the rows of one table by a key column, and the
// codes of a code list. Its statements are prepared once and reused by every run of the
// reporter that owns it; a code list is read once per run (per stream for a stream's runs,
// per batch for a batch's streams).
class AuditReader {
public:
    explicit AuditReader(QString databaseName);
    ~AuditReader();
    AuditReader(const AuditReader&) = delete;
    AuditReader& operator=(const AuditReader&) = delete;

    Database& database() const;

    // The reads of one audit run share one transaction: the stream's while one lives, else
    // the caller's when one is open, otherwise a read-only one of the run's own (nothing to
    // write back, so its end costs no disk write). Reads outside a run use a transaction each.
    class Run {
    public:
        explicit Run(AuditReader& reader);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        AuditReader& reader_;
        std::unique_ptr<fb::TransactionHandle> own_;
    };

    // While a stream lives, the runs of its exposures, audited in the order of their IDs,
    // read each table once for all of them: a statement per table for each slice of the
    // exposures' IDs, in one read-only transaction (the batch's when a batch lives), which
    // the caller's commits do not end. An exposure asked out of that order or outside the
    // IDs is read on its own as always.
    class Stream {
    public:
        // Exposures far apart among the others are read by their IDs, idsPerStatement to a
        // statement.
        Stream(AuditReader& reader, const std::vector<int>& incidentIds,
               std::size_t idsPerStatement = AuditReader::idsPerStatement,
               std::size_t idsPerRange = AuditReader::idsPerRange);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

    private:
        AuditReader& reader_;
        std::unique_ptr<fb::TransactionHandle> own_;
    };

    // While a batch lives, its streams share the code lists, read once for the whole batch,
    // and one read-only transaction.
    class Batch {
    public:
        explicit Batch(AuditReader& reader);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        AuditReader& reader_;
    };

    // "SELECT * FROM table WHERE keyColumn = :KEY". Table and column are names written in
    // the rules, never typed text; anything else is refused.
    AuditRowSet select(const QString& table, const QString& keyColumn, const QVariant& key);
    // The same rows where the stream holds them, without a read of their own; null when no
    // stream does. They stay in place until the stream moves on to a later exposure.
    const AuditRows* streamRows(int exposure, const QString& table, const QString& keyColumn,
                                const QVariant& key);
    // A stream reads exposures far apart among the others by their IDs, this many to a
    // statement: each row the engine finds is tested against every ID of the list, so a
    // longer list costs more than the statements it saves.
    static constexpr std::size_t idsPerStatement = 16;
    // Exposures close together are read by ranges of IDs, this many of the run's to one.
    static constexpr std::size_t idsPerRange = 20000;
    // The exposure's rows of the table (by its ID) where the stream holds them.
    const AuditRows* streamRowsOf(int exposure, const QString& table);
    // The statements run so far, for the benchmarks.
    long long statementsRun() const { return statementsRun_; }
    // While set, each statement run is added to the list, its keys written in, so that a
    // benchmark can time the engine on the very same reads.
    void logStatements(QStringList* log) { log_ = log; }
    // The CODE values of the code list with the heading title.
    const QSet<QString>& codes(const QString& title);

    // A table or column name as written in the rules; raises for anything else.
    static const QString& checkedName(const QString& name);

private:
    friend class AuditStream;

    struct Prepared {
        std::unique_ptr<fb::Statement> statement;
        // The rows' columns: those of the statement but its last ones left out.
        std::shared_ptr<const AuditTable> table;
        int generation = -1;
    };
    Prepared& prepared(const QString& sql, const QString& table = {}, int leftOut = 0);
    // Counts and logs a statement about to run with the parameters.
    void opening(const fb::Statement& statement, const QVariantList& params);
    void fetchAll(fb::Statement& statement, const std::function<void(fb::Statement&)>& eachRow);
    // An index of a table: its name, whether it is unique, its columns in their order.
    struct TableIndex {
        QString name;
        bool unique = false;
        QStringList columns;
    };
    // The table's indexes on columns, the fewest columns first.
    const std::vector<TableIndex>& indexes(const QString& table);
    // The column alone is the key of a unique index of the table.
    bool uniqueColumn(const QString& table, const QString& column);
    // The index of the table that leads with the exposure's ID on the fewest columns; null
    // when there is none.
    const TableIndex* exposureIndex(const QString& table);
    fb::TransactionHandle& readingTransaction(std::unique_ptr<fb::TransactionHandle>& own);

    QString databaseName_;
    std::map<QString, Prepared> statements_;
    std::map<QString, QSet<QString>> codes_;
    std::map<QString, std::vector<TableIndex>> indexes_;
    fb::TransactionHandle* run_ = nullptr;
    std::unique_ptr<AuditStream> stream_;
    bool batch_ = false;
    std::unique_ptr<fb::TransactionHandle> batchReading_;
    long long statementsRun_ = 0;
    QStringList* log_ = nullptr;
};

} // namespace fire
