/*
 * Records what a clean-up statement is about to change. capture() parses the statement, reads the
 * rows matching its condition and pairs each old value with the assigned one, then deletes the
 * INCIDENTVERIFIED entries of the incidents concerned. It has to run before the statement and in
 * the same transaction: afterwards the old values are gone and the condition may no longer match.
 * The key and incident columns come from the system tables and are remembered per table.
 */
#include "tools/schemawright/CleanupCapture.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "tools/schemawright/CleanupStatement.h"
#include "tools/schemawright/StoredValueText.h"

namespace fire {

namespace {

const QString incidentTable = QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION");

} // namespace

// Gives the primary key columns in key order, or an empty list for a table without one. The empty
// answer is remembered too, so the query runs once per table.
QStringList CleanupCapture::primaryKey(fb::TransactionHandle& transaction, const QString& table)
{
    if (keys_.contains(table))
        return keys_.value(table);
    QStringList columns;
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                    "C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :T AND "
                                    "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY "
                                    "S.RDB$FIELD_POSITION"));
    st.setParam(QStringLiteral("T"), table);
    st.open(transaction);
    while (st.fetch())
        columns << st.value(0).toString();
    st.close();
    keys_.insert(table, columns);
    return columns;
}

// Follows single-column foreign keys upwards until the incident table is reached. A table whose
// only such key is INC_ID, referencing that table, gives INC_ID: the first round notes the column
// and the second sees the incident table. The incident table itself gives ID, and a table with no
// such chain gives an empty string.
QString CleanupCapture::incidentColumn(fb::TransactionHandle& transaction, const QString& table)
{
    if (incidentColumns_.contains(table))
        return incidentColumns_.value(table);
    // Each step: the single-column foreign key of the table, to the column it references.
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME), TRIM(P.RDB$RELATION_NAME), "
                                    "TRIM(PS.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                    "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                                    "C.RDB$CONSTRAINT_NAME "
                                    "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                                    "R.RDB$CONST_NAME_UQ "
                                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                    "C.RDB$INDEX_NAME "
                                    "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = "
                                    "P.RDB$INDEX_NAME "
                                    "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = "
                                    "'FOREIGN KEY' AND (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS "
                                    "X WHERE X.RDB$INDEX_NAME = C.RDB$INDEX_NAME) = 1"));
    QString found;
    QString current = table;
    QString column;   // the table's own column, followed up the chain
    QString followed; // the column of the current table on the chain
    // The bound ends the walk when foreign keys form a circle. The check comes at the start of a
    // round, so eight rounds allow for seven keys.
    for (int depth = 0; depth < 8 && found.isEmpty(); ++depth) {
        if (current == incidentTable) {
            found = column.isEmpty() ? QStringLiteral("ID") : column;
            break;
        }
        st.setParam(QStringLiteral("T"), current);
        st.open(transaction);
        QString next;
        QString nextColumn;
        while (st.fetch()) {
            const QString own = st.value(0).toString();
            // Above the first table only the key on the referenced column carries the same value
            // further; a key on another column would lead to an unrelated row.
            if (!followed.isEmpty() && own != followed)
                continue;
            next = st.value(1).toString();
            nextColumn = st.value(2).toString();
            if (column.isEmpty())
                column = own;
            if (next == incidentTable)
                break;
        }
        // The same statement is opened again with another table name in the next round, so its
        // cursor is closed first.
        st.close();
        if (next.isEmpty())
            break;
        current = next;
        followed = nextColumn;
    }
    incidentColumns_.insert(table, found);
    return found;
}

CleanupCapture::Captured CleanupCapture::capture(fb::TransactionHandle& transaction,
                                                 const QString& script, const QString& sql)
{
    const CleanupStatement cleanup = CleanupStatement::parse(sql);
    Captured captured;
    if (cleanup.kind == CleanupStatement::NotACleanup)
        return captured;
    // Set before anything can go wrong, so that each early return from here on reports the
    // clean-up as unlisted; it is cleared only once all rows have been read.
    captured.unlisted = true;
    if (cleanup.kind == CleanupStatement::Unreadable)
        return captured;
    const QStringList key = primaryKey(transaction, cleanup.table);
    // Without a primary key RDB$DB_KEY holds the leading place in the SELECT, but it is never
    // printed: the key text is built from key, which is then empty.
    QStringList columns = key.isEmpty() ? QStringList{QStringLiteral("RDB$DB_KEY")} : key;
    for (const CleanupStatement::Assignment& assignment : cleanup.assignments)
        columns << assignment.columnSql;
    // The script's own condition, so exactly the rows the statement changes; on a line of
    // its own, so that a comment closing it ends there.
    const QString condition = cleanup.condition + QLatin1Char('\n');
    try {
        // A read changes nothing: a condition the engine takes in an UPDATE but not in this
        // SELECT leaves the statement's transaction as it was, and the statement runs
        // unlisted.
        fb::Statement rows(
            db_.attachment(), transaction,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(columns.join(QStringLiteral(", ")), cleanup.tableSql, condition));
        rows.open(transaction);
        const QList<fb::Column>& read = rows.columns();
        // The assigned columns are the last ones selected. Two key columns and two assignments
        // make four columns, so the old values start at index 2; with no key and one assignment
        // they start at index 1.
        const qsizetype first = columns.size() - cleanup.assignments.size();
        while (rows.fetch()) {
            const QVariantList row = rows.row();
            QStringList keyText;
            for (int i = 0; i < key.size(); ++i)
                keyText << key[i] + QLatin1Char('=') + StoredValueText::of(row.value(i), read[i]);
            // Each row adds one entry per assignment, so three rows and two assignments give six.
            // The new value is the one parsed from the script, not one read back.
            for (qsizetype i = 0; i < cleanup.assignments.size(); ++i)
                captured.values.append({script, cleanup.table, keyText.join(QStringLiteral(", ")),
                                        cleanup.assignments[i].column,
                                        StoredValueText::of(row.value(first + i), read[first + i]),
                                        cleanup.assignments[i].value});
        }
        rows.close();
    } catch (const DatabaseError&) {
        // Rows read before the error are dropped, so a partial list is never passed off as the
        // whole.
        captured.values.clear();
        return captured;
    }
    captured.unlisted = false;
    // No matching row means nothing to list and no verification to withdraw; the clean-up still
    // counts as listed.
    if (captured.values.isEmpty())
        return captured;

    const QString incident = incidentColumn(transaction, cleanup.table);
    // The condition sits inside parentheses here, so its closing line break matters: without it a
    // trailing "--" comment would swallow the bracket. Errors from this statement are not caught
    // and reach the caller.
    if (!incident.isEmpty())
        db_.attachment().execute(
            transaction,
            QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID IN (SELECT %1 FROM %2 WHERE %3)")
                .arg(incident, cleanup.tableSql, condition));
    return captured;
}

} // namespace fire
