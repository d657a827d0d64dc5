#include "incidents/audit/AuditBlockRows.h"

#include <optional>
#include <QSet>

namespace fire {

namespace {

const QString idColumn = QStringLiteral("ID");

// The block reads integer keys only; any other key is read on its own.
bool integerKey(const QVariant& key)
{
    const int type = key.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
}

// The key a stored value matches: an integer's own value, or a text that is wholly one
// ("5" matches the key 5, as its text would). None for null and any other text.
std::optional<qint64> keyOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (integerKey(value))
        return value.toLongLong();
    bool ok = false;
    const qint64 key = value.toString().toLongLong(&ok);
    return ok && QString::number(key) == value.toString() ? std::optional<qint64>(key)
                                                          : std::nullopt;
}

} // namespace

AuditBlockRows::AuditBlockRows(const std::vector<int>& incidentIds, SelectIn selectIn)
    : selectIn_(std::move(selectIn))
{
    for (int id : incidentIds) {
        if (incidentKeys_.contains(id))
            continue;
        incidentKeys_.insert(id, true);
        incidentIds_.append(id);
    }
}

const AuditRows* AuditBlockRows::find(const QString& table, const QString& column,
                                      const QVariant& key)
{
    if (key.isNull() || !integerKey(key))
        return nullptr;
    const qint64 wanted = key.toLongLong();
    const Keyed* keyed = nullptr;
    const auto byColumn = tables_.constFind(table);
    if (byColumn != tables_.constEnd()) {
        const auto found = byColumn->find(column);
        if (found != byColumn->end())
            keyed = &found->second;
    }
    if (!keyed) {
        if (column == idColumn && incidentKeys_.contains(wanted))
            keyed = &read(table, column, incidentIds_);
        else if (column != idColumn)
            keyed = &read(table, column, keysAmongRows(column));
        else
            return nullptr;
    }
    const auto rows = keyed->constFind(wanted);
    return rows == keyed->constEnd() ? nullptr : &rows.value();
}

const AuditBlockRows::Keyed& AuditBlockRows::read(const QString& table, const QString& column,
                                                  const QVariantList& keys)
{
    // Kept only once read whole: a read that fails leaves nothing the block would answer from.
    Keyed keyed;
    keyed.reserve(keys.size());
    for (const QVariant& key : keys)
        keyed.insert(key.toLongLong(), {});
    // Grouped in the order the engine gave them, which is the order of a read by one key.
    if (!keys.isEmpty())
        for (AuditRow& row : selectIn_(table, column, keys))
            if (const std::optional<qint64> key = keyOf(row.value(column))) {
                const auto rows = keyed.find(*key);
                if (rows != keyed.end())
                    rows->push_back(std::move(row));
            }
    if (column == idColumn)
        ++tablesById_;
    return tables_[table][column] = std::move(keyed);
}

// The values of the column in the rows read by ID so far: the keys the exposures of the
// block can ask for, as each takes them from its own rows.
const QVariantList& AuditBlockRows::keysAmongRows(const QString& column)
{
    Keys& known = keysAmongRows_[column];
    if (known.tablesById == tablesById_)
        return known.keys;
    QVariantList& keys = known.keys;
    keys.clear();
    QSet<qint64> seen;
    for (const auto& byColumn : tables_) {
        const auto byId = byColumn.find(idColumn);
        if (byId == byColumn.end())
            continue;
        for (const AuditRows& rows : byId->second) {
            for (const AuditRow& row : rows) {
                if (!row.hasColumn(column))
                    break;
                const QVariant& value = row.value(column);
                if (value.isNull() || !integerKey(value) || seen.contains(value.toLongLong()))
                    continue;
                seen.insert(value.toLongLong());
                keys.append(value);
            }
        }
    }
    known.tablesById = tablesById_;
    return known.keys;
}

} // namespace fire
