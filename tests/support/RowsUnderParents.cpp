/*
 * Reads keys, columns and unique indexes from Firebird's system tables and composes INSERT ...
 * SELECT statements that give parent rows a child row. referencesOf supplies the foreign keys,
 * writtenUnder turns one of them into SQL and insertUnder keeps that SQL for later calls. write
 * runs a single statement, while fillReached and fillEveryParent run many, ordered by parentsFirst
 * so that rows just written can serve as parents of the next. The statements and the full list of
 * references are held in static variables, shared by all databases of the process.
 */
#include "tests/support/RowsUnderParents.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/RecordAsRead.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <QHash>
#include <QMap>
#include <utility>
#include <vector>

namespace fire::test {

namespace {

// One column of a table as the database declares it.
struct Column {
    QString name;
    int type = 0;
    // In characters; 0 where the database gives no character length.
    int length = 0;
    bool required = false; // NOT NULL and without a default
};

// Lists the columns in table order, without computed ones, which can't be written. A column is
// required when it or its domain is NOT NULL and neither has a default. The table name is put in
// upper case because that is how the system tables keep unquoted names.
QList<Column> columnsOf(Database& db, const QString& table)
{
    QList<Column> columns;
    for (const QString& row : rowsAsText(
             db,
             QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                            "COALESCE(F.RDB$CHARACTER_LENGTH, 0), IIF(COALESCE(RF.RDB$NULL_FLAG, "
                            "F.RDB$NULL_FLAG, 0) = 1 AND RF.RDB$DEFAULT_SOURCE IS NULL AND "
                            "F.RDB$DEFAULT_SOURCE IS NULL, 1, 0) FROM RDB$RELATION_FIELDS RF JOIN "
                            "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                            "RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL ORDER BY "
                            "RF.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), table.toUpper()}})) {
        const QStringList cells = row.split(QLatin1Char('|'));
        columns.push_back({cells.at(0), cells.at(1).toInt(), cells.at(2).toInt(),
                           cells.at(3) == QLatin1String("1")});
    }
    return columns;
}

bool isInteger(int type)
{
    // The scale is not looked at, so a NUMERIC column stored as one of these types counts as an
    // integer too.
    return type == 7 || type == 8 || type == 16;
}

// A value of the column's type for a row that only has to be there.
QString filler(const Column& column)
{
    // Dates, times and booleans need a literal of their own kind. The quoted '0' is one character
    // long, so it fits even the shortest text column.
    switch (column.type) {
    case 12:
        return QStringLiteral("CURRENT_DATE");
    case 13:
        return QStringLiteral("CURRENT_TIME");
    case 35:
        return QStringLiteral("CURRENT_TIMESTAMP");
    case 23:
        return QStringLiteral("FALSE");
    case 14:
    case 37:
    case 261:
        return QStringLiteral("'0'");
    default:
        return QStringLiteral("0");
    }
}

// The column sets each unique index of the table (its primary key too) holds.
QList<QStringList> uniqueSetsOf(Database& db, const QString& table)
{
    // The query gives one row for each index column, gathered here by index name: a unique index
    // on ID and SEQ comes as two rows and ends as the one set ID, SEQ.
    QMap<QString, QStringList> sets;
    for (const QString& segment :
         rowsAsText(db,
                    QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) FROM "
                                   "RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                   "I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :T AND "
                                   "I.RDB$UNIQUE_FLAG = 1"),
                    {{QStringLiteral("T"), table.toUpper()}}))
        sets[segment.section(QLatin1Char('|'), 0, 0)] << segment.section(QLatin1Char('|'), 1, 1);
    return sets.values();
}

bool within(const QStringList& set, const QStringList& columns)
{
    return std::all_of(set.begin(), set.end(),
                       [&](const QString& column) { return columns.contains(column); });
}

// The statement writing the child's rows under the parent's; empty when none more can be.
QString writtenUnder(Database& db, const RowsUnderParents::Reference& under,
                     RowsUnderParents::Rows rows)
{
    const bool oneMore = rows == RowsUnderParents::Rows::OneMoreUnderEach;
    const QList<QStringList> uniqueSets = uniqueSetsOf(db, under.child);
    // A second row under the same parent repeats the linked columns. If these already cover a
    // unique set, that row would break the index: with ID unique no second row fits, with ID and
    // SEQ unique it does.
    if (oneMore && std::any_of(uniqueSets.begin(), uniqueSets.end(),
                               [&](const QStringList& set) { return within(set, under.columns); }))
        return {};
    // The child's other parents, whose first row a column of theirs that needs a value names.
    QMap<QString, QString> otherParents;
    // Maps a foreign key column to a subquery for the lowest value in its parent. References over
    // the same columns as the current link are passed over, since those columns take their values
    // from P.
    for (const RowsUnderParents::Reference& other : RowsUnderParents::referencesOf(db, under.child))
        if (other.columns != under.columns)
            for (qsizetype c = 0; c < other.columns.size(); ++c)
                otherParents.insert(other.columns.at(c),
                                    QStringLiteral("(SELECT FIRST 1 R.%1 FROM %2 R ORDER BY 1)")
                                        .arg(other.parentColumns.at(c), other.parent));
    QStringList names;
    QStringList values;
    QStringList linked;
    QStringList present;
    for (const Column& column : columnsOf(db, under.child)) {
        const qsizetype by = under.columns.indexOf(column.name);
        QList<QStringList> sets;
        for (const QStringList& set : uniqueSets)
            if (set.contains(column.name))
                sets << set;
        QString value;
        // The order of the cases matters. A linked column must carry the parent's value whatever
        // else applies, and a column of another parent must name an existing row before it may
        // count as a free key. A column that gets no value is left out of the statement and falls
        // to its default or null.
        if (by >= 0) {
            value = QStringLiteral("P.") + under.parentColumns.at(by);
            // A parent with a null in its key can't be linked to and gets no row.
            present << QStringLiteral("P.%1 IS NOT NULL").arg(under.parentColumns.at(by));
            linked << QStringLiteral("C.%1 = P.%2").arg(column.name, under.parentColumns.at(by));
        } else if (otherParents.contains(column.name) && (column.required || !sets.isEmpty())) {
            value = otherParents.value(column.name);
        } else if (!sets.isEmpty()) {
            // Unique (a key of its own): with the parent's values in each unique set, one
            // row a parent needs no more; else past the table's highest, one a row.
            const bool underParent =
                !oneMore && std::all_of(sets.begin(), sets.end(), [&](const QStringList& set) {
                    return within(under.columns, set);
                });
            // A highest key of 12 gives 100000013, 100000014 and so on. Type 7 is SMALLINT, which
            // ends at 32767 and has no room for the offset, so there the numbers go on with 13,
            // 14.
            if (isInteger(column.type))
                value = underParent ? QStringLiteral("1")
                                    : QStringLiteral("(SELECT COALESCE(MAX(%1), 0) FROM %2) "
                                                     "+ %3 + ROW_NUMBER() OVER ()")
                                          .arg(column.name, under.child,
                                               // past the keys the families write later
                                               column.type == 7 ? QStringLiteral("0")
                                                                : QStringLiteral("100000000"));
            else
                value = underParent
                            ? QStringLiteral("'1'")
                            : QStringLiteral("CAST((SELECT COALESCE(MAX(CAST(%1 AS BIGINT)), 0) "
                                             "FROM %2 WHERE %1 SIMILAR TO '[0-9]{1,15}') + "
                                             "ROW_NUMBER() OVER () AS VARCHAR(%3))")
                                  .arg(column.name, under.child)
                                  .arg(column.length);
        } else if (column.required) {
            value = filler(column);
        }
        if (!value.isEmpty()) {
            names << column.name;
            values << value;
        }
    }
    // For a child keyed by ID and SEQ this reads INSERT INTO child (ID, SEQ) SELECT P.ID, 1 FROM
    // parent P WHERE P.ID IS NOT NULL, followed by NOT EXISTS over the link. That last test limits
    // the insert to parents without a child; for one more row under each it is left off.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 P WHERE %5%6")
        .arg(under.child, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             under.parent, present.join(QStringLiteral(" AND ")),
             oneMore ? QString()
                     : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 C WHERE %2)")
                           .arg(under.child, linked.join(QStringLiteral(" AND "))));
}

// The same, made once a process: every test database is a copy of one schema.
QString insertUnder(Database& db, const RowsUnderParents::Reference& under,
                    RowsUnderParents::Rows rows)
{
    static QHash<QString, QString> made;
    // The mode is part of the key because the two modes give different SQL for the same link. An
    // empty statement is kept as well, so a link that allows no further row is worked out once.
    const QString key = QStringLiteral("%1(%2)>%3(%4)#%5")
                            .arg(under.child, under.columns.join(QLatin1Char(',')), under.parent,
                                 under.parentColumns.join(QLatin1Char(',')))
                            .arg(int(rows));
    if (const auto found = made.constFind(key); found != made.constEnd())
        return found.value();
    return made.insert(key, writtenUnder(db, under, rows)).value();
}

// Each pending item after those whose table is its parent.
template <typename T, typename Child, typename Parent>
std::vector<T> parentsFirst(std::vector<T> pending, Child child, Parent parent)
{
    std::vector<T> ordered;
    while (!pending.empty()) {
        // Takes the first item whose parent table is not still to be written as a child. With C
        // under B listed before B under A, C waits until B is out. Items of the same child table
        // don't hold each other back, so a table that refers to itself can't block itself.
        auto next = std::find_if(pending.begin(), pending.end(), [&](const T& one) {
            return std::none_of(pending.begin(), pending.end(), [&](const T& other) {
                return &other != &one &&
                       child(other).compare(parent(one), Qt::CaseInsensitive) == 0 &&
                       child(other).compare(child(one), Qt::CaseInsensitive) != 0;
            });
        });
        // Tables that refer to each other in a ring leave no free item; taking the first one keeps
        // the loop moving to its end.
        if (next == pending.end())
            next = pending.begin();
        // Copied before the erase, which makes the iterator invalid.
        ordered.push_back(*next);
        pending.erase(next);
    }
    return ordered;
}

} // namespace

QList<RowsUnderParents::Reference>
RowsUnderParents::referencesOf(Database& db, const QString& child, const QStringList& parents)
{
    // A key of several columns comes as one row for each, joined to the parent's index by position
    // and gathered under the constraint's name. This keeps columns and parentColumns in step:
    // entry n of one refers to entry n of the other.
    QMap<QString, Reference> references;
    for (const QString& row : rowsAsText(
             db,
             QStringLiteral(
                 "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(P.RDB$RELATION_NAME), "
                 "TRIM(CS.RDB$FIELD_NAME), TRIM(PS.RDB$FIELD_NAME), TRIM(R.RDB$DELETE_RULE) FROM "
                 "RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = "
                 "R.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME "
                 "= R.RDB$CONST_NAME_UQ JOIN RDB$INDEX_SEGMENTS CS ON CS.RDB$INDEX_NAME = "
                 "C.RDB$INDEX_NAME JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = "
                 "P.RDB$INDEX_NAME AND PS.RDB$FIELD_POSITION = CS.RDB$FIELD_POSITION WHERE "
                 "C.RDB$RELATION_NAME = :T ORDER BY 1, CS.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), child.toUpper()}})) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // An empty parents list lets every reference through.
        if (!parents.isEmpty() && !parents.contains(cells.at(1), Qt::CaseInsensitive))
            continue;
        Reference& reference = references[cells.at(0)];
        reference.child = child.toUpper();
        reference.parent = cells.at(1);
        reference.columns << cells.at(2);
        reference.parentColumns << cells.at(3);
        reference.cascades = cells.at(4) == QLatin1String("CASCADE");
    }
    return references.values();
}

QList<RowsUnderParents::Reference> RowsUnderParents::everyReference(Database& db)
{
    // Read once a process: every test database is a copy of one schema.
    static QList<Reference> ordered;
    if (!ordered.isEmpty())
        return ordered;
    // Children are read in name order, and parentsFirst moves an item only where a parent has to
    // come earlier, so the result is the same on each run.
    std::vector<Reference> all;
    for (const QString& child :
         rowsAsText(db, QStringLiteral(
                            "SELECT DISTINCT TRIM(RDB$RELATION_NAME) FROM "
                            "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
                            "ORDER BY 1")))
        for (const Reference& reference : referencesOf(db, child))
            all.push_back(reference);
    for (const Reference& reference : parentsFirst(
             all, [](const Reference& r) { return r.child; },
             [](const Reference& r) { return r.parent; }))
        ordered << reference;
    return ordered;
}

bool RowsUnderParents::write(Database& db, const Reference& under, Rows rows)
{
    // An empty statement means the unique indexes allow no further row, which is answered with
    // false. True says that the statement ran, not that it wrote a row: every parent may have had
    // one already.
    const QString sql = insertUnder(db, under, rows);
    if (sql.isEmpty())
        return false;
    try {
        execOn(db, sql);
    } catch (const DatabaseError& e) {
        // The engine's message is passed on with both table names and the SQL, since the statement
        // is generated and stands nowhere in the tests.
        throw DatabaseError(QStringLiteral("%1 could not be written under %2: %3\n%4")
                                .arg(under.child, under.parent, e.message(), sql));
    }
    return true;
}

void RowsUnderParents::deleteOneUnderEach(Database& db, const Reference& under)
{
    QStringList linked;
    for (qsizetype c = 0; c < under.columns.size(); ++c)
        linked << QStringLiteral("X.%1 = P.%2").arg(under.columns.at(c), under.parentColumns.at(c));
    // RDB$DB_KEY identifies a row without knowing the child's primary key. For each parent the
    // inner query picks one matching child, so three children become two; a parent without
    // children gives null, which matches no row.
    execOn(db, QStringLiteral("DELETE FROM %1 C WHERE C.RDB$DB_KEY IN (SELECT (SELECT FIRST 1 "
                              "X.RDB$DB_KEY FROM %1 X WHERE %3) FROM %2 P)")
                   .arg(under.child, under.parent, linked.join(QStringLiteral(" AND "))));
}

void RowsUnderParents::fillReached(Database& db, const RecordAsRead& described)
{
    QStringList tables;
    for (int t = 0; t < described.tableCount(); ++t)
        tables << described.shape(t).table;
    // Each child with the parent it is written under: a row under two parents of the record
    // (a person's phone, under the person and the investigation) goes under the one its
    // widest key names.
    std::vector<Reference> pending;
    for (int t = 0; t < described.tableCount(); ++t) {
        const RecordAsRead::Shape child = described.shape(t);
        // A negative parent marks a table at the top of the record, which has nothing to be
        // written under.
        if (child.parent < 0)
            continue;
        Reference under{child.table, described.shape(child.parent).table, child.columns,
                        child.parentColumns};
        // The link in the record's description is the starting point and only a foreign key with
        // more columns replaces it: a link by one column gives way to a key of two, while a key of
        // equal width changes nothing.
        for (const Reference& reference : referencesOf(db, child.table, tables))
            if (reference.columns.size() > under.columns.size())
                under = reference;
        pending.push_back(under);
    }
    // Each insert selects from its parent's table, so rows for a grandchild appear only once the
    // child's rows are there.
    for (const Reference& under : parentsFirst(
             pending, [](const Reference& r) { return r.child; },
             [](const Reference& r) { return r.parent; }))
        write(db, under, Rows::UnderEachWithout);
}

void RowsUnderParents::fillEveryParent(Database& db)
{
    // A few dozen statements a block, each undone alone when the engine refuses its rows: over
    // a server each statement is a round trip.
    QStringList statements;
    // The mode used here always yields a statement, as insertUnder returns an empty one only for
    // one more row under each. The order of everyReference has to be kept, since later inserts
    // build on rows of earlier ones.
    for (const Reference& under : everyReference(db))
        statements << QStringLiteral("BEGIN %1; WHEN ANY DO BEGIN END END")
                          .arg(insertUnder(db, under, Rows::UnderEachWithout));
    // 95 statements run as blocks of 40, 40 and 15, as mid stops at the end of the list.
    for (qsizetype first = 0; first < statements.size(); first += 40)
        execOn(db, QStringLiteral("EXECUTE BLOCK AS BEGIN %1 END")
                       .arg(statements.mid(first, 40).join(QLatin1Char(' '))));
}

} // namespace fire::test
