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

// A clean-up that ran without its values listed: the capture could not read it whole.
struct UnlistedCleanup {
    QString script;
    int line = 0;
};

// How far each update script got (with the SHA-256 of the script's text it ran), and what
// its clean-ups changed, kept in the database itself: each record is written on the
// transaction of the statement it records, so it commits with that statement or not at all.
// A run cut off anywhere resumes after the last statement that committed, of the same
// script text. The tables live only while an update runs; a new database has none.
class UpdateJournal {
public:
    explicit UpdateJournal(Database& db) : db_(db) {}

    static const QString progressTable;
    static const QString cleanedTable;
    static const QString unlistedTable;

    struct Progress {
        int statementsDone = 0;
        // The hash of the script's text those statements were read from; empty when an
        // earlier program recorded none.
        QString sha256;
    };

    // Makes the tables when an earlier run did not leave them.
    void open();
    // True when the database holds the journal of an earlier run.
    bool exists();
    // The statements of the script an earlier run committed.
    Progress progress(const QString& script);
    void recordDone(fb::TransactionHandle& transaction, const QString& script, int number,
                    const QString& sha256);
    void recordCleaned(fb::TransactionHandle& transaction, const CleanedValue& value);
    void recordUnlisted(fb::TransactionHandle& transaction, const UnlistedCleanup& cleanup);
    // Sets the version row and forgets the script's progress, in one transaction.
    void finishStep(const QString& script, const QString& app, const QString& version);
    QList<CleanedValue> cleaned();
    QList<UnlistedCleanup> unlisted();
    // Drops the tables: the update is over.
    void close();

private:
    bool tableExists(fb::TransactionHandle& transaction, const QString& table);
    bool columnExists(fb::TransactionHandle& transaction, const QString& table,
                      const QString& column);

    Database& db_;
};

} // namespace fire
