/*
 * Wraps a Firebird savepoint in a guard: construction sets it, and destruction rolls back to it
 * unless it was already released or rolled back. Each statement runs on the database's current
 * transaction.
 */
#include "platform/data/Savepoint.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"

namespace fire {

Savepoint::Savepoint(Database& db, const QString& name) : db_(db), name_(name)
{
    run(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    if (done_)
        return;
    // An exception leaving a destructor would end the process, so a database failure is only
    // logged.
    try {
        rollback();
    } catch (const DatabaseError& e) {
        // The transaction itself is lost then; its own guard rolls it back.
        qCWarning(lcData) << "rollback to savepoint" << name_ << "failed:" << e.message();
    }
}

void Savepoint::release()
{
    if (done_)
        return;
    // Set before the statement runs, so the destructor does not try again after a failure.
    done_ = true;
    // ONLY keeps savepoints set after this one; without it they would be released too.
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_ + QStringLiteral(" ONLY"));
}

void Savepoint::rollback()
{
    if (done_)
        return;
    done_ = true;
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
}

void Savepoint::run(const QString& statement)
{
    db_.attachment().execute(db_.transaction(), statement);
}

} // namespace fire
