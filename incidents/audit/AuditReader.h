#pragma once

#include "incidents/audit/AuditBlockRows.h"
#include "incidents/audit/AuditRow.h"

#include <functional>
#include <map>
#include <memory>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire {

class Database;
namespace fb {
class Statement;
class TransactionHandle;
} // namespace fb

// The only part of the audit that runs SQL: the rows of one table by a key column, and the
// codes of a code list. Its statements are prepared once and reused by every run of the
// reporter that owns it; a code list is read once per run (per block for a block's runs, per
// batch for a batch's blocks).
class AuditReader {
public:
    explicit AuditReader(QString databaseName);
    ~AuditReader();
    AuditReader(const AuditReader&) = delete;
    AuditReader& operator=(const AuditReader&) = delete;

    Database& database() const;

    // The reads of one audit run share one transaction: the caller's when one is open,
    // otherwise a read-only one of the run's own (nothing to write back, so its end costs
    // no disk write). Reads outside a run use a transaction each.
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
    // While a block lives, the runs of its exposures read each table once for all of them
    // (one statement per table and block) instead of once per exposure. The rows are read
    // in the transaction of the run that first asks for them.
    class Block {
    public:
        Block(AuditReader& reader, const std::vector<int>& incidentIds);
        ~Block();
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

    private:
        AuditReader& reader_;
        // Without an open transaction the block's runs share a read-only one of its own.
        std::unique_ptr<fb::TransactionHandle> own_;
    };

    // While a batch lives, its blocks share the code lists, read once for the whole batch.
    class Batch {
    public:
        explicit Batch(AuditReader& reader);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        AuditReader& reader_;
    };

    // "SELECT * FROM table WHERE keyColumn = :KEY", answered from the block when one holds
    // the rows. Table and column are names written in the rules, never typed text; anything
    // else is refused.
    AuditRows select(const QString& table, const QString& keyColumn, const QVariant& key);
    // The same rows where the block holds them, without a copy; null when no block does.
    // They stay in place while the block lives.
    const AuditRows* blockRows(const QString& table, const QString& keyColumn, const QVariant& key);
    // The rows whose integer keyColumn is one of the keys: one range when the keys lie close
    // together, else a statement per keysPerStatement keys (an engine index probe each; more
    // keys to a statement cost the engine more per row than they save).
    AuditRows selectIn(const QString& table, const QString& keyColumn, const QVariantList& keys);
    static constexpr int keysPerStatement = 32;
    static constexpr int keysPerRange = 4;
    // The statements run so far, for the benchmarks.
    long long statementsRun() const { return statementsRun_; }
    // While set, each statement run is added to the list, its keys written in, so that a
    // benchmark can time the engine on the very same reads.
    void logStatements(QStringList* log) { log_ = log; }
    // The CODE values of the code list with the heading title.
    const QSet<QString>& codes(const QString& title);

private:
    struct Prepared {
        std::unique_ptr<fb::Statement> statement;
        std::shared_ptr<const AuditRow::Columns> columns;
        int generation = -1;
    };
    Prepared& prepared(const QString& sql);
    void fetchAll(fb::Statement& statement, const std::function<void(fb::Statement&)>& eachRow);
    void logStatement(const fb::Statement& statement, const QVariantList& params);

    QString databaseName_;
    std::map<QString, Prepared> statements_;
    std::map<QString, QSet<QString>> codes_;
    fb::TransactionHandle* run_ = nullptr;
    std::unique_ptr<AuditBlockRows> block_;
    fb::TransactionHandle* blockTransaction_ = nullptr;
    bool batch_ = false;
    long long statementsRun_ = 0;
    QStringList* log_ = nullptr;
};

} // namespace fire
