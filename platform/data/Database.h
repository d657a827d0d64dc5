#pragma once

#include "platform/data/ColumnRanges.h"
#include "platform/data/firebird/Firebird.h"

#include <functional>
#include <memory>
#include <QString>
#include <vector>

namespace fire {

// The name datasets and queries give the program's own database.
inline const QString fireDatabase = QStringLiteral("FIRE");

// A named connection ("FIRE") over one attachment. Datasets name their database by text;
// names compare without regard to case. Work outside an explicit transaction runs in a
// short transaction of its own that commits at once (the old engine's autocommit).
class Database {
public:
    explicit Database(const QString& name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The open or closed database registered under a name; null when there is none.
    static Database* find(const QString& name);
    // The same, raising "Unknown database NAME" when there is none.
    static Database& byName(const QString& name);

    const QString& name() const { return name_; }
    void setParams(const fb::ConnectionParams& params) { params_ = params; }
    const fb::ConnectionParams& params() const { return params_; }

    void open();
    void close();
    bool isOpen() const { return attachment_ != nullptr; }
    // Changes each time the attachment is made anew, so prepared statements can tell; unique
    // in the process, so a connection made where an earlier one lived differs from it.
    int generation() const { return generation_; }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return transaction_ != nullptr; }

    // Runs work in the open transaction, or in one of its own committed afterwards.
    void run(const std::function<void(fb::TransactionHandle&)>& work);
    // The same for work that only reads: a transaction of its own is read-only, whose commit
    // writes nothing to the file (a read-write commit waits for the disk).
    void read(const std::function<void(fb::TransactionHandle&)>& work);
    // Runs work once the open transaction has committed (at once when none is open); a
    // rollback drops it. A dataset forgets its applied changes only when they are safe.
    void afterCommit(std::function<void()> work);

    fb::Attachment& attachment();
    // The explicit transaction; raises when none is active.
    fb::TransactionHandle& transaction();
    std::unique_ptr<fb::Statement> prepare(const QString& sql);
    QStringList attachedUserNames();
    // The ranges the schema declares for its numeric columns, read once per attachment.
    const ColumnRanges& columnRanges();

private:
    QString name_;
    fb::ConnectionParams params_;
    std::unique_ptr<fb::Attachment> attachment_;
    std::unique_ptr<fb::TransactionHandle> transaction_;
    std::vector<std::function<void()>> afterCommit_;
    int generation_ = 0;
    ColumnRanges ranges_;
    int rangesGeneration_ = 0;
    bool readingRanges_ = false;
};

// One unit of work per user action: starts a transaction only when none is open, so
// nested calls join the caller's; rolls back in its destructor unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool ownsTransaction() const { return owns_; }

private:
    Database& db_;
    bool owns_;
    bool done_ = false;
};

} // namespace fire
