#include "platform/data/Database.h"

#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"

#include <atomic>
#include <QList>

namespace fire {

namespace {

QList<Database*>& registry()
{
    static QList<Database*> databases;
    return databases;
}

// Counted for the whole process: a connection made where an earlier one lived must not
// look like it to a statement prepared on the earlier one.
std::atomic<int> lastGeneration{0};

} // namespace

Database::Database(const QString& name) : name_(name)
{
    registry().append(this);
}

Database::~Database()
{
    registry().removeAll(this);
    try {
        close();
    } catch (const DatabaseError& e) {
        // Closing a broken connection: nothing left to release.
        qCWarning(lcData) << "closing" << name_ << "failed:" << e.message();
    }
}

Database* Database::find(const QString& name)
{
    // The newest registration wins, so a test's or a tool's own connection shadows an older one.
    for (auto it = registry().crbegin(); it != registry().crend(); ++it)
        if ((*it)->name().compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

Database& Database::byName(const QString& name)
{
    Database* db = find(name);
    if (!db)
        throw DatabaseError(QStringLiteral("Unknown database %1").arg(name));
    return *db;
}

void Database::open()
{
    if (attachment_)
        return;
    attachment_ = fb::Attachment::attach(params_);
    generation_ = ++lastGeneration;
}

void Database::close()
{
    transaction_.reset();
    afterCommit_.clear();
    if (attachment_) {
        auto attachment = std::move(attachment_);
        attachment->detach();
    }
}

fb::Attachment& Database::attachment()
{
    if (!attachment_)
        open();
    return *attachment_;
}

void Database::startTransaction()
{
    if (transaction_)
        throw DatabaseError(QStringLiteral("A transaction is already active on %1").arg(name_));
    transaction_ = std::make_unique<fb::TransactionHandle>(attachment());
}

void Database::commit()
{
    if (!transaction_)
        throw DatabaseError(QStringLiteral("No transaction is active on %1").arg(name_));
    auto transaction = std::move(transaction_);
    try {
        transaction->commit();
    } catch (...) {
        afterCommit_.clear();
        throw;
    }
    const auto work = std::move(afterCommit_);
    afterCommit_.clear();
    for (const auto& w : work)
        w();
}

void Database::rollback()
{
    afterCommit_.clear();
    if (!transaction_)
        return;
    auto transaction = std::move(transaction_);
    transaction->rollback();
}

fb::TransactionHandle& Database::transaction()
{
    if (!transaction_)
        throw DatabaseError(QStringLiteral("No transaction is active on %1").arg(name_));
    return *transaction_;
}

void Database::run(const std::function<void(fb::TransactionHandle&)>& work)
{
    if (transaction_) {
        work(*transaction_);
        return;
    }
    fb::TransactionHandle own(attachment());
    work(own);
    own.commit();
}

void Database::read(const std::function<void(fb::TransactionHandle&)>& work)
{
    if (transaction_) {
        work(*transaction_);
        return;
    }
    fb::TransactionHandle own(attachment(), true);
    work(own);
    own.commit();
}

const ColumnRanges& Database::columnRanges()
{
    if (rangesGeneration_ != generation_ && !readingRanges_ && attachment_) {
        readingRanges_ = true;
        try {
            ranges_ = ColumnRanges::read(*this);
        } catch (...) {
            readingRanges_ = false;
            throw;
        }
        readingRanges_ = false;
        rangesGeneration_ = generation_;
    }
    return ranges_;
}

std::unique_ptr<fb::Statement> Database::prepare(const QString& sql)
{
    std::unique_ptr<fb::Statement> statement;
    if (transaction_) {
        statement = std::make_unique<fb::Statement>(attachment(), *transaction_, sql);
    } else {
        fb::TransactionHandle own(attachment(), true);
        statement = std::make_unique<fb::Statement>(attachment(), own, sql);
        own.commit();
    }
    return statement;
}

void Database::afterCommit(std::function<void()> work)
{
    if (!transaction_) {
        work();
        return;
    }
    afterCommit_.push_back(std::move(work));
}

QStringList Database::attachedUserNames()
{
    // A monitoring snapshot lasts as long as its transaction, so each listing takes a
    // transaction of its own, also when the caller has one open. The engine's own
    // attachments (cache writer, garbage collector) carry the system flag.
    QStringList names;
    fb::TransactionHandle own(attachment(), true);
    fb::Statement st(attachment(), own,
                     QStringLiteral("SELECT MON$USER FROM MON$ATTACHMENTS "
                                    "WHERE MON$SYSTEM_FLAG = 0 ORDER BY MON$ATTACHMENT_ID"));
    st.open(own);
    while (st.fetch())
        names << st.value(0).toString().trimmed();
    st.close();
    own.commit();
    return names;
}

Transaction::Transaction(Database& db) : db_(db), owns_(!db.inTransaction())
{
    if (owns_)
        db_.startTransaction();
}

Transaction::~Transaction()
{
    if (owns_ && !done_) {
        try {
            db_.rollback();
        } catch (const DatabaseError& e) {
            // The connection is gone; the server drops the transaction with it.
            qCWarning(lcData) << "rollback on" << db_.name() << "failed:" << e.message();
        }
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    if (owns_)
        db_.commit();
}

void Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    if (owns_)
        db_.rollback();
}

} // namespace fire
