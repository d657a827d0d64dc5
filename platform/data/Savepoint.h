#pragma once

#include <QString>

namespace fire {

class Database;

// A step of a long unit of work inside the database's open transaction: a failing step is
// undone alone (its guard rolls back to where it began), the steps before it stay for the
// one commit at the end. Raises when no transaction is open.
class Savepoint {
public:
    Savepoint(Database& db, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // The step is kept: its undo log is folded into the transaction's.
    void release();
    // The step is undone; the transaction goes on.
    void rollback();

private:
    void run(const QString& statement);

    Database& db_;
    QString name_;
    bool done_ = false;
};

} // namespace fire
