#include "platform/data/UpdateSql.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

namespace fire {

UpdateSql::~UpdateSql() = default;

const QString& UpdateSql::sqlFor(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Insert:
        return insertSql;
    case UpdateKind::Delete:
        return deleteSql;
    default:
        return modifySql;
    }
}

int UpdateSql::apply(Database& db, fb::TransactionHandle& transaction, UpdateKind kind,
                     const DataSet& dataSet, const QVariantList& values,
                     const QVariantList& original)
{
    const QString& sql = sqlFor(kind);
    if (sql.trimmed().isEmpty())
        throw DatabaseError(
            QStringLiteral("%1: No SQL statement to %2 the record")
                .arg(dataSet.name(), kind == UpdateKind::Insert   ? QStringLiteral("insert")
                                     : kind == UpdateKind::Delete ? QStringLiteral("delete")
                                                                  : QStringLiteral("modify")));
    Prepared& p = prepared_[static_cast<int>(kind)];
    if (!p.statement || p.db != &db || p.generation != db.generation() || p.sql != sql) {
        p.statement = std::make_unique<fb::Statement>(db.attachment(), transaction, sql);
        p.db = &db;
        p.generation = db.generation();
        p.sql = sql;
    }
    fb::Statement& statement = *p.statement;
    for (const QString& name : statement.paramNames()) {
        const bool wantsOld = name.startsWith(QLatin1String("OLD_"));
        const QString fieldName = wantsOld ? name.mid(4) : name;
        const Field* field = dataSet.findField(fieldName);
        if (!field) {
            // A parameter named after no field: the original name may itself start with OLD_.
            field = dataSet.findField(name);
            if (!field)
                throw DatabaseError(
                    QStringLiteral("%1: Field '%2' not found for the update statement")
                        .arg(dataSet.name(), fieldName));
            statement.setParam(name, values.value(field->index()));
            continue;
        }
        statement.setParam(name, (wantsOld ? original : values).value(field->index()));
    }
    return statement.execute(transaction);
}

} // namespace fire
