/*
 * Collects the ranges that CHECK constraints declare, keyed by relation and column, and extends
 * them to the views showing those columns. read fills the map from the constraints first, because
 * the second pass looks up in it the table column behind each view column. Lookups through of are
 * then answered from memory, so a constraint added later is unknown until read runs again.
 */
#include "platform/data/ColumnRanges.h"

#include "platform/data/Database.h"
#include "platform/data/firebird/Firebird.h"

namespace fire {

namespace {

// Storing and looking up both pass through here, so case and outer blanks do not matter: "staff "
// and "Age" give STAFF.AGE.
QString key(const QString& relation, const QString& column)
{
    return relation.trimmed().toUpper() + QLatin1Char('.') + column.trimmed().toUpper();
}

// Every row of a system table read, as texts.
QList<QStringList> rowsOf(Database& db, const QString& sql)
{
    QList<QStringList> rows;
    db.read([&](fb::TransactionHandle& t) {
        auto statement = db.prepare(sql);
        statement->open(t);
        while (statement->fetch()) {
            QStringList row;
            // System tables may pad names with blanks, and a null becomes an empty text, so each
            // row keeps its column positions.
            for (const QVariant& value : statement->row())
                row << value.toString().trimmed();
            rows << row;
        }
        statement->close();
    });
    return rows;
}

} // namespace

ColumnRanges ColumnRanges::read(Database& db)
{
    ColumnRanges ranges;
    // A check constraint is kept as two triggers, before insert (type 1) and before update.
    const QList<QStringList> checks = rowsOf(
        db, QStringLiteral("SELECT RC.RDB$RELATION_NAME, T.RDB$TRIGGER_SOURCE "
                           "FROM RDB$RELATION_CONSTRAINTS RC "
                           "JOIN RDB$CHECK_CONSTRAINTS CC "
                           "ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                           "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
                           "WHERE RC.RDB$CONSTRAINT_TYPE = 'CHECK' AND T.RDB$TRIGGER_TYPE = 1"));
    for (const QStringList& check : checks) {
        QString column;
        // A constraint that parse does not recognise gives no range and is passed over.
        if (const std::optional<ColumnRange> range = ColumnRange::parse(check.value(1), &column))
            ranges.ranges_.insert(key(check.value(0), column), *range);
    }
    // Without a table range no view can take one over, so the second query is spared.
    if (ranges.ranges_.isEmpty())
        return ranges;
    // A view's column takes the range of the table column it shows.
    const QList<QStringList> viewColumns = rowsOf(
        db, QStringLiteral("SELECT F.RDB$RELATION_NAME, F.RDB$FIELD_NAME, V.RDB$RELATION_NAME, "
                           "F.RDB$BASE_FIELD FROM RDB$RELATION_FIELDS F "
                           "JOIN RDB$VIEW_RELATIONS V ON V.RDB$VIEW_NAME = F.RDB$RELATION_NAME "
                           "AND V.RDB$VIEW_CONTEXT = F.RDB$VIEW_CONTEXT "
                           "WHERE F.RDB$BASE_FIELD IS NOT NULL"));
    for (const QStringList& shown : viewColumns) {
        // Values 2 and 3 name the table and its column, 0 and 1 the view and its own. If STAFF.AGE
        // ranges from 0 to 120 and STAFFVIEW shows it as YEARS, then STAFFVIEW.YEARS gets 0 to 120
        // as well.
        const auto base = ranges.ranges_.constFind(key(shown.value(2), shown.value(3)));
        if (base == ranges.ranges_.constEnd())
            continue;
        // A copy: inserting may move the hash's storage, and with it what base points at.
        const ColumnRange range = *base;
        ranges.ranges_.insert(key(shown.value(0), shown.value(1)), range);
    }
    return ranges;
}

const ColumnRange* ColumnRanges::of(const QString& relation, const QString& column) const
{
    // A field that names no relation or column has no declared range.
    if (relation.isEmpty() || column.isEmpty())
        return nullptr;
    const auto it = ranges_.constFind(key(relation, column));
    // The pointer leads into ranges_, so it must not outlive this object.
    return it == ranges_.constEnd() ? nullptr : &*it;
}

} // namespace fire
