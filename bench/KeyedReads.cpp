/*
 * Turns the key of one row into the SELECT texts that read it and the rows below it. The
 * constructor loads the foreign keys from the system tables into links_, filed under the parent
 * table. From there statements starts the walk and add goes down through links_, querying the
 * database on the way for the values each child's condition needs. The batched form runs the same
 * walk and wraps its reads in counts.
 */
#include "bench/KeyedReads.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire::bench {

namespace {

// A chain of keys that comes round again (a table keyed by itself) stops here.
constexpr int deepest = 5;

QString literalOf(const QVariant& value)
{
    // A comparison with NULL is never true, so a condition holding one matches no row, just as a
    // foreign key with a null column refers to none.
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    if (value.typeId() == QMetaType::QDateTime)
        return QLatin1Char('\'') +
               value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
               QLatin1Char('\'');
    if (value.typeId() == QMetaType::QDate)
        return QLatin1Char('\'') + value.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    // Any other type goes out as quoted text with its quotes doubled: O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

KeyedReads::KeyedReads(Database& db, Follow follow) : db_(db)
{
    // Gives one row per column of a foreign key, child and parent columns paired by their position
    // in the two indexes. The order keeps the rows of one constraint together, which the loop
    // below relies on.
    Query fks(db.name(),
              QStringLiteral("SELECT TRIM(P.RDB$RELATION_NAME), TRIM(C.RDB$RELATION_NAME), "
                             "TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(CS.RDB$FIELD_NAME), "
                             "TRIM(PS.RDB$FIELD_NAME) FROM RDB$REF_CONSTRAINTS RC "
                             "JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = "
                             "RC.RDB$CONSTRAINT_NAME "
                             "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                             "RC.RDB$CONST_NAME_UQ "
                             "JOIN RDB$INDEX_SEGMENTS CS ON CS.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                             "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = P.RDB$INDEX_NAME "
                             "AND PS.RDB$FIELD_POSITION = CS.RDB$FIELD_POSITION "
                             "WHERE RC.RDB$DELETE_RULE = 'CASCADE' OR :EVERY = 1 "
                             "ORDER BY 1, 2, 3, CS.RDB$FIELD_POSITION"));
    fks.paramByName(QStringLiteral("EVERY")).setValue(follow == Follow::Every ? 1 : 0);
    fks.open();
    QString constraint;
    Link link;
    QString parent;
    const auto keep = [&] {
        if (!constraint.isEmpty())
            links_.insert(parent, link);
    };
    for (; !fks.eof(); fks.next()) {
        // A new constraint name closes the link before it: a key of three columns comes as three
        // rows and ends as one Link with three column pairs.
        if (fks.field(2).asString() != constraint) {
            keep();
            constraint = fks.field(2).asString();
            parent = fks.field(0).asString();
            link = {fks.field(1).asString(), {}, {}};
        }
        link.childColumns << fks.field(3).asString();
        link.parentColumns << fks.field(4).asString();
    }
    // No further row follows the last constraint to close it, so it is stored here.
    keep();
}

QStringList KeyedReads::statements(const QString& table,
                                   const QList<QPair<QString, QVariant>>& key) const
{
    QStringList where;
    for (const auto& [column, value] : key)
        where << QStringLiteral("%1 = %2").arg(column, literalOf(value));
    QStringList out;
    add(out, table, where.join(QStringLiteral(" AND ")), 0);
    return out;
}

QStringList KeyedReads::batched(const QString& table,
                                const QList<QPair<QString, QVariant>>& key) const
{
    // The engine takes at most 255 tables in one statement; each read names one.
    constexpr int readsPerStatement = 200;
    QStringList joined;
    QStringList counts;
    for (const QString& read : statements(table, key)) {
        // Tested before the append, so 450 reads become statements of 200, 200 and 50.
        if (counts.size() == readsPerStatement) {
            joined << counts.join(QStringLiteral(" UNION ALL "));
            counts.clear();
        }
        counts << QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(read);
    }
    if (!counts.isEmpty())
        joined << counts.join(QStringLiteral(" UNION ALL "));
    return joined;
}

void KeyedReads::add(QStringList& out, const QString& table, const QString& where, int depth) const
{
    out << QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where);
    // The read itself is already listed, so depths 0 to 5 give six levels at most.
    if (depth >= deepest)
        return;
    for (const Link& link : links_.values(table)) {
        // The parent rows' values of the columns the child refers to, as the child's condition.
        Query parents(db_.name(),
                      QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                          .arg(link.parentColumns.join(QStringLiteral(", ")), table, where));
        parents.open();
        QStringList rows;
        for (; !parents.eof(); parents.next()) {
            QStringList equal;
            for (qsizetype i = 0; i < link.childColumns.size(); ++i)
                equal << QStringLiteral("%1 = %2").arg(link.childColumns.at(i),
                                                       literalOf(parents.field(int(i)).value()));
            rows << QLatin1Char('(') + equal.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
        // Without parent rows there is no condition to write, so the child and all below it are
        // left out.
        if (!rows.isEmpty())
            add(out, link.child, rows.join(QStringLiteral(" OR ")), depth + 1);
    }
}

} // namespace fire::bench
