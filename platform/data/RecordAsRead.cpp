/*
 * Holds the keys and record versions of one record's rows, spread over a tree of tables, so that a
 * later write goes through only if those rows are unchanged. The tables are declared first, each
 * child after its parent; read() walks them in that order and finds children by their parents'
 * values, in batches. Writes to the whole record open a transaction, lock the rows at the versions
 * read, compare row counts to notice additions, and only then write by key. A mismatch ends in
 * changed(), which throws. forget() drops the rows but keeps the declared tables.
 */
#include "platform/data/RecordAsRead.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/IdListParams.h"
#include "platform/data/Query.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/os/LogCategories.h"

#include <algorithm>
#include <ibase.h>
#include <optional>
#include <QHash>

namespace fire {

namespace {

// Keys ID and SEQ give "ID = :KEY_ID AND SEQ = :KEY_SEQ". bindKey() fills the same KEY_ names.
QString keyEquality(const QStringList& keys)
{
    QStringList parts;
    for (const QString& k : keys)
        parts << QStringLiteral("%1 = :KEY_%1").arg(k);
    return parts.join(QStringLiteral(" AND "));
}

// The key's values must be in the order of the key columns, as readTable() stores them.
void bindKey(Query& query, const QStringList& keys, const QVariantList& key)
{
    for (int i = 0; i < keys.size(); ++i)
        query.paramByName(QStringLiteral("KEY_") + keys.at(i)).setValue(key.at(i));
}

// Makes two parameter sets comparable whatever the case of their names, and gives bindReadParams()
// one spelling to look up.
QVariantMap upperCasedNames(const QVariantMap& params)
{
    QVariantMap names;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        names.insert(it.key().toUpper(), it.value());
    return names;
}

// Sets all parameters but PARENT_KEY, and those without a value become null. It must therefore run
// before bindKey() or bindBatch(), whose values it would otherwise wipe out.
void bindReadParams(Query& query, const QVariantMap& values)
{
    for (const QString& name : query.params().names())
        if (name.compare(QLatin1String("PARENT_KEY"), Qt::CaseInsensitive) != 0)
            query.paramByName(name).setValue(values.value(name.toUpper()));
}

// Parent values bound per statement: a few, so that a record of many children is read and
// counted in bounded batches, each by its own index lookups.
constexpr int batchSize = 16;

qsizetype columnIndex(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The underscore separates column from place: column 1 at place 11 is P1_11, column 11 at place 1
// is P11_1.
QString batchParam(int column)
{
    return QStringLiteral("P%1_").arg(column);
}

// The places of a statement for so many parent values: no more than there are values (most
// records hang from one parent row, and each place costs the engine a look-up of its own,
// however often a value repeats), and no more than a batch.
int placesFor(std::size_t values)
{
    return int(std::min(values, std::size_t(batchSize)));
}

} // namespace

RecordAsRead::RecordAsRead(const QString& databaseName) : databaseName_(databaseName) {}

RecordAsRead& RecordAsRead::rows(const QString& table, const QStringList& keys,
                                 const QString& condition)
{
    Table first;
    first.table = table;
    first.keys = keys;
    first.condition = condition;
    tables_.push_back(first);
    return *this;
}

// The rows of such a table only lead to their children: they are read and counted, but neither
// locked nor deleted.
RecordAsRead& RecordAsRead::through(const QString& table, const QStringList& keys,
                                    const QString& condition)
{
    rows(table, keys, condition);
    tables_.back().guide = true;
    return *this;
}

// Hangs the table from the one declared last, so two calls in a row make a child and a grandchild.
// For a second child of the same parent, childrenOf() names the parent.
RecordAsRead& RecordAsRead::children(const QString& table, const QStringList& keys,
                                     const QStringList& columns, const QStringList& parentColumns)
{
    return addChild(int(tables_.size()) - 1, table, keys, columns, parentColumns, false);
}

RecordAsRead& RecordAsRead::childrenOf(const QString& parent, const QString& table,
                                       const QStringList& keys, const QStringList& columns,
                                       const QStringList& parentColumns)
{
    const auto found = std::find_if(tables_.begin(), tables_.end(), [&](const Table& t) {
        return t.table.compare(parent, Qt::CaseInsensitive) == 0;
    });
    // An unknown parent becomes -1, which addChild() refuses.
    return addChild(found == tables_.end() ? -1 : int(found - tables_.begin()), table, keys,
                    columns, parentColumns, false);
}

RecordAsRead& RecordAsRead::where(const QString& condition)
{
    // A table without a parent gets its condition from rows() or through(), and replacing that
    // would change which record is read.
    if (tables_.empty() || tables_.back().parent < 0)
        throw DatabaseError(QStringLiteral("Only a child's rows are narrowed"));
    tables_.back().condition = condition;
    return *this;
}

RecordAsRead& RecordAsRead::referenced(const QString& table, const QStringList& keys,
                                       const QStringList& columns, const QStringList& parentColumns)
{
    return addChild(int(tables_.size()) - 1, table, keys, columns, parentColumns, true);
}

RecordAsRead& RecordAsRead::addChild(int parent, const QString& table, const QStringList& keys,
                                     const QStringList& columns, const QStringList& parentColumns,
                                     bool referenced)
{
    if (parent < 0)
        throw DatabaseError(QStringLiteral("%1 has no parent to be read by").arg(table));
    Table& of = tables_.at(size_t(parent));
    Table child;
    child.table = table;
    child.keys = keys;
    child.parent = parent;
    child.columns = columns;
    // Without parent columns the child refers to the parent's key. Column i of the child pairs
    // with column i of the parent, so both lists must have the same length.
    child.parentColumns = parentColumns.isEmpty() ? of.keys : parentColumns;
    child.referenced = referenced;
    if (child.columns.size() != child.parentColumns.size())
        throw DatabaseError(QStringLiteral("%1 does not match its parent's columns").arg(table));
    // Must come before the push_back: growing the vector may move the tables and leave this
    // reference dangling.
    carry(of, child.parentColumns);
    tables_.push_back(child);
    return *this;
}

// Notes the columns a child needs from its parent beyond the parent's key, so that readTable()
// selects them too. A column already in the key or noted for another child is not added twice.
void RecordAsRead::carry(Table& parent, const QStringList& columns)
{
    for (const QString& column : columns)
        if (!parent.keys.contains(column, Qt::CaseInsensitive) &&
            !parent.carried.contains(column, Qt::CaseInsensitive))
            parent.carried << column;
}

RecordAsRead& RecordAsRead::withCascades()
{
    // Only a mark: the constraints are looked up at the next read().
    cascades_ = true;
    return *this;
}

namespace {

// A foreign key that cascades the deletes of a parent table's rows to a child table.
struct CascadingReference {
    QString child;
    QStringList childKeys;     // the child's primary key
    QStringList columns;       // the child's columns of the foreign key
    QStringList parentColumns; // the parent's columns they name
};

// Every row of a query on the database's own tables, as texts.
QList<QStringList> systemRows(const QString& databaseName, const QString& sql)
{
    Query query(databaseName, sql);
    query.open();
    QList<QStringList> rows;
    for (int r = 0; r < query.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < query.fieldCount(); ++c)
            row << query.valueAt(r, c).toString();
        rows << row;
    }
    return rows;
}

using References = QHash<QString, std::vector<CascadingReference>>;

// Every cascading reference of the database by its parent table, read in three statements.
References readCascadingReferences(const QString& databaseName)
{
    // Segments arrive in field position order, so the lists of a foreign key and of the key it
    // names pair up column by column.
    QHash<QString, QStringList> columnsOfIndex;
    for (const QStringList& segment :
         systemRows(databaseName, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), "
                                                 "TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                                                 "ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION")))
        columnsOfIndex[segment.at(0)] << segment.at(1);
    QHash<QString, QString> primaryKeyOf;
    for (const QStringList& key :
         systemRows(databaseName, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), "
                                                 "TRIM(RDB$INDEX_NAME) FROM "
                                                 "RDB$RELATION_CONSTRAINTS WHERE "
                                                 "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")))
        primaryKeyOf.insert(key.at(0), key.at(1));
    // R links the child's foreign key constraint C to the parent's constraint P. The fixed order
    // adds cascading tables in the same sequence at each read of the same constraints.
    References references;
    for (const QStringList& reference :
         systemRows(databaseName,
                    QStringLiteral("SELECT TRIM(P.RDB$RELATION_NAME), TRIM(C.RDB$RELATION_NAME), "
                                   "TRIM(C.RDB$INDEX_NAME), TRIM(P.RDB$INDEX_NAME) "
                                   "FROM RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS C ON "
                                   "C.RDB$CONSTRAINT_NAME = R.RDB$CONSTRAINT_NAME JOIN "
                                   "RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                                   "R.RDB$CONST_NAME_UQ WHERE R.RDB$DELETE_RULE = 'CASCADE' "
                                   "ORDER BY 1, 2, 3"))) {
        const QString& child = reference.at(1);
        const QStringList from = columnsOfIndex.value(reference.at(2));
        const QStringList to = columnsOfIndex.value(reference.at(3));
        const qsizetype columns = std::min(from.size(), to.size());
        // A child without a primary key gets an empty key list here; addCascades() refuses it,
        // since its rows could not be locked or deleted by key.
        references[reference.at(0)].push_back({child,
                                               columnsOfIndex.value(primaryKeyOf.value(child)),
                                               from.mid(0, columns), to.mid(0, columns)});
    }
    return references;
}

// The cascading references of a parent table, read from the database's constraints once per
// attachment: a record's read costs its own rows, not a walk of the system tables each time.
const std::vector<CascadingReference>& cascadingReferences(const QString& databaseName,
                                                           const QString& parentTable)
{
    // Holds one attachment's references at a time; another database or a new generation replaces
    // them. A returned reference to an entry is valid only until then.
    static References known;
    static QString knownFor;
    const QString attachment = databaseName.toUpper() + QLatin1Char('#') +
                               QString::number(Database::byName(databaseName).generation());
    if (knownFor != attachment) {
        known = readCascadingReferences(databaseName);
        knownFor = attachment;
    }
    static const std::vector<CascadingReference> none;
    const auto found = known.constFind(parentTable);
    return found == known.constEnd() ? none : *found;
}

} // namespace

void RecordAsRead::addCascades()
{
    // Cleared so that a second read() does not search again; the tables found stay in tables_.
    cascades_ = false;
    // Breadth first: a table's children follow it, so the reverse order deletes them first.
    for (size_t parent = 0; parent < tables_.size(); ++parent) {
        // A copy, and the loop goes by index, because the push_back below may move the tables.
        const QString parentTable = tables_.at(parent).table.toUpper();
        for (const CascadingReference& reference :
             cascadingReferences(databaseName_, parentTable)) {
            // A table already declared keeps the caller's shape. This also ends the walk when a
            // table refers to itself or tables refer to each other in a circle.
            const bool known = std::any_of(tables_.begin(), tables_.end(), [&](const Table& t) {
                return t.table.compare(reference.child, Qt::CaseInsensitive) == 0;
            });
            if (known)
                continue;
            if (reference.childKeys.isEmpty())
                throw DatabaseError(
                    QStringLiteral("%1 has no primary key: its rows cannot be held as read")
                        .arg(reference.child));
            // Read by the parent's values bound, over the foreign key's own index.
            Table cascade;
            cascade.table = reference.child;
            cascade.keys = reference.childKeys;
            cascade.parent = int(parent);
            cascade.columns = reference.columns;
            cascade.parentColumns = reference.parentColumns;
            // Takes effect in the same read(), since the cascades are added before any table's
            // rows are selected.
            carry(tables_.at(parent), cascade.parentColumns);
            tables_.push_back(cascade);
        }
    }
}

namespace {

// Key columns first, carried ones next, the version last: readTable() picks the values by these
// positions.
QStringList readColumns(const QStringList& keys, const QStringList& carried)
{
    return QStringList(keys) << carried << QStringLiteral("RDB$RECORD_VERSION");
}

} // namespace

// The distinct values the children of this table refer to: parent rows with 7, 7, null and 9 give
// 7 and 9. A value repeated in two batches would have its children read and counted twice. With a
// parentKey, only parent rows whose first key column equals it take part.
std::vector<QVariantList> RecordAsRead::parentValues(const Table& child,
                                                     const QVariant* parentKey) const
{
    const Table& parent = tables_.at(size_t(child.parent));
    std::vector<QVariantList> values;
    for (const Row& row : parent.rows) {
        if (parentKey && row.key.first() != *parentKey)
            continue;
        QVariantList value;
        bool null = false;
        for (const QString& column : child.parentColumns) {
            const qsizetype key = columnIndex(parent.keys, column);
            // addChild() and addCascades() passed the parent columns to carry(), so one that is
            // not in the key is among the carried ones.
            const QVariant v =
                key >= 0 ? row.key.at(key) : row.carried.at(columnIndex(parent.carried, column));
            null = null || v.isNull();
            value << v;
        }
        // Nothing hangs from a null.
        if (!null && std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    }
    return values;
}

// Builds the statement that finds a child's rows by several parent values at once. Columns A and B
// with two places give "((A = :P0_0 AND B = :P1_0) OR (A = :P0_1 AND B = :P1_1))". The outer
// parentheses matter because further conditions are joined with AND.
QString RecordAsRead::childStatement(const Table& child, const QString& what,
                                     const QVariant* parentKey, int places) const
{
    QString condition;
    if (child.columns.size() == 1) {
        condition =
            QStringLiteral("%1 IN (%2)")
                .arg(child.columns.first(), IdListParams(places, batchParam(0)).placeholders());
    } else {
        QStringList each;
        for (int place = 0; place < places; ++place) {
            QStringList equal;
            for (int c = 0; c < child.columns.size(); ++c)
                equal << QStringLiteral("%1 = :%2%3")
                             .arg(child.columns.at(c), batchParam(c))
                             .arg(place);
            each << QStringLiteral("(%1)").arg(equal.join(QStringLiteral(" AND ")));
        }
        condition = QStringLiteral("(%1)").arg(each.join(QStringLiteral(" OR ")));
    }
    if (!child.condition.isEmpty())
        condition += QStringLiteral(" AND (%1)").arg(child.condition);
    // Compares the child's own first key column, so a parentKey works only where the child's key
    // starts with the parent's key value.
    if (parentKey)
        condition += QStringLiteral(" AND %1 = :PARENT_KEY").arg(child.keys.first());
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(what, child.table, condition);
}

// Binds the values from first on and returns where the next batch starts. With 20 values and 16
// places, the batches are 0 to 15 and 16 to 19. The second still has to fill 16 places, so some
// values repeat; a row matching a repeated value is still selected once.
std::size_t RecordAsRead::bindBatch(Query& query, const Table& child,
                                    const std::vector<QVariantList>& values, std::size_t first,
                                    int places)
{
    const std::size_t end = std::min(values.size(), first + std::size_t(places));
    for (int c = 0; c < child.columns.size(); ++c)
        for (int place = 0; place < places; ++place)
            query.paramByName(batchParam(c) + QString::number(place))
                .setValue(values.at(IdListParams::source(first, end, place)).at(c));
    return end;
}

// Reads one table's keys, carried columns and versions. A child is found through its parent's rows
// in memory, so the parent must have been read first.
void RecordAsRead::readTable(Table& t)
{
    t.rows.clear();
    const int keys = int(t.keys.size());
    const int carried = int(t.carried.size());
    const QString columns = readColumns(t.keys, t.carried).join(QStringLiteral(", "));
    const auto take = [&](Query& query) {
        for (int r = 0; r < query.recordCount(); ++r) {
            Row row;
            for (int k = 0; k < keys; ++k)
                row.key << query.valueAt(r, k);
            for (int c = 0; c < carried; ++c)
                row.carried << query.valueAt(r, keys + c);
            row.version = query.valueAt(r, keys + carried).toLongLong();
            t.rows.push_back(row);
        }
    };
    if (t.parent < 0) {
        Query query(
            databaseName_,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, t.table, t.condition));
        bindReadParams(query, readWith_);
        query.open();
        take(query);
        return;
    }
    const std::vector<QVariantList> values = parentValues(t, nullptr);
    // No parent values means no children, and an IN list could not be empty anyway.
    if (values.empty())
        return;
    const int places = placesFor(values.size());
    Query query(databaseName_, childStatement(t, columns, nullptr, places));
    bindReadParams(query, readWith_);
    for (std::size_t first = 0; first < values.size();) {
        // Closing keeps the prepared statement, so the batches differ only in their bound values.
        query.close();
        first = bindBatch(query, t, values, first, places);
        query.open();
        take(query);
    }
}

RecordAsRead::Shape RecordAsRead::shape(int table) const
{
    const Table& t = tables_.at(size_t(table));
    return {t.table, t.keys, t.parent, t.columns, t.parentColumns};
}

// Tables are separated by semicolons and a parent is given by its position: "ORDERS(ID); LINES(ID)
// of 0 by ORDER_ID=ID".
QString RecordAsRead::description() const
{
    QStringList parts;
    for (const Table& t : tables_) {
        QString part =
            t.table.toUpper() + QLatin1Char('(') + t.keys.join(QLatin1Char(',')) + QLatin1Char(')');
        if (t.parent >= 0)
            part += QStringLiteral(" of %1 by %2=%3")
                        .arg(QString::number(t.parent), t.columns.join(QLatin1Char(',')),
                             t.parentColumns.join(QLatin1Char(',')));
        if (t.guide)
            part += QStringLiteral(" through");
        if (t.referenced)
            part += QStringLiteral(" referenced");
        if (!t.condition.isEmpty())
            part += QStringLiteral(" where ") + t.condition;
        parts << part;
    }
    if (cascades_)
        parts << QStringLiteral("with cascades");
    return parts.join(QStringLiteral("; "));
}

void RecordAsRead::read(const QVariantMap& params)
{
    // Looked up once per object, even when nothing is found. This comes before addCascades(), so
    // the description it may use has the tables as declared.
    if (!kind_ && !kindSought_) {
        kindSought_ = true;
        kind_ = RecordKind::described(*this);
    }
    // Stays false until the last table is read: if a statement throws halfway, isReadWith() denies
    // the record and the writes refuse it.
    read_ = false;
    // Set before the tables are read, because readTable() binds its parameters from here.
    readWith_ = upperCasedNames(params);
    if (cascades_)
        addCascades();
    for (Table& t : tables_)
        readTable(t);
    read_ = true;
}

// Chains onto the list's earlier handler, which may still set the parameters read below. The
// record is read before the list fetches its own rows, so a change committed between the two is
// caught at the lock. The handler keeps a pointer to this object, which must live as long as the
// list can open.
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

// A parameter missing from one side counts as a difference, even if its value is null.
bool RecordAsRead::isReadWith(const QVariantMap& params) const
{
    return read_ && readWith_ == upperCasedNames(params);
}

void RecordAsRead::requireReadWith(const QVariantMap& params) const
{
    if (!isReadWith(params))
        throw DatabaseError(UpdateSql::recordChangedText());
}

// Rows already read with these parameters are kept with their versions, so changes made since are
// still noticed when they are locked.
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

// The key is compared as a whole, value by value in the order of the key columns.
bool RecordAsRead::holds(int table, const QVariantList& key) const
{
    if (!read_)
        return false;
    for (const Row& row : tables_.at(size_t(table)).rows)
        if (row.key == key)
            return true;
    return false;
}

// Does not return. Callers rely on that: removeRow() uses the row it found right after this check.
void RecordAsRead::changed(const Table& t) const
{
    qCWarning(lcData) << t.table << "was changed, deleted or added to since it was read";
    throw DatabaseError(UpdateSql::recordChangedText());
}

void RecordAsRead::lockRow(const Table& t, const Row& row)
{
    Query lock(databaseName_, lockStatement(t));
    lockRow(lock, t, row);
}

QString RecordAsRead::lockStatement(const Table& t)
{
    // The lock is a version of the caller's own: a row it locked or wrote earlier in this
    // transaction stays as read.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND RDB$RECORD_VERSION IN "
                          "(:ROW_VERSION, CURRENT_TRANSACTION) WITH LOCK")
        .arg(t.keys.first(), t.table, keyEquality(t.keys));
}

// Takes a prepared lock query so that lockTable() can reuse it for many rows, only binding a new
// key and version each time.
void RecordAsRead::lockRow(Query& lock, const Table& t, const Row& row)
{
    lock.close();
    bindKey(lock, t.keys, row.key);
    lock.paramByName(QStringLiteral("ROW_VERSION")).setValue(row.version);
    try {
        lock.open();
    } catch (const DatabaseError& e) {
        // Waited for another workstation that then committed its change of the row.
        if (!e.hasGdsCode(isc_update_conflict))
            throw;
        changed(t);
    }
    // No row came back: it was deleted, or its version is neither the one read nor this
    // transaction's own.
    if (lock.isEmpty())
        changed(t);
}

// Counts the rows that belong to the record at this moment, under the same conditions they were
// read with. Locks cover only rows already known, so the count is what reveals added ones.
qint64 RecordAsRead::countNow(const Table& t, const QVariant* parentKey)
{
    if (t.parent < 0) {
        QString condition = QStringLiteral("(%1)").arg(t.condition);
        if (parentKey)
            condition += QStringLiteral(" AND %1 = :PARENT_KEY").arg(t.keys.first());
        Query now(databaseName_,
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t.table, condition));
        bindReadParams(now, readWith_);
        if (parentKey)
            now.paramByName(QStringLiteral("PARENT_KEY")).setValue(*parentKey);
        now.open();
        return now.valueAt(0, 0).toLongLong();
    }
    // By the parent rows as read and locked: a child added to one of them is counted, and
    // one added under a parent added since is found by the parent's own count.
    const std::vector<QVariantList> values = parentValues(t, parentKey);
    qint64 count = 0;
    if (values.empty())
        return count;
    const int places = placesFor(values.size());
    Query now(databaseName_, childStatement(t, QStringLiteral("COUNT(*)"), parentKey, places));
    bindReadParams(now, readWith_);
    // Each batch counts the children of other parent values, so the sums add up without overlap.
    for (std::size_t first = 0; first < values.size();) {
        now.close();
        first = bindBatch(now, t, values, first, places);
        if (parentKey)
            now.paramByName(QStringLiteral("PARENT_KEY")).setValue(*parentKey);
        now.open();
        count += now.valueAt(0, 0).toLongLong();
    }
    return count;
}

// Locks the table's rows as read, then checks that there are no others. With 3 rows read and one
// added since, countNow() answers 4 and the write is refused. With a parentKey, only rows whose
// first key column equals it are locked and counted.
void RecordAsRead::lockTable(const Table& t, const QVariant* parentKey)
{
    qint64 count = 0;
    std::optional<Query> lock;
    for (const Row& row : t.rows)
        if (!parentKey || row.key.first() == *parentKey) {
            // A table read only for its children's keys is held as read elsewhere: counted
            // (none added nor gone), never locked.
            if (!t.guide) {
                // Prepared at the first row that needs it and reused for the rest; a table without
                // such rows costs only the count.
                if (!lock)
                    lock.emplace(databaseName_, lockStatement(t));
                lockRow(*lock, t, row);
            }
            ++count;
        }
    if (countNow(t, parentKey) != count)
        changed(t);
}

// Children go before their parents, but a referenced table goes last, because the parent's rows
// point at it. With orders, their lines and a referenced address table declared in that order, the
// deletes run lines, orders, addresses.
std::vector<const RecordAsRead::Table*> RecordAsRead::deleteOrder() const
{
    std::vector<const Table*> order;
    for (auto t = tables_.rbegin(); t != tables_.rend(); ++t)
        if (!t->referenced && !t->guide)
            order.push_back(&*t);
    for (const Table& t : tables_)
        if (t.referenced && !t.guide)
            order.push_back(&t);
    return order;
}

// Runs after lockTable() in the same transaction, so the key alone identifies the row and the
// version need not be tested again.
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

// Needs the caller's open transaction, since the locks last only until it ends. Parents are locked
// before their children, whose counts rely on the parent rows being held.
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
    for (const Table* t : deleteOrder())
        removeRows(*t, nullptr);
    transaction.commit();
    // Only after the commit: if a lock or delete throws, the record stays as read.
    forget();
}

// Removes one parent's part of a record read for several. The key is matched against the first key
// column of each table, so these keys must all begin with it.
void RecordAsRead::removeAllOf(const QVariant& parentKey)
{
    if (!read_ || tables_.empty())
        throw DatabaseError(UpdateSql::recordChangedText());
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    // All tables are locked and counted before the first delete, because deletes would change the
    // counts of tables still to be checked.
    for (const Table& t : tables_)
        lockTable(t, &parentKey);
    for (const Table* t : deleteOrder())
        removeRows(*t, &parentKey);
    transaction.commit();
    // The other parents' rows stay usable: from keys (5,1), (5,2) and (6,1), removing 5 leaves
    // (6,1).
    for (Table& t : tables_)
        t.rows.erase(std::remove_if(t.rows.begin(), t.rows.end(),
                                    [&](const Row& r) { return r.key.first() == parentKey; }),
                     t.rows.end());
}

// Runs one statement for each row of a table, after locking the whole record, and keeps the rows
// in memory in step so that further writes need no new read.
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
    // Starts with the values the record was read with; a parameter of the same name given here
    // replaces that value.
    QVariantMap values = readWith_;
    values.insert(upperCasedNames(params));
    bindReadParams(write, values);
    // Asked inside the transaction, since its number is the version its own writes and locks leave
    // on a row.
    Query current(databaseName_, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    current.open();
    const qint64 ours = current.valueAt(0, 0).toLongLong();
    // By key, row by row: only the rows locked as read are written, never one added since.
    for (auto row = t.rows.begin(); row != t.rows.end();) {
        bindKey(write, t.keys, row->key);
        // Zero rows changed means the condition did not hold for this row, so it stays in the
        // list.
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

// The params serve both the assignments and the condition. Rows that fail the condition are locked
// but not changed.
void RecordAsRead::rewriteWhere(int table, const QString& assignments, const QString& condition,
                                const QVariantMap& params)
{
    writeWhere(table,
               QStringLiteral("UPDATE %1 SET %2").arg(tables_.at(size_t(table)).table, assignments),
               condition, params, false);
}

// Locks a single row of the first table inside the caller's transaction; other rows and the child
// tables are not checked.
void RecordAsRead::lockRowAsRead(const QVariantList& key)
{
    const Table& t = tables_.front();
    const auto found =
        std::find_if(t.rows.begin(), t.rows.end(), [&](const Row& r) { return r.key == key; });
    if (!read_ || found == t.rows.end())
        changed(t);
    lockRow(t, *found);
}

// Deletes one row of the first table, provided it is still as read. Child tables are neither
// locked nor counted here, and their rows in memory stay.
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
    // After the commit, so a failed delete keeps the row; the list has not changed since the
    // search, so the iterator still points at it.
    t.rows.erase(found);
}

} // namespace fire
