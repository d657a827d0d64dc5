#pragma once

#include "tools/schemawright/UpdateJournal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

class Database;

// Before a clean-up statement of an update script ("UPDATE T SET C = v WHERE condition")
// runs, reads the rows it will change: each row's primary key with the column's old value.
// A cleaned row of an incident loses the incident's stored verified state, so the batch
// audit looks at it again. Both happen on the statement's own transaction.
class CleanupCapture {
public:
    explicit CleanupCapture(Database& db) : db_(db) {}

    // The values the statement will change (none when it is no such clean-up), the
    // incidents' verified rows deleted.
    QList<CleanedValue> capture(fb::TransactionHandle& transaction, const QString& script,
                                const QString& sql);

private:
    QStringList primaryKey(fb::TransactionHandle& transaction, const QString& table);
    // The column of the table that holds the incident's ID when its rows belong to an
    // incident, following its foreign keys; empty otherwise.
    QString incidentColumn(fb::TransactionHandle& transaction, const QString& table);

    Database& db_;
    QHash<QString, QStringList> keys_;
    QHash<QString, QString> incidentColumns_;
};

} // namespace fire
