/*
 * Reads the columns, index segments and foreign keys from the system tables, then goes round the
 * empty tables until a round fills none. A table whose required parent is still empty is put off,
 * so parents come before children without any sorting by dependency. What remains, such as tables
 * whose NOT NULL keys refer to each other or whose rules refuse the sample values, is returned
 * with the reason met last.
 */
#include "tests/tools/schemawright/EmptyTableFiller.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "tests/tools/schemawright/SchemaSnapshot.h"

#include <functional>
#include <QDateTime>
#include <QSet>

namespace fire::test {

namespace {

// A column as the filler needs it; type and subType hold the raw codes of RDB$FIELDS.
struct Column {
    QString name;
    int type = 0;
    int subType = 0;
    bool notNull = false;
    bool written = true; // computed and identity columns are the engine's
};

// The two lists are paired by position: columns[i] takes the value of targetColumns[i]. Both come
// from index segments read in their order.
struct ForeignKey {
    QStringList columns;
    QString target;
    QStringList targetColumns;
};

// Names come from the system tables in their stored case; the quotes make them match exactly,
// reserved words included.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A value every column of the type takes.
QVariant sample(const Column& column)
{
    // The cases are RDB$FIELD_TYPE codes, the same that typeText() in SchemaSnapshot.cpp turns
    // into words.
    switch (column.type) {
    case 7:
    case 8:
    case 16:
        return 1;
    case 10:
    case 27:
        return 1.0;
    case 12:
        return QDate(2020, 1, 1);
    case 13:
        return QTime(12, 0);
    case 35:
        return QDateTime(QDate(2020, 1, 1), QTime(12, 0));
    case 23:
        return true;
    case 261:
        // Sub type 1 is a text blob; the others are given bytes.
        return column.subType == 1 ? QVariant(QStringLiteral("A")) : QVariant(QByteArray("A"));
    default:
        return QStringLiteral("A");
    }
}

} // namespace

QMap<QString, QString> EmptyTableFiller::fill(Database& db)
{
    QMap<QString, QList<Column>> columns;
    forEachRow(
        db,
        QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                       "F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                       "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                       "IIF(F.RDB$COMPUTED_BLR IS NULL AND RF.RDB$IDENTITY_TYPE IS NULL, 1, 0) "
                       "FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$RELATION_TYPE = 0 "
                       "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"),
        [&](const QVariantList& r) {
            // The braces follow the order of Column's members, so a member moved there has to be
            // moved here too.
            columns[r[0].toString()].append({r[1].toString(), r[2].toInt(), r[3].toInt(),
                                             r[4].toInt() != 0, r[5].toInt() != 0});
        });
    QMap<QString, QStringList> segments;
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$FIELD_NAME) FROM "
                              "RDB$INDEX_SEGMENTS ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"),
               [&](const QVariantList& r) { segments[r[0].toString()] << r[1].toString(); });
    QMap<QString, QList<ForeignKey>> foreignKeys;
    forEachRow(db,
               QStringLiteral("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$INDEX_NAME), "
                              "TRIM(K.RDB$RELATION_NAME), TRIM(K.RDB$INDEX_NAME) "
                              "FROM RDB$RELATION_CONSTRAINTS C "
                              "JOIN RDB$REF_CONSTRAINTS RC ON RC.RDB$CONSTRAINT_NAME = "
                              "C.RDB$CONSTRAINT_NAME "
                              "JOIN RDB$RELATION_CONSTRAINTS K ON K.RDB$CONSTRAINT_NAME = "
                              "RC.RDB$CONST_NAME_UQ "
                              "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"),
               [&](const QVariantList& r) {
                   // Needs the segments read above: the constraint and the key it refers to are
                   // known here only by their indexes, and the segments turn these into columns.
                   foreignKeys[r[0].toString()].append({segments.value(r[1].toString()),
                                                        r[2].toString(),
                                                        segments.value(r[3].toString())});
               });

    const QMap<QString, qint64> counts = tableRowCounts(db);
    QSet<QString> empty;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() == 0)
            empty.insert(it.key());
    QMap<QString, QString> reasons;
    // A child sorted before its parent is put off in the first round, the parent is filled later
    // in that round, and the second round fills the child. The loop ends because each further
    // round needs at least one table filled.
    for (bool progress = true; progress && !empty.isEmpty();) {
        progress = false;
        QStringList tables = empty.values();
        // The order of a QSet can change from run to run; sorting keeps the rows and the reasons
        // the same.
        tables.sort();
        for (const QString& table : tables) {
            // A row written before may have written into this table too (a search row).
            bool filledMeanwhile = false;
            forEachRow(db, QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(quoted(table)),
                       [&](const QVariantList&) { filledMeanwhile = true; });
            if (filledMeanwhile) {
                empty.remove(table);
                reasons.remove(table);
                continue;
            }
            QVariantMap values;
            QSet<QString> leftNull;
            QString waiting;
            for (const ForeignKey& key : foreignKeys.value(table)) {
                // A parent filled earlier in this round is no longer in the set, so its row can be
                // used at once. A table that refers to itself counts as an empty parent: its key
                // is left NULL, or, when NOT NULL, the table waits for itself.
                if (!empty.contains(key.target)) {
                    QStringList selected;
                    for (const QString& c : key.targetColumns)
                        selected << quoted(c);
                    forEachRow(db,
                               QStringLiteral("SELECT FIRST 1 %1 FROM %2")
                                   .arg(selected.join(QLatin1Char(',')), quoted(key.target)),
                               [&](const QVariantList& r) {
                                   for (int i = 0; i < key.columns.size() && i < r.size(); ++i)
                                       values.insert(key.columns[i], r[i]);
                               });
                    continue;
                }
                // One NOT NULL column is enough to make the whole key required.
                bool nullable = true;
                for (const Column& c : columns.value(table))
                    if (key.columns.contains(c.name) && c.notNull)
                        nullable = false;
                if (!nullable)
                    waiting = key.target;
                for (const QString& c : key.columns)
                    leftNull.insert(c);
            }
            if (!waiting.isEmpty()) {
                reasons[table] = QStringLiteral("waits for a row of ") + waiting;
                continue;
            }
            QStringList names;
            QStringList params;
            QVariantList written;
            for (const Column& c : columns.value(table)) {
                // The engine refuses values for computed columns and fills identity columns by
                // itself.
                if (!c.written)
                    continue;
                // NULL written, so that no default names a row that is not there.
                const bool null = leftNull.contains(c.name) && !values.contains(c.name);
                names << quoted(c.name);
                // Numbered by the size before the append, so the names run P0, P1, P2 and match
                // the positions in written used below.
                params << QStringLiteral(":P%1").arg(params.size());
                written << (null ? QVariant() : values.value(c.name, sample(c)));
            }
            try {
                db.run([&](fb::TransactionHandle& t) {
                    fb::Statement st(db.attachment(), t,
                                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(quoted(table), names.join(QLatin1Char(',')),
                                              params.join(QLatin1Char(','))));
                    for (int i = 0; i < written.size(); ++i)
                        st.setParam(QStringLiteral("P%1").arg(i), written[i]);
                    st.execute(t);
                });
                // Taken out at once, so that tables later in this round can already refer to the
                // new row.
                empty.remove(table);
                reasons.remove(table);
                progress = true;
            } catch (const DatabaseError& e) {
                // Overwritten in each round, so what remains is the refusal of the last one, not
                // of a round when a parent was still missing.
                reasons[table] = e.message();
            }
        }
    }
    QMap<QString, QString> left;
    for (const QString& table : empty)
        left.insert(table, reasons.value(table));
    return left;
}

} // namespace fire::test
