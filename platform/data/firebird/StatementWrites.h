#pragma once

#include <functional>
#include <QString>

namespace fire::fb {

class TransactionHandle;

// What a statement may change, read from its text: the table an INSERT, UPDATE, DELETE or
// MERGE writes, the procedure EXECUTE PROCEDURE runs, or anything at all (a change of the
// schema, EXECUTE BLOCK). Every statement that ran without an error and may change rows
// is told to the listeners, in the transaction it ran in, so that whoever keeps what it
// read from the database can let it go.
class StatementWrites {
public:
    static StatementWrites of(const QString& sql);

    // Upper case, or as quoted; empty when the statement writes no table of its own.
    const QString& table() const { return table_; }
    const QString& procedure() const { return procedure_; }
    bool anything() const { return anything_; }
    bool none() const { return !anything_ && table_.isEmpty() && procedure_.isEmpty(); }

    using Listener = std::function<void(const StatementWrites&, TransactionHandle&)>;
    // Listeners stay for the rest of the process.
    static void listen(Listener listener);
    // Tells every listener; nothing when the statement writes nothing.
    void tell(TransactionHandle& transaction) const;

private:
    QString table_;
    QString procedure_;
    bool anything_ = false;
};

} // namespace fire::fb
