#pragma once

#include "platform/data/firebird/Firebird.h"
#include "platform/data/firebird/StatementWrites.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace fire {

class Database;

// Rows of read-only statements kept for the connection that read them, so that lists a
// window reads on every opening (the code lists) come from memory after the first time.
// Each entry names the tables its rows come from, and goes as soon as the program writes
// one of them: any statement on any connection of the process that inserts, updates,
// deletes or merges into the table, runs a procedure that reaches it, runs a block or
// changes the schema. Rows read inside an explicit transaction are never kept: they may
// hold its own changes, which a rollback takes back.
class CachedRows {
public:
    struct Rows {
        QList<fb::Column> columns;
        std::vector<QVariantList> rows;
    };

    // The rows kept under the key for this connection; null when there are none.
    static const Rows* find(const Database& db, const QString& key);
    // Keeps the rows of a statement that read the tables (names in upper case).
    static void keep(const Database& db, const QString& key, const QStringList& tables, Rows rows);

private:
    // Drops every entry that read what the statement may have changed.
    static void written(const fb::StatementWrites& writes, fb::TransactionHandle& transaction);
    // The tables a procedure reads or writes, also through the procedures it runs.
    static QStringList tablesOfProcedure(const QString& procedure,
                                         fb::TransactionHandle& transaction);
};

} // namespace fire
