/*
 * Holds result rows in process-wide hashes and drops them when a write may have made them stale.
 * The first keep registers written as a listener. From then on a reported write is reduced to the
 * table it names or, for a procedure, to the tables found by following the database's
 * dependencies, and the entries that read one of them are erased.
 */
#include "platform/data/CachedRows.h"

#include "platform/data/Database.h"

#include <QHash>
#include <QSet>

namespace fire {

namespace {

struct Entry {
    QStringList tables;
    CachedRows::Rows rows;
};

// By connection (its generation, unique in the process) and key.
QHash<QString, Entry>& entries()
{
    static QHash<QString, Entry> all;
    return all;
}

// The tables each procedure reaches, as found in the dependencies of the first database
// that ran it; dropped with the schema's changes.
QHash<QString, QStringList>& procedureTables()
{
    static QHash<QString, QStringList> all;
    return all;
}

// Keeps connections apart: key "X" on generation 3 becomes "3", a line feed and "X". The number
// holds no line feed, so two different pairs cannot give the same text.
QString entryKey(const Database& db, const QString& key)
{
    return QString::number(db.generation()) + QLatin1Char('\n') + key;
}

} // namespace

// The pointer leads into the hash itself, so use it or copy the rows before the next keep or
// write.
const CachedRows::Rows* CachedRows::find(const Database& db, const QString& key)
{
    const auto it = entries().constFind(entryKey(db, key));
    return it == entries().constEnd() ? nullptr : &it->rows;
}

void CachedRows::keep(const Database& db, const QString& key, const QStringList& tables, Rows rows)
{
    // Registers the listener once, before the first entry goes in, so that later writes can reach
    // every entry.
    static const bool listening = [] {
        fb::StatementWrites::listen(&CachedRows::written);
        return true;
    }();
    Q_UNUSED(listening);
    entries().insert(entryKey(db, key), Entry{tables, std::move(rows)});
}

void CachedRows::written(const fb::StatementWrites& writes, fb::TransactionHandle& transaction)
{
    // No single table can be named here, so everything goes, the procedures' table lists too,
    // since a schema change may alter what they reach.
    if (writes.anything()) {
        entries().clear();
        procedureTables().clear();
        return;
    }
    // With nothing to drop, the dependency query below is spared.
    if (entries().isEmpty())
        return;
    const QStringList tables = writes.procedure().isEmpty()
                                   ? QStringList{writes.table()}
                                   : tablesOfProcedure(writes.procedure(), transaction);
    for (auto it = entries().begin(); it != entries().end();) {
        bool reached = false;
        for (const QString& table : tables)
            reached = reached || it->tables.contains(table);
        // erase answers the following entry, so the iterator is advanced by hand only when the
        // entry stays.
        it = reached ? entries().erase(it) : std::next(it);
    }
}

// Works through a queue of procedures: tables found go into the result, procedures not seen before
// join the queue. If P runs Q and Q reads T, the first round queues Q and the second adds T.
QStringList CachedRows::tablesOfProcedure(const QString& procedure,
                                          fb::TransactionHandle& transaction)
{
    if (const auto it = procedureTables().constFind(procedure); it != procedureTables().constEnd())
        return *it;
    // Relations (0) and procedures (5) the procedure (5) names, followed through the
    // procedures it runs.
    fb::Statement dependencies(
        transaction.attachment(), transaction,
        QStringLiteral("SELECT RDB$DEPENDED_ON_NAME, RDB$DEPENDED_ON_TYPE FROM RDB$DEPENDENCIES "
                       "WHERE RDB$DEPENDENT_NAME = :NAME AND RDB$DEPENDENT_TYPE = 5 "
                       "AND RDB$DEPENDED_ON_TYPE IN (0, 5)"));
    QStringList tables;
    // Holds the starting procedure from the outset, so procedures that run themselves or each
    // other do not loop forever.
    QSet<QString> seen{procedure};
    QStringList pending{procedure};
    while (!pending.isEmpty()) {
        dependencies.setParam(QStringLiteral("NAME"), pending.takeFirst());
        dependencies.open(transaction);
        while (dependencies.fetch()) {
            // System tables may pad names with blanks, which would spoil the comparisons here and
            // with the entries' tables.
            const QString name = dependencies.value(0).toString().trimmed();
            const bool isProcedure = dependencies.value(1).toInt() == 5;
            if (isProcedure && !seen.contains(name)) {
                seen.insert(name);
                pending << name;
            } else if (!isProcedure && !tables.contains(name)) {
                tables << name;
            }
        }
        dependencies.close();
    }
    procedureTables().insert(procedure, tables);
    return tables;
}

} // namespace fire
