/*
 * Answers questions for an exposure's rows from slices read for many exposures at once, instead of
 * one statement per exposure. A question goes from rows or rowsWhere to cursor, which prepares a
 * table's statement once, and on to group, which calls read when the exposure lies past the slice
 * held. Each cursor must be asked for exposures in rising order, as group only moves forward. Null
 * means the caller has to read for itself, while an empty list is an answer: the exposure has no
 * such rows.
 */
#include "incidents/audit/AuditStream.h"

#include "incidents/audit/AuditKey.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/data/IdListParams.h"

#include <algorithm>

namespace fire {

AuditStream::AuditStream(AuditReader& reader, fb::TransactionHandle& transaction,
                         std::vector<qint64> ids, std::size_t idsPerStatement,
                         std::size_t idsPerRange)
    : reader_(reader), transaction_(transaction), ids_(std::move(ids))
{
    // placeOf, the slices and the forward walk in group all need the IDs sorted and without
    // duplicates.
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    if (ids_.empty())
        return;
    // A range read costs about a quarter of a read by the ID per exposure in it.
    dense_ = qint64(ids_.size()) * 4 >= ids_.back() - ids_.front() + 1;
    // IDs 10, 12 and 17 are dense, 3 * 4 = 12 against a span of 8; 10 and 50 are not, 8 against
    // 41. At least one ID to a slice keeps read moving.
    idsPerSlice_ = dense_ ? std::max<std::size_t>(idsPerRange, 1)
                          : std::clamp<std::size_t>(idsPerStatement, 1, maxIdsPerStatement);
    if (dense_) {
        inRun_.assign(std::size_t(ids_.back() - ids_.front() + 1), false);
        for (const qint64 id : ids_)
            inRun_[std::size_t(id - ids_.front())] = true;
    }
}

AuditStream::~AuditStream() = default;

std::size_t AuditStream::placeOf(qint64 exposure) const
{
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), exposure);
    return at != ids_.end() && *at == exposure ? std::size_t(at - ids_.begin()) : ids_.size();
}

const AuditRows* AuditStream::rows(qint64 exposure, const QString& table)
{
    Cursor* c = cursor(table, {}, {}, exposure);
    return c ? group(*c, exposure) : nullptr;
}

const AuditRows* AuditStream::rowsWhere(qint64 exposure, const QString& table,
                                        const QString& column, const QVariant& key)
{
    if (key.isNull() || !AuditKey::isInteger(key))
        return nullptr;
    const qint64 wanted = key.toLongLong();
    if (column == AuditKey::exposureColumn)
        return wanted == exposure ? rows(exposure, table) : nullptr;
    const Binding& bound = binding(table, column);
    if (bound.parent.isEmpty())
        return nullptr;
    // Only a key of the exposure's own parent rows: a key unique in the parent is then
    // held by no other exposure's rows.
    const AuditRows* parents = rows(exposure, bound.parent);
    if (!parents)
        return nullptr;
    bool held = false;
    for (const AuditRow& parent : *parents)
        if (AuditKey::of(parent.value(column)) == wanted) {
            held = true;
            break;
        }
    if (!held)
        return nullptr;
    // A child that has the exposure's ID shares the cursor that rows uses for it; another is
    // joined to its parent through the key column.
    Cursor* c = bound.childHasExposure ? cursor(table, {}, {}, exposure)
                                       : cursor(table, bound.parent, column, exposure);
    if (!c)
        return nullptr;
    const AuditRows* all = group(*c, exposure);
    if (!all)
        return nullptr;
    // Callers may still hold lists made earlier, so byKey is a deque: adding at its end moves none
    // of them. They last until group goes on to another exposure.
    for (const auto& [asked, rows] : c->byKey)
        if (asked.first == column && asked.second == wanted)
            return &rows;
    AuditRows matching;
    for (const AuditRow& row : *all)
        if (AuditKey::of(row.value(column)) == wanted)
            matching.push_back(row);
    return &c->byKey.emplace_back(std::make_pair(column, wanted), std::move(matching)).second;
}

AuditStream::Cursor* AuditStream::cursor(const QString& table, const QString& parent,
                                         const QString& column, qint64 exposure)
{
    // The rules name tables by the same texts: found by where the text lies first.
    for (const Known& known : known_)
        if (known.table.constData() == table.constData() && known.table.size() == table.size() &&
            known.parent == parent)
            return known.cursor->statement ? known.cursor : nullptr;
    // The same name may lie elsewhere in memory, so a miss by address is followed by a comparison
    // of the letters.
    for (const Known& known : known_)
        if (known.table == table && known.parent == parent)
            return known.cursor->statement ? known.cursor : nullptr;
    if (placeOf(exposure) >= ids_.size())
        return nullptr;
    cursors_.push_back(std::make_unique<Cursor>());
    Cursor& c = *cursors_.back();
    // Entered before preparing, so a table that fails stays known with a null statement and later
    // questions get null without another try.
    known_.push_back({table, parent, &c});
    try {
        AuditReader::Prepared& p = prepare(table, parent, column);
        const int described = int(p.statement->columns().size());
        // The join selects A.ID after all of B's columns, which makes it the last one described.
        const int exposureColumn =
            parent.isEmpty() ? p.table->indexOf(AuditKey::exposureColumn) : described - 1;
        if (exposureColumn < 0)
            return nullptr;
        c.exposureColumn = exposureColumn;
        c.presentColumn = parent.isEmpty() ? -1 : p.table->indexOf(column);
        c.slice = std::make_unique<AuditRowSet>(p.table);
        // One below the lowest ID, so the first exposure asked is taken neither for the group held
        // nor for one already passed.
        c.groupExposure = ids_.front() - 1;
        c.statement = p.statement.get();
    } catch (const DatabaseError&) {
        // A table the stream cannot read this way (no ID): each exposure reads it on its own.
        c.statement = nullptr;
        return nullptr;
    }
    return &c;
}

AuditReader::Prepared& AuditStream::prepare(const QString& table, const QString& parent,
                                            const QString& column)
{
    const QString& checkedTable = AuditReader::checkedName(table);
    // Rows without an ID of their own are found through their parent's.
    const QString from = parent.isEmpty()
                             ? QStringLiteral("SELECT R.* FROM %1 R").arg(checkedTable)
                             : QStringLiteral("SELECT B.*, A.ID FROM %1 A LEFT JOIN %2 B "
                                              "ON B.%3 = A.%3")
                                   .arg(AuditReader::checkedName(parent), checkedTable,
                                        AuditReader::checkedName(column));
    const QString exposure = parent.isEmpty() ? QStringLiteral("R.ID") : QStringLiteral("A.ID");
    const int leftOut = parent.isEmpty() ? 0 : 1;
    // Read through the index on the ID: without one each slice would read the whole table.
    if (!reader_.exposureIndex(parent.isEmpty() ? table : parent))
        throw DatabaseError(QStringLiteral("Audit: %1 has no index on ID").arg(table));
    // No order asked: the engine fetches the rows of the IDs in the order they are stored,
    // as it does for one ID, and reads each page once.
    if (dense_)
        return reader_.prepared(
            from + QStringLiteral(" WHERE %1 BETWEEN :LOW AND :HIGH").arg(exposure), table,
            leftOut);
    // The slice size fixes the number of placeholders, so one prepared statement serves full
    // slices and a short last one.
    const IdListParams ids(int(idsPerSlice_), QStringLiteral("AUDIT_ID"));
    return reader_.prepared(
        from + QStringLiteral(" WHERE %1 IN (%2)").arg(exposure, ids.placeholders()), table,
        leftOut);
}

void AuditStream::read(Cursor& c, std::size_t first)
{
    c.slice->clear();
    c.byExposure.clear();
    c.next = 0;
    c.sliceEnd = std::min(first + idsPerSlice_, ids_.size());
    QVariantList logged;
    if (dense_) {
        c.statement->setParamAt(0, ids_[first]);
        c.statement->setParamAt(1, ids_[c.sliceEnd - 1]);
        logged = {ids_[first], ids_[c.sliceEnd - 1]};
    } else {
        // Every placeholder needs a value, so the loop runs to idsPerSlice_ even when fewer IDs
        // are left; source picks the place each one takes its ID from.
        for (std::size_t i = 0; i < idsPerSlice_; ++i) {
            const qint64 id = ids_[IdListParams::source(first, c.sliceEnd, int(i))];
            c.statement->setParamAt(qsizetype(i), id);
            logged << id;
        }
    }
    reader_.opening(*c.statement, logged);
    fb::Statement& statement = *c.statement;
    statement.open(transaction_);
    try {
        while (statement.fetch()) {
            // The left join gives a parent without a child as a row of nulls; the key column tells
            // it apart, as a real match cannot have a null key.
            if (c.presentColumn >= 0 && statement.value(c.presentColumn).isNull())
                continue;
            const qint64 exposure = statement.value(c.exposureColumn).toLongLong();
            // A range holds exposures of other runs too.
            if (dense_ && (exposure < ids_.front() || exposure > ids_.back() ||
                           !inRun_[std::size_t(exposure - ids_.front())]))
                continue;
            // The second number is the row's place in the slice; both lists must grow together, so
            // every skip comes before this line.
            c.byExposure.emplace_back(exposure, c.byExposure.size());
            c.slice->addUnconverted(statement);
        }
    } catch (...) {
        // The caller gets the error, and group has left groupExposure past the last ID, so this
        // cursor answers null for the run's exposures from then on.
        statement.close();
        c.slice->clear();
        c.byExposure.clear();
        throw;
    }
    statement.close();
    c.slice->seal();
    // Rows read for exposures 7, 5, 7 are listed as (7,0), (5,1), (7,2) and sorted to (5,1),
    // (7,0), (7,2); the rows themselves stay where they are.
    std::stable_sort(c.byExposure.begin(), c.byExposure.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

const AuditRows* AuditStream::group(Cursor& c, qint64 exposure)
{
    if (exposure == c.groupExposure)
        return &c.group;
    if (exposure < c.groupExposure)
        return nullptr;
    const std::size_t place = placeOf(exposure);
    if (place >= ids_.size())
        return nullptr;
    // Ends the lists handed out for the exposure before: rows and rowsWhere return pointers into
    // group and byKey.
    c.group.clear();
    c.byKey.clear();
    // Until the group is whole nothing is answered from it, also when a read fails.
    c.groupExposure = ids_.back() + 1;
    // The new slice starts at the exposure asked, not where the last one ended: with IDs 5 to 9 in
    // slices of 2, asking 5 and then 8 reads 5-6 and 8-9 and never 7.
    if (place >= c.sliceEnd)
        read(c, place);
    const AuditRows& read = c.slice->rows();
    while (c.next < c.byExposure.size() && c.byExposure[c.next].first < exposure)
        ++c.next;
    for (; c.next < c.byExposure.size() && c.byExposure[c.next].first == exposure; ++c.next)
        c.group.push_back(read[c.byExposure[c.next].second]);
    c.groupExposure = exposure;
    return &c.group;
}

const AuditStream::Binding& AuditStream::binding(const QString& table, const QString& column)
{
    const auto key = std::make_pair(table, column);
    const auto found = bindings_.find(key);
    if (found != bindings_.end())
        return found->second;
    // An empty parent is kept in the map as well, so the schema is searched once per table and
    // column.
    Binding bound;
    const ModuleTable* child = ModuleTables::Find(table);
    const ModuleTable* parent =
        child ? ModuleTables::Find(QString::fromLatin1(child->parent)) : nullptr;
    // The child takes the key from its parent under the same name, and the parent numbers
    // its rows by it under a unique constraint.
    if (parent && !*child->parentSourceColumns && child->parentKeyColumns().contains(column) &&
        QLatin1String(parent->number) == column &&
        parent->keyColumns().contains(AuditKey::exposureColumn) &&
        reader_.uniqueColumn(QString::fromLatin1(parent->table), column)) {
        bound.parent = QString::fromLatin1(parent->table);
        bound.childHasExposure = child->parentKeyColumns().contains(AuditKey::exposureColumn);
    }
    return bindings_.emplace(key, bound).first->second;
}

} // namespace fire
