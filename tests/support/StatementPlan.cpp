#include "tests/support/StatementPlan.h"

#include "platform/data/Database.h"
#include "platform/data/firebird/FbTypes.h"
#include "platform/data/firebird/Status.h"

#include <ibase.h>

namespace fire::test {

QString statementPlan(Database& db, const QString& sql)
{
    QString plan;
    db.read([&](fb::TransactionHandle& transaction) {
        fb::Status s;
        Firebird::IStatement* statement = db.attachment().raw()->prepare(
            &s, transaction.raw(), 0, fb::parseNamedParameters(sql).sql.toUtf8().constData(),
            SQL_DIALECT_V6, 0);
        s.check();
        const char* text = statement->getPlan(&s, false);
        if (!s.failed() && text)
            plan = QString::fromUtf8(text).trimmed();
        fb::Status freed;
        statement->free(&freed);
        s.check();
    });
    return plan;
}

} // namespace fire::test
