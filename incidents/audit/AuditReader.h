#pragma once

#include "incidents/audit/AuditRow.h"

#include <functional>
#include <map>
#include <memory>
#include <QSet>
#include <QString>

namespace fire {

class Database;
namespace fb {
class Statement;
class TransactionHandle;
} // namespace fb

// The only part of the audit that runs SQL: the rows of one table by a key column, and the
// codes of a code list. Its statements are prepared once and reused by every run of the
// reporter that owns it; code lists are read once for its lifetime.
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
    // "SELECT * FROM table WHERE keyColumn = :KEY". Table and column are names written in
    // the rules, never typed text; anything else is refused.
    AuditRows select(const QString& table, const QString& keyColumn, const QVariant& key);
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

    QString databaseName_;
    std::map<QString, Prepared> statements_;
    std::map<QString, QSet<QString>> codes_;
    fb::TransactionHandle* run_ = nullptr;
};

} // namespace fire
