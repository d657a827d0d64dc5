/*
 * Looks up a stored procedure's parameters in the system tables, builds and prepares its EXECUTE
 * PROCEDURE statement, and caches the result per connection. Callers get copies that share one
 * prepared statement, so values bound through one copy are bound for all.
 */
#include "platform/data/ProcedureCall.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/SchemaChanges.h"

#include <QHash>

namespace fire {

namespace {

// By connection (its generation, unique in the process) and procedure. Never freed: a
// statement may not be freed after its attachment has gone, which the end of the process
// does not order.
QHash<QString, ProcedureCall>& calls()
{
    static auto* all = new QHash<QString, ProcedureCall>;
    return *all;
}

ProcedureCall read(Database& db, const QString& procedure)
{
    ProcedureCall call;
    bool exists = false;
    db.read([&](fb::TransactionHandle& t) {
        fb::Statement list(
            db.attachment(), t,
            QStringLiteral(
                "SELECT P.RDB$PROCEDURE_NAME, A.RDB$PARAMETER_NAME, A.RDB$PARAMETER_TYPE "
                "FROM RDB$PROCEDURES P LEFT JOIN RDB$PROCEDURE_PARAMETERS A "
                "ON A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
                "WHERE P.RDB$PROCEDURE_NAME = :NAME "
                "ORDER BY A.RDB$PARAMETER_TYPE, A.RDB$PARAMETER_NUMBER"));
        list.setParam(QStringLiteral("NAME"), procedure);
        list.open(t);
        while (list.fetch()) {
            // The left join gives a procedure without parameters one row with a null parameter
            // name. That row proves the procedure exists; no row at all means it does not.
            exists = true;
            if (list.value(1).isNull())
                continue;
            (list.value(2).toInt() == 0 ? call.inputs : call.outputs)
                << list.value(1).toString().trimmed();
        }
        list.close();
    });
    if (!exists)
        throw DatabaseError(QStringLiteral("Stored procedure %1 not found").arg(procedure));
    QStringList placeholders;
    for (const QString& in : call.inputs)
        placeholders << QLatin1Char(':') + in;
    // The inputs come in parameter number order, which the placeholders must follow because the
    // call is positional: inputs A and B give "EXECUTE PROCEDURE P(:A, :B)".
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + procedure;
    if (!placeholders.isEmpty())
        sql += QLatin1Char('(') + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
    call.statement = db.prepare(sql);
    return call;
}

} // namespace

ProcedureCall ProcedureCall::of(Database& db, const QString& procedure)
{
    // A static initializer, so the listener is registered once, at the first call. Clearing the
    // cache drops only its own share of a statement; copies still held keep theirs alive.
    static const bool listening = [] {
        fb::SchemaChanges::listen([] { calls().clear(); });
        return true;
    }();
    Q_UNUSED(listening);
    const QString key = QString::number(db.generation()) + QLatin1Char('\n') + procedure;
    if (const auto it = calls().constFind(key); it != calls().constEnd())
        return *it;
    ProcedureCall call = read(db, procedure);
    calls().insert(key, call);
    return call;
}

} // namespace fire
