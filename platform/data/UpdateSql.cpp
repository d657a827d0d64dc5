/*
 * Builds and runs the statements that write one dataset row back to its table. Statements come
 * from a table description or are set by hand; running one binds each parameter by its name to the
 * row's new or original values and then checks the number of rows changed. Prepared statements are
 * kept per kind of update and renewed when the database, its generation or the text differs. A
 * lost update is recognised later by its message text, so the wording is shared from one place.
 */
#include "platform/data/UpdateSql.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/LiveObjects.h"
#include "platform/os/LogCategories.h"

namespace fire {

namespace {

const char* kindName(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return "insert";
    case UpdateKind::Delete:
        return "delete";
    default:
        return "modify";
    }
}

} // namespace

UpdateSql::UpdateSql(QObject* parent) : QObject(parent)
{
    // Registers the object for alive(); the destructor must take it out again, or the list would
    // hold a dangling pointer.
    LiveObjects<UpdateSql>::made(this);
}

UpdateSql::~UpdateSql()
{
    LiveObjects<UpdateSql>::gone(this);
}

std::vector<const UpdateSql*> UpdateSql::alive()
{
    return LiveObjects<UpdateSql>::all();
}

// Overwrites all three statements, so changes made by hand must come after this call. The table is
// stored first because written() reads it.
UpdateSql& UpdateSql::describe(const EditedTable& table)
{
    table_ = table;
    insertSql = written(UpdateKind::Insert);
    modifySql = written(UpdateKind::Modify);
    deleteSql = written(UpdateKind::Delete);
    return *this;
}

const EditedTable* UpdateSql::description() const
{
    return table_.table.isEmpty() ? nullptr : &table_;
}

// For table T with key ID, written columns ID and NAME and read-only STAMP, the modify sets "ID =
// :ID, NAME = :NAME" where "ID = :OLD_ID AND NAME IS NOT DISTINCT FROM :OLD_NAME AND STAMP IS NOT
// DISTINCT FROM :OLD_STAMP". The insert names the written columns only.
QString UpdateSql::written(UpdateKind kind) const
{
    const EditedTable& t = table_;
    const QStringList columns = t.written();
    if (kind == UpdateKind::Insert) {
        QStringList values;
        for (const QString& c : columns)
            values << QLatin1Char(':') + c;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(t.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    QStringList where;
    for (const QString& k : t.keys)
        where << QStringLiteral("%1 = :OLD_%1").arg(k);
    // The row goes, or is rewritten, only as read in every column, those another window
    // keeps included: a rewrite over another window's change would store a row nobody saw.
    // A modify still leaves the columns it does not write as they stand.
    const QStringList compared = columns + t.readOnly;
    // Keys are already in the condition with a plain equals sign. The other columns may be null,
    // and "=" is not true for two nulls, so a row with an empty column would never be found.
    for (const QString& c : compared)
        if (!t.keys.contains(c, Qt::CaseInsensitive))
            where << QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1").arg(c);
    const QString condition = where.join(QStringLiteral(" AND "));
    if (kind == UpdateKind::Delete)
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.table, condition);
    QStringList set;
    for (const QString& c : columns)
        set << QStringLiteral("%1 = :%1").arg(c);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(t.table, set.join(QStringLiteral(", ")), condition);
}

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

const QString& UpdateSql::recordChangedText()
{
    static const QString text =
        QStringLiteral("The record was changed or deleted by another user.");
    return text;
}

QString UpdateSql::recordChangedMessage(const DataSet& dataSet)
{
    const QString& text = recordChangedText();
    return dataSet.name().isEmpty() ? text : QStringLiteral("%1: %2").arg(dataSet.name(), text);
}

// Compares the end of the message, so it matches both with and without the dataset's name in
// front. Text added after the sentence would hide the lost update from this test.
bool UpdateSql::isRecordChanged(const std::exception& failure)
{
    const auto* error = dynamic_cast<const DatabaseError*>(&failure);
    return error && error->message().endsWith(recordChangedText());
}

void UpdateSql::checkRowsChanged(const DataSet& dataSet, UpdateKind kind, int rows)
{
    // An insert is not judged by its count. For a modify or delete, 0 means the row no longer
    // matches its values as read, and 2 would mean that the condition does not identify a single
    // row.
    if (kind == UpdateKind::Insert || rows == 1)
        return;
    qCWarning(lcData) << dataSet.name() << kindName(kind) << "changed" << rows
                      << "rows instead of one: the row was changed or deleted meanwhile";
    throw DatabaseError(recordChangedMessage(dataSet));
}

// values and original are indexed by the field's index in dataSet, so both lists must keep a place
// for every field. The row count is checked after the statement has run, so a failure leaves it to
// the surrounding transaction to undo the change.
int UpdateSql::apply(Database& db, fb::TransactionHandle& transaction, UpdateKind kind,
                     const DataSet& dataSet, const QVariantList& values,
                     const QVariantList& original)
{
    const QString& sql = sqlFor(kind);
    if (sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("%1: No SQL statement to %2 the record")
                                .arg(dataSet.name(), QLatin1String(kindName(kind))));
    Prepared& p = prepared_[static_cast<int>(kind)];
    // The SQL members are public and may be edited between calls, so the text is compared as well
    // as the connection.
    if (!p.statement || p.db != &db || p.generation != db.generation() || p.sql != sql) {
        p.statement = std::make_unique<fb::Statement>(db.attachment(), transaction, sql);
        p.db = &db;
        p.generation = db.generation();
        p.sql = sql;
    }
    fb::Statement& statement = *p.statement;
    for (const QString& name : statement.paramNames()) {
        // OLD_NAME looks for field NAME and takes its original value. If there is no such field, a
        // field really called OLD_NAME is tried and gives its new value.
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
    const int rows = statement.execute(transaction);
    checkRowsChanged(dataSet, kind, rows);
    return rows;
}

void UpdateSql::applyCurrent(Database& db, UpdateKind kind, const DataSet& delta)
{
    QVariantList values;
    QVariantList original;
    values.reserve(delta.fieldCount());
    original.reserve(delta.fieldCount());
    for (const auto& field : delta.fields()) {
        const bool data = field->kind() == FieldKind::Data;
        // A field of another kind gets an empty value rather than being left out, which keeps
        // positions equal to field indexes.
        values << (data ? field->value() : QVariant());
        original << field->oldValue();
    }
    db.run([&](fb::TransactionHandle& t) { apply(db, t, kind, delta, values, original); });
}

} // namespace fire
