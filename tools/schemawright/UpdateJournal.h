#pragma once

#include <QList>
#include <QString>

namespace fire {

class Database;

namespace fb {
class TransactionHandle;
}

// One value an update's clean-up changed, as it stood before.
struct CleanedValue {
    QString script;
    QString table;
    QString key; // "COLUMN=value" of the row's primary key, joined by ", "
    QString column;
    QString oldValue;
    QString newValue;
};

// How far each update script got, and what its clean-ups changed, kept in the database
// itself: each record is written on the transaction of the statement it records, so it
// commits with that statement or not at all. A run cut off anywhere resumes after the last
// statement that committed. The tables live only while an update runs; a new database has
// none.
class UpdateJournal {
public:
    explicit UpdateJournal(Database& db) : db_(db) {}

    static const QString progressTable;
    static const QString cleanedTable;

    // Makes the tables when an earlier run did not leave them.
    void open();
    // True when the database holds the journal of an earlier run.
    bool exists();
    // The statements of the script an earlier run committed.
    int statementsDone(const QString& script);
    void recordDone(fb::TransactionHandle& transaction, const QString& script, int number);
    void recordCleaned(fb::TransactionHandle& transaction, const CleanedValue& value);
    // Sets the version row and forgets the script's progress, in one transaction.
    void finishStep(const QString& script, const QString& app, const QString& version);
    QList<CleanedValue> cleaned();
    // Drops the tables: the update is over.
    void close();

private:
    bool tableExists(fb::TransactionHandle& transaction, const QString& table);

    Database& db_;
};

} // namespace fire
