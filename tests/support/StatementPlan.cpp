/*
 * Prepares a statement without running it, takes Firebird's plan for it as text, and picks out of
 * the detailed form the tables that are scanned in full. An index scanned in full is traced back
 * to its table by a second query on RDB$INDICES.
 */
#include "tests/support/StatementPlan.h"

#include "platform/data/Database.h"
#include "platform/data/firebird/FbTypes.h"
#include "platform/data/firebird/Status.h"
#include "tests/support/TestEnvironment.h"

#include <ibase.h>
#include <QRegularExpression>

namespace fire::test {

QString statementPlan(Database& db, const QString& sql, bool explained)
{
    QString plan;
    db.read([&](fb::TransactionHandle& transaction) {
        fb::Status s;
        Firebird::IStatement* statement = db.attachment().raw()->prepare(
            &s, transaction.raw(), 0, fb::parseNamedParameters(sql).sql.toUtf8().constData(),
            SQL_DIALECT_V6, 0);
        s.check();
        const char* text = statement->getPlan(&s, explained);
        if (!s.failed() && text)
            plan = QString::fromUtf8(text).trimmed();
        // Releasing the statement uses a status of its own, so a getPlan error stays in s and is
        // checked only once the statement is freed.
        fb::Status freed;
        statement->free(&freed);
        s.check();
    });
    return plan;
}

QStringList tablesReadWhole(Database& db, const QString& sql)
{
    // From Table "PERSONNEL" as "V P" Full Scan this captures Table and PERSONNEL, leaving the
    // alias out; a doubled quote counts as part of a name and is halved below.
    static const QRegularExpression scan(QStringLiteral(
        "(Table|Index) \"((?:[^\"]|\"\")+)\"(?: as \"(?:[^\"]|\"\")+\")? Full Scan"));
    QStringList tables;
    for (const QRegularExpressionMatch& m : scan.globalMatch(statementPlan(db, sql, true))) {
        QString table = m.captured(2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (m.captured(1) == QLatin1String("Index"))
            table = rowsAsText(db,
                               QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$INDICES "
                                              "WHERE RDB$INDEX_NAME = :INDEX_NAME"),
                               {{QStringLiteral("INDEX_NAME"), table}})
                        .value(0);
        if (!table.isEmpty() && !tables.contains(table))
            tables << table;
    }
    return tables;
}

} // namespace fire::test
