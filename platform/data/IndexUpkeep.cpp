/*
 * Reads the names of a Firebird database's active user indexes from its system tables and runs SET
 * STATISTICS on each, all in a single transaction. The names are collected in full by a separate
 * db.run before that transaction begins.
 */
#include "platform/data/IndexUpkeep.h"

#include "platform/data/Database.h"

namespace fire {

namespace {

QStringList names(Database& db, const QString& sql, const QString& table = {})
{
    QStringList found;
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement statement(db.attachment(), t, sql);
        if (!table.isEmpty())
            statement.setParam(QStringLiteral("TABLE"), table);
        statement.open(t);
        // System name columns are CHAR, padded with blanks, which must go before a name is quoted.
        while (statement.fetch())
            found << statement.value(0).toString().trimmed();
    });
    return found;
}

QString quoted(const QString& name)
{
    // A quote inside the name is doubled so that it does not end the identifier: A"B becomes
    // "A""B".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QStringList IndexUpkeep::indexes(Database& db)
{
    // COALESCE reads a null flag as 0.
    return names(db, QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                    "AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 "
                                    "ORDER BY RDB$INDEX_NAME"));
}

void IndexUpkeep::recomputeStatistics(Database& db)
{
    const QStringList all = indexes(db);
    Transaction transaction(db);
    for (const QString& index : all)
        db.attachment().execute(db.transaction(),
                                QStringLiteral("SET STATISTICS INDEX ") + quoted(index));
    transaction.commit();
}

} // namespace fire
