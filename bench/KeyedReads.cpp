#include "bench/KeyedReads.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire::bench {

namespace {

// A chain of keys that comes round again (a table keyed by itself) stops here.
constexpr int deepest = 5;

QString literalOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

KeyedReads::KeyedReads(Database& db, Follow follow)
{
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
        if (fks.field(2).asString() != constraint) {
            keep();
            constraint = fks.field(2).asString();
            parent = fks.field(0).asString();
            link = {fks.field(1).asString(), {}, {}};
        }
        link.childColumns << fks.field(3).asString();
        link.parentColumns << fks.field(4).asString();
    }
    keep();
}

QStringList KeyedReads::statements(const QString& table,
                                   const QList<QPair<QString, QVariant>>& key) const
{
    QStringList where;
    for (const auto& [column, value] : key)
        where << QStringLiteral("T0.%1 = %2").arg(column, literalOf(value));
    QStringList out;
    add(out, table, QStringLiteral("%1 T0").arg(table), where.join(QStringLiteral(" AND ")), 0);
    return out;
}

QStringList KeyedReads::batched(const QString& table,
                                const QList<QPair<QString, QVariant>>& key) const
{
    // The engine takes at most 255 tables in one statement; each read names depth + 1.
    constexpr int tablesPerStatement = 200;
    QStringList joined;
    QStringList counts;
    int tables = 0;
    for (const QString& read : statements(table, key)) {
        const int named = int(read.count(QStringLiteral(" T")));
        if (!counts.isEmpty() && tables + named > tablesPerStatement) {
            joined << counts.join(QStringLiteral(" UNION ALL "));
            counts.clear();
            tables = 0;
        }
        counts << QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(read);
        tables += named;
    }
    if (!counts.isEmpty())
        joined << counts.join(QStringLiteral(" UNION ALL "));
    return joined;
}

void KeyedReads::add(QStringList& out, const QString& table, const QString& from,
                     const QString& where, int depth) const
{
    out << QStringLiteral("SELECT T%1.* FROM %2 WHERE %3").arg(depth).arg(from, where);
    if (depth >= deepest)
        return;
    const QList<Link> children = links_.values(table);
    for (const Link& link : children) {
        QStringList on;
        for (qsizetype i = 0; i < link.childColumns.size(); ++i)
            on << QStringLiteral("T%1.%2 = T%3.%4")
                      .arg(depth + 1)
                      .arg(link.childColumns.at(i))
                      .arg(depth)
                      .arg(link.parentColumns.at(i));
        add(out, link.child,
            QStringLiteral("%1 JOIN %2 T%3 ON %4")
                .arg(from, link.child)
                .arg(depth + 1)
                .arg(on.join(QStringLiteral(" AND "))),
            where, depth + 1);
    }
}

} // namespace fire::bench
