/*
 * Runs a SQL statement for a dataset: it prepares the text when first needed, binds the parameters
 * by name and either loads all rows or executes a change. The prepared statement is kept between
 * runs and renewed when the text, the database or its connection changes. Edits go through the
 * update object, and a detail query follows its master by comparing parameter values.
 */
#include "platform/data/Query.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/LiveObjects.h"
#include "platform/data/UpdateSql.h"

namespace fire {

Query::Query(QObject* parent) : DataSet(parent)
{
    LiveObjects<Query>::made(this);
}

Query::Query(const QString& databaseName, const QString& sql, QObject* parent)
    : DataSet(parent), databaseName_(databaseName)
{
    LiveObjects<Query>::made(this);
    setSql(sql);
}

Query::~Query()
{
    LiveObjects<Query>::gone(this);
}

std::vector<const Query*> Query::alive()
{
    return LiveObjects<Query>::all();
}

Database& Query::database() const
{
    if (databaseName_.isEmpty())
        throw DatabaseError(QStringLiteral("%1: Missing DatabaseName").arg(name()));
    return Database::byName(databaseName_);
}

void Query::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    statement_.reset();
    params_.setNames(fb::parseNamedParameters(sql).uniqueNames);
}

fb::Statement& Query::prepared(Database& db)
{
    // The same Database object can hold a new connection, which its generation shows; a statement
    // prepared on the earlier one cannot be used there.
    if (!statement_ || statementDb_ != &db || statementGeneration_ != db.generation()) {
        statement_ = db.prepare(sql_);
        statementDb_ = &db;
        statementGeneration_ = db.generation();
    }
    return *statement_;
}

void Query::bindParams(fb::Statement& statement)
{
    for (const QString& name : statement.paramNames()) {
        const Param* p = params_.find(name);
        // A name without a parameter is bound as null, which also overwrites a value left from the
        // previous run.
        statement.setParam(name, p ? p->value() : QVariant());
    }
}

void Query::readRows(QList<fb::Column>& columns, std::vector<QVariantList>& rows)
{
    if (sql_.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("%1: No SQL statement available").arg(name()));
    Database& db = database();
    fb::Statement& statement = prepared(db);
    bindParams(statement);
    const auto read = [&](fb::TransactionHandle& t) {
        statement.open(t);
        try {
            while (statement.fetch())
                rows.push_back(statement.row());
        } catch (...) {
            // The statement is reused by the next open, so its cursor must not stay open after a
            // failed fetch.
            statement.close();
            throw;
        }
        statement.close();
    };
    // A plain read runs in a read-only transaction of its own when none is open: committing a
    // read-write one waits until the engine has written its state to the disk.
    if (statement.kind() == fb::StatementKind::Select)
        db.read(read);
    else
        db.run(read);
    columns = statement.columns();
}

const ColumnRange* Query::declaredRange(const fb::Column& column)
{
    return database().columnRanges().of(column.relation, column.field);
}

int Query::execSql()
{
    close();
    Database& db = database();
    fb::Statement& statement = prepared(db);
    bindParams(statement);
    db.run([&](fb::TransactionHandle& t) { rowsAffected_ = statement.execute(t); });
    return rowsAffected_;
}

void Query::writeRow(UpdateKind kind, const QVariantList& values, const QVariantList& original)
{
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    Database& db = database();
    db.run([&](fb::TransactionHandle& t) {
        updateObject_->apply(db, t, kind, *this, values, original);
    });
}

void Query::applyPending(const std::function<void()>& writeAll)
{
    // Joins the caller's transaction; otherwise all rows commit together or not at all.
    Transaction transaction(database());
    writeAll();
    transaction.commit();
}

// Copies the master's current values into the parameters of the same names and reopens only if one
// differs, so a master move that leaves them equal costs no query. Parameters without a matching
// master field keep their values.
void Query::masterChanged()
{
    DataSet* master = DataSource::dataSetOf(masterSource());
    if (!master)
        return;
    // A closed detail counts as changed, so it opens even when its parameters already match.
    bool changed = !isOpen();
    for (int i = 0; i < params_.count(); ++i) {
        Param& p = params_.at(i);
        const Field* f = master->findField(p.name());
        if (!f)
            continue;
        const QVariant v = master->isOpen() && !master->isEmpty() ? f->value() : QVariant();
        // Nullness is compared separately because a typed null can compare equal to 0 or an empty
        // string, and the detail would then keep the wrong rows.
        if (v != p.value() || v.isNull() != p.value().isNull()) {
            p.setValue(v);
            changed = true;
        }
    }
    // Checked after the loop, so the parameters are already null when the detail closes with its
    // master.
    if (!master->isOpen()) {
        close();
        return;
    }
    if (changed) {
        close();
        open();
    }
}

} // namespace fire
