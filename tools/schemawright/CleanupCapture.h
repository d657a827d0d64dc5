#pragma once

#include "tools/schemawright/UpdateJournal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

class Database;

// Before a clean-up statement of an update script ("UPDATE T SET C = v, D = w WHERE
// condition") runs, reads the rows it will change: each row's primary key with the old value
// of every column it sets. A cleaned row of an incident loses the incident's stored verified
// state, so the batch audit looks at it again. Both happen on the statement's own
// transaction. A clean-up it cannot read whole is left to run as written, unlisted.
class CleanupCapture {
public:
    explicit CleanupCapture(Database& db) : db_(db) {}

    struct Captured {
        QList<CleanedValue> values;
        // A clean-up whose values could not be read: it runs, and the list says so.
        bool unlisted = false;
    };

    // The values the statement will change (none when it is no clean-up), the incidents'
    // verified rows deleted.
    Captured capture(fb::TransactionHandle& transaction, const QString& script, const QString& sql);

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
