#include "platform/data/RecordAsRead.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/os/LogCategories.h"

#include <algorithm>

namespace fire {

namespace {

QString keyEquality(const QStringList& keys)
{
    QStringList parts;
    for (const QString& k : keys)
        parts << QStringLiteral("%1 = :KEY_%1").arg(k);
    return parts.join(QStringLiteral(" AND "));
}

void bindKey(Query& query, const QStringList& keys, const QVariantList& key)
{
    for (int i = 0; i < keys.size(); ++i)
        query.paramByName(QStringLiteral("KEY_") + keys.at(i)).setValue(key.at(i));
}

QVariantMap upperCasedNames(const QVariantMap& params)
{
    QVariantMap names;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        names.insert(it.key().toUpper(), it.value());
    return names;
}

void bindReadParams(Query& query, const QVariantMap& values)
{
    for (const QString& name : query.params().names())
        if (name.compare(QLatin1String("PARENT_KEY"), Qt::CaseInsensitive) != 0)
            query.paramByName(name).setValue(values.value(name.toUpper()));
}

} // namespace

RecordAsRead::RecordAsRead(const QString& databaseName) : databaseName_(databaseName) {}

RecordAsRead& RecordAsRead::rows(const QString& table, const QStringList& keys,
                                 const QString& condition)
{
    tables_.push_back({table, keys, condition, {}});
    return *this;
}

RecordAsRead& RecordAsRead::withCascades()
{
    cascades_ = true;
    return *this;
}

namespace {

// The columns of an index in their order.
QStringList indexColumns(const QString& databaseName, const QString& index)
{
    Query segments(databaseName, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM "
                                                "RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = "
                                                ":NAME ORDER BY RDB$FIELD_POSITION"));
    segments.paramByName(QStringLiteral("NAME")).setValue(index);
    segments.open();
    QStringList columns;
    for (int r = 0; r < segments.recordCount(); ++r)
        columns << segments.valueAt(r, 0).toString();
    return columns;
}

} // namespace

void RecordAsRead::addCascades()
{
    cascades_ = false;
    Query references(
        databaseName_,
        QStringLiteral("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$INDEX_NAME), "
                       "TRIM(P.RDB$INDEX_NAME), (SELECT TRIM(K.RDB$INDEX_NAME) FROM "
                       "RDB$RELATION_CONSTRAINTS K WHERE K.RDB$RELATION_NAME = "
                       "C.RDB$RELATION_NAME AND K.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY') "
                       "FROM RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS C ON "
                       "C.RDB$CONSTRAINT_NAME = R.RDB$CONSTRAINT_NAME JOIN "
                       "RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                       "R.RDB$CONST_NAME_UQ WHERE P.RDB$RELATION_NAME = :PARENT AND "
                       "R.RDB$DELETE_RULE = 'CASCADE' ORDER BY 1, 2"));
    // Breadth first: a table's children follow it, so the reverse order deletes them first.
    for (size_t parent = 0; parent < tables_.size(); ++parent) {
        const QString parentTable = tables_.at(parent).table.toUpper();
        const QString parentCondition = tables_.at(parent).condition;
        references.close();
        references.paramByName(QStringLiteral("PARENT")).setValue(parentTable);
        references.open();
        for (int r = 0; r < references.recordCount(); ++r) {
            const QString child = references.valueAt(r, 0).toString();
            const bool known = std::any_of(tables_.begin(), tables_.end(), [&](const Table& t) {
                return t.table.compare(child, Qt::CaseInsensitive) == 0;
            });
            if (known)
                continue;
            const QString primaryKey = references.valueAt(r, 3).toString();
            if (primaryKey.isEmpty())
                throw DatabaseError(
                    QStringLiteral("%1 has no primary key: its rows cannot be held as read")
                        .arg(child));
            const QStringList from =
                indexColumns(databaseName_, references.valueAt(r, 1).toString());
            const QStringList to = indexColumns(databaseName_, references.valueAt(r, 2).toString());
            QStringList join;
            for (int c = 0; c < from.size() && c < to.size(); ++c)
                join << QStringLiteral("%1.%2 = %3.%4")
                            .arg(parentTable, to.at(c), child, from.at(c));
            // The parent's own condition reads its columns unqualified, inside.
            const QString condition =
                QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 AND (%3))")
                    .arg(parentTable, join.join(QStringLiteral(" AND ")), parentCondition);
            tables_.push_back({child, indexColumns(databaseName_, primaryKey), condition, {}});
        }
    }
}

void RecordAsRead::readTable(Table& t)
{
    Query query(databaseName_, QStringLiteral("SELECT %1, RDB$RECORD_VERSION FROM %2 WHERE %3")
                                   .arg(t.keys.join(QStringLiteral(", ")), t.table, t.condition));
    bindReadParams(query, readWith_);
    query.open();
    t.rows.clear();
    const int keys = int(t.keys.size());
    for (int r = 0; r < query.recordCount(); ++r) {
        Row row;
        for (int k = 0; k < keys; ++k)
            row.key << query.valueAt(r, k);
        row.version = query.valueAt(r, keys).toLongLong();
        t.rows.push_back(row);
    }
}

void RecordAsRead::read(const QVariantMap& params)
{
    read_ = false;
    readWith_ = upperCasedNames(params);
    if (cascades_)
        addCascades();
    for (Table& t : tables_)
        readTable(t);
    read_ = true;
}

void RecordAsRead::readBeforeOpen(Query& list, const QStringList& paramNames)
{
    list.beforeOpen = [this, paramNames, opening = list.beforeOpen](DataSet& data) {
        if (opening)
            opening(data);
        QVariantMap params;
        for (const QString& name : paramNames)
            params.insert(name, static_cast<Query&>(data).paramByName(name).value());
        read(params);
    };
}

bool RecordAsRead::isReadWith(const QVariantMap& params) const
{
    return read_ && readWith_ == upperCasedNames(params);
}

void RecordAsRead::requireReadWith(const QVariantMap& params) const
{
    if (!isReadWith(params))
        throw DatabaseError(UpdateSql::recordChangedText());
}

void RecordAsRead::readUnlessReadWith(const QVariantMap& params)
{
    if (!isReadWith(params))
        read(params);
}

void RecordAsRead::forget()
{
    read_ = false;
    readWith_.clear();
    for (Table& t : tables_)
        t.rows.clear();
}

int RecordAsRead::rowCount(int table) const
{
    return read_ ? int(tables_.at(size_t(table)).rows.size()) : 0;
}

bool RecordAsRead::holds(int table, const QVariantList& key) const
{
    if (!read_)
        return false;
    for (const Row& row : tables_.at(size_t(table)).rows)
        if (row.key == key)
            return true;
    return false;
}

void RecordAsRead::changed(const Table& t) const
{
    qCWarning(lcData) << t.table << "was changed, deleted or added to since it was read";
    throw DatabaseError(UpdateSql::recordChangedText());
}

void RecordAsRead::lockRow(const Table& t, const Row& row)
{
    // The lock is a version of the caller's own: a row it locked or wrote earlier in this
    // transaction stays as read.
    Query lock(databaseName_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND RDB$RECORD_VERSION IN "
                                             "(:ROW_VERSION, CURRENT_TRANSACTION) WITH LOCK")
                                  .arg(t.keys.first(), t.table, keyEquality(t.keys)));
    bindKey(lock, t.keys, row.key);
    lock.paramByName(QStringLiteral("ROW_VERSION")).setValue(row.version);
    lock.open();
    if (lock.isEmpty())
        changed(t);
}

void RecordAsRead::lockTable(const Table& t, const QVariant* parentKey)
{
    qint64 count = 0;
    for (const Row& row : t.rows)
        if (!parentKey || row.key.first() == *parentKey) {
            lockRow(t, row);
            ++count;
        }
    QString condition = QStringLiteral("(%1)").arg(t.condition);
    if (parentKey)
        condition += QStringLiteral(" AND %1 = :PARENT_KEY").arg(t.keys.first());
    Query now(databaseName_,
              QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t.table, condition));
    bindReadParams(now, readWith_);
    if (parentKey)
        now.paramByName(QStringLiteral("PARENT_KEY")).setValue(*parentKey);
    now.open();
    if (now.valueAt(0, 0).toLongLong() != count)
        changed(t);
}

void RecordAsRead::removeRows(const Table& t, const QVariant* parentKey)
{
    // Locked as read: a row a delete before it already took (a cascade) is gone by our hand.
    Query remove(databaseName_,
                 QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.table, keyEquality(t.keys)));
    for (const Row& row : t.rows)
        if (!parentKey || row.key.first() == *parentKey) {
            bindKey(remove, t.keys, row.key);
            remove.execSql();
        }
}

void RecordAsRead::lockAsRead()
{
    if (!read_ || tables_.empty())
        throw DatabaseError(UpdateSql::recordChangedText());
    for (const Table& t : tables_)
        lockTable(t, nullptr);
}

void RecordAsRead::removeAll()
{
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    lockAsRead();
    for (auto t = tables_.rbegin(); t != tables_.rend(); ++t)
        removeRows(*t, nullptr);
    transaction.commit();
    forget();
}

void RecordAsRead::removeAllOf(const QVariant& parentKey)
{
    if (!read_ || tables_.empty())
        throw DatabaseError(UpdateSql::recordChangedText());
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    for (const Table& t : tables_)
        lockTable(t, &parentKey);
    for (auto t = tables_.rbegin(); t != tables_.rend(); ++t)
        removeRows(*t, &parentKey);
    transaction.commit();
    for (Table& t : tables_)
        t.rows.erase(std::remove_if(t.rows.begin(), t.rows.end(),
                                    [&](const Row& r) { return r.key.first() == parentKey; }),
                     t.rows.end());
}

void RecordAsRead::writeWhere(int table, const QString& statement, const QString& condition,
                              const QVariantMap& params, bool deletes)
{
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    lockAsRead();
    Table& t = tables_.at(size_t(table));
    Query write(
        databaseName_,
        QStringLiteral("%1 WHERE %2 AND (%3)").arg(statement, keyEquality(t.keys), condition));
    QVariantMap values = readWith_;
    values.insert(upperCasedNames(params));
    bindReadParams(write, values);
    Query current(databaseName_, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    current.open();
    const qint64 ours = current.valueAt(0, 0).toLongLong();
    // By key, row by row: only the rows locked as read are written, never one added since.
    for (auto row = t.rows.begin(); row != t.rows.end();) {
        bindKey(write, t.keys, row->key);
        if (write.execSql() > 0 && deletes)
            row = t.rows.erase(row);
        else
            ++row;
    }
    transaction.commit();
    // Locked or written, every row left holds the version of this transaction now.
    for (Table& each : tables_)
        for (Row& row : each.rows)
            row.version = ours;
}

void RecordAsRead::removeWhere(int table, const QString& condition, const QVariantMap& params)
{
    writeWhere(table, QStringLiteral("DELETE FROM %1").arg(tables_.at(size_t(table)).table),
               condition, params, true);
}

void RecordAsRead::rewriteWhere(int table, const QString& assignments, const QString& condition,
                                const QVariantMap& params)
{
    writeWhere(table,
               QStringLiteral("UPDATE %1 SET %2").arg(tables_.at(size_t(table)).table, assignments),
               condition, params, false);
}

void RecordAsRead::lockRowAsRead(const QVariantList& key)
{
    const Table& t = tables_.front();
    const auto found =
        std::find_if(t.rows.begin(), t.rows.end(), [&](const Row& r) { return r.key == key; });
    if (!read_ || found == t.rows.end())
        changed(t);
    lockRow(t, *found);
}

void RecordAsRead::removeRow(const QVariantList& key)
{
    Table& t = tables_.front();
    const auto found =
        std::find_if(t.rows.begin(), t.rows.end(), [&](const Row& r) { return r.key == key; });
    if (!read_ || found == t.rows.end())
        changed(t);
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    lockRow(t, *found);
    Query remove(databaseName_,
                 QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.table, keyEquality(t.keys)));
    bindKey(remove, t.keys, key);
    remove.execSql();
    transaction.commit();
    t.rows.erase(found);
}

} // namespace fire
