#include "incidents/audit/AuditStream.h"

#include "incidents/audit/AuditKey.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/Firebird.h"

#include <algorithm>
#include <QRegularExpression>

namespace fire {

AuditStream::AuditStream(AuditReader& reader, fb::TransactionHandle& transaction,
                         std::vector<qint64> ids, std::size_t idsPerStatement)
    : reader_(reader), transaction_(transaction),
      idsPerStatement_(std::max<std::size_t>(1, idsPerStatement)), ids_(std::move(ids))
{
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    if (ids_.empty())
        return;
    low_ = ids_.front();
    high_ = ids_.back();
    // A range read costs about a quarter of a read by the ID per exposure in it.
    dense_ = qint64(ids_.size()) * 4 >= high_ - low_ + 1;
    if (dense_)
        ids_.clear();
}

AuditStream::~AuditStream()
{
    for (const auto& cursor : cursors_)
        if (cursor->statement)
            cursor->statement->close();
}

const AuditRows* AuditStream::rows(qint64 exposure, const QString& table)
{
    Cursor* c = cursor(table, {}, {}, exposure);
    return c ? inStoredOrder(*c, exposure) : nullptr;
}

const AuditRows* AuditStream::rowsByValueOf(qint64 exposure, const QString& table,
                                            const QString& column)
{
    Cursor* c = cursor(table, {}, {}, exposure);
    if (!c)
        return nullptr;
    if (!orderedAtMostBy(*c, column))
        return inStoredOrder(*c, exposure);
    return group(*c, exposure);
}

const AuditRows* AuditStream::inStoredOrder(Cursor& c, qint64 exposure)
{
    const AuditRows* rows = group(c, exposure);
    if (!rows || rows->size() < 2)
        return rows;
    for (const QString& column : c.orderedBy)
        for (const AuditRow& row : *rows)
            if (row.value(column) != rows->front().value(column))
                return nullptr;
    return rows;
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
    Cursor* c = bound.childHasExposure ? cursor(table, {}, {}, exposure)
                                       : cursor(table, bound.parent, column, exposure);
    // Rows of one key keep the order of a read by it where the range read orders them by
    // that key alone.
    if (!c || !orderedAtMostBy(*c, column))
        return nullptr;
    const AuditRows* all = group(*c, exposure);
    if (!all)
        return nullptr;
    for (const auto& [asked, rows] : c->byKey)
        if (asked.first == column && asked.second == wanted)
            return &rows;
    AuditRows matching;
    for (const AuditRow& row : *all)
        if (AuditKey::of(row.value(column)) == wanted)
            matching.push_back(row);
    return &c->byKey.emplace_back(std::make_pair(column, wanted), std::move(matching)).second;
}

bool AuditStream::orderedAtMostBy(const Cursor& c, const QString& column)
{
    return c.orderedBy.isEmpty() || (c.orderedBy.size() == 1 && c.orderedBy.front() == column);
}

AuditStream::Cursor* AuditStream::cursor(const QString& table, const QString& parent,
                                         const QString& column, qint64 exposure)
{
    // The rules name tables by the same texts: found by where the text lies first.
    for (const Known& known : known_)
        if (known.table.constData() == table.constData() && known.table.size() == table.size() &&
            known.parent == parent)
            return known.cursor->statement ? known.cursor : nullptr;
    for (const Known& known : known_)
        if (known.table == table && known.parent == parent)
            return known.cursor->statement ? known.cursor : nullptr;
    if (exposure < low_ || exposure > high_)
        return nullptr;
    cursors_.push_back(std::make_unique<Cursor>());
    Cursor& c = *cursors_.back();
    known_.push_back({table, parent, &c});
    try {
        AuditReader::Prepared& p = prepare(table, parent, column);
        const int described = int(p.statement->columns().size());
        const int exposureColumn =
            parent.isEmpty() ? p.table->indexOf(AuditKey::exposureColumn) : described - 1;
        if (exposureColumn < 0)
            return nullptr;
        c.exposureColumn = exposureColumn;
        if (dense_ && parent.isEmpty())
            if (const AuditReader::TableIndex* index = reader_.exposureIndex(table))
                c.orderedBy = index->columns.mid(1);
        c.presentColumn = parent.isEmpty() ? -1 : p.table->indexOf(column);
        c.group = std::make_unique<AuditRowSet>(p.table);
        c.groupExposure = exposure - 1;
        c.statement = p.statement.get();
        c.ids = &ids_;
        c.nextId =
            std::size_t(std::lower_bound(c.ids->begin(), c.ids->end(), exposure) - c.ids->begin());
        open(c, exposure);
        fetch(c);
    } catch (const DatabaseError&) {
        // A table the stream cannot read this way (no ID): each exposure reads it on its own.
        if (c.statement)
            c.statement->close();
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
    if (dense_ && leftOut) {
        return reader_.prepared(from + QStringLiteral(" WHERE A.ID BETWEEN :LOW AND :HIGH "
                                                      "ORDER BY A.ID"),
                                table, leftOut);
    }
    if (dense_) {
        // The rows in the order of the exposures' IDs, along the index that leads with the
        // ID on the fewest columns: a statement for one ID gives its rows in the order they
        // were stored, which is the order of an index on the ID alone.
        const AuditReader::TableIndex* index = reader_.exposureIndex(table);
        if (!index)
            throw DatabaseError(QStringLiteral("Audit: %1 has no index on ID").arg(table));
        // Quoted: the engine names the indexes of unnamed constraints "RDB$...".
        static const QRegularExpression indexName(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
        if (!indexName.match(index->name).hasMatch())
            throw DatabaseError(
                QStringLiteral("Audit: '%1' is not an index name").arg(index->name));
        return reader_.prepared(from + QStringLiteral(" WHERE R.ID BETWEEN :LOW AND :HIGH "
                                                      "PLAN (R ORDER \"%1\") ORDER BY R.ID")
                                           .arg(index->name),
                                table, leftOut);
    }
    // The exposures lie far apart among the others: one statement takes the IDs of many
    // and reads each by its index as a statement for it alone would, in the order given.
    const AuditReader::Prepared& described = reader_.prepared(from, table, leftOut);
    QStringList outputs;
    QStringList into;
    const QList<fb::Column>& columns = described.statement->columns();
    for (qsizetype i = 0; i + leftOut < columns.size(); ++i) {
        const QString& name = AuditReader::checkedName(columns.at(i).name);
        outputs << QStringLiteral("%1 TYPE OF COLUMN %2.%1").arg(name, checkedTable);
        into << QStringLiteral(": ") + name;
    }
    if (leftOut) {
        outputs << QStringLiteral("AUDIT_EXPOSURE TYPE OF COLUMN %1.ID").arg(parent);
        into << QStringLiteral(": AUDIT_EXPOSURE");
    }
    // The variables are written ": NAME", which the parameter names (":NAME") leave alone.
    return reader_.prepared(
        QStringLiteral("EXECUTE BLOCK (AUDIT_IDS VARCHAR(%1) CHARACTER SET NONE = :AUDIT_IDS) "
                       "RETURNS (%2) AS DECLARE AUDIT_AT INTEGER = 1; DECLARE AUDIT_END INTEGER; "
                       "DECLARE AUDIT_ID INTEGER; BEGIN AUDIT_END = CHAR_LENGTH(AUDIT_IDS); "
                       "WHILE (AUDIT_AT < AUDIT_END) DO BEGIN "
                       "AUDIT_ID = CAST(SUBSTRING(AUDIT_IDS FROM AUDIT_AT FOR %3) AS INTEGER); "
                       "AUDIT_AT = AUDIT_AT + %3; "
                       "FOR %4 WHERE %5 = : AUDIT_ID INTO %6 DO SUSPEND; END END")
            .arg(idsPerStatement_ * idWidth)
            .arg(outputs.join(QStringLiteral(", ")))
            .arg(idWidth)
            .arg(from, exposure, into.join(QStringLiteral(", "))),
        table, leftOut);
}

void AuditStream::open(Cursor& c, qint64 exposure)
{
    if (dense_) {
        c.statement->setParam(QStringLiteral("LOW"), exposure);
        c.statement->setParam(QStringLiteral("HIGH"), high_);
        reader_.opening(*c.statement, {exposure, high_});
    } else {
        QString ids;
        const std::size_t end = std::min(c.nextId + idsPerStatement_, c.ids->size());
        ids.reserve(qsizetype(end - c.nextId) * idWidth);
        for (; c.nextId < end; ++c.nextId)
            ids += QString::number((*c.ids)[c.nextId]).rightJustified(idWidth, QLatin1Char(' '));
        c.statement->setParam(QStringLiteral("AUDIT_IDS"), ids);
        reader_.opening(*c.statement, {ids});
    }
    c.statement->open(transaction_);
}

void AuditStream::fetch(Cursor& c)
{
    while (true) {
        c.atRow = c.statement->fetch();
        if (!c.atRow) {
            if (dense_ || c.nextId >= c.ids->size())
                return;
            c.statement->close();
            open(c, 0);
            continue;
        }
        if (c.presentColumn >= 0 && c.statement->value(c.presentColumn).isNull())
            continue;
        c.rowExposure = c.statement->value(c.exposureColumn).toLongLong();
        return;
    }
}

const AuditRows* AuditStream::group(Cursor& c, qint64 exposure)
{
    if (exposure == c.groupExposure)
        return &c.group->rows();
    if (exposure < c.groupExposure)
        return nullptr;
    c.group->clear();
    c.byKey.clear();
    // Until the group is whole nothing is answered from it, also when a fetch fails.
    c.groupExposure = high_ + 1;
    while (c.atRow && c.rowExposure < exposure)
        fetch(c);
    while (c.atRow && c.rowExposure == exposure) {
        c.group->addUnconverted(*c.statement);
        fetch(c);
    }
    c.group->seal();
    c.groupExposure = exposure;
    return &c.group->rows();
}

const AuditStream::Binding& AuditStream::binding(const QString& table, const QString& column)
{
    const auto key = std::make_pair(table, column);
    const auto found = bindings_.find(key);
    if (found != bindings_.end())
        return found->second;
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
