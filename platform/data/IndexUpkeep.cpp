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
        while (statement.fetch())
            found << statement.value(0).toString().trimmed();
    });
    return found;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QStringList IndexUpkeep::indexes(Database& db)
{
    return names(db, QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                    "AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 "
                                    "ORDER BY RDB$INDEX_NAME"));
}

QStringList IndexUpkeep::rebuildable(Database& db, const QString& table)
{
    return names(db,
                 QStringLiteral("SELECT I.RDB$INDEX_NAME FROM RDB$INDICES I "
                                "WHERE I.RDB$RELATION_NAME = :TABLE "
                                "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
                                "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C "
                                "WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
                                "ORDER BY I.RDB$INDEX_NAME"),
                 table);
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

void IndexUpkeep::rebuild(Database& db, const QString& table)
{
    // Making an active index active again builds it anew, and it stays in use throughout.
    for (const QString& index : rebuildable(db, table)) {
        Transaction transaction(db);
        db.attachment().execute(db.transaction(), QStringLiteral("ALTER INDEX ") + quoted(index) +
                                                      QStringLiteral(" ACTIVE"));
        transaction.commit();
    }
}

} // namespace fire
