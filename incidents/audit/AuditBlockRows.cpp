#include "incidents/audit/AuditBlockRows.h"

namespace fire {

namespace {

const QString idColumn = QStringLiteral("ID");

// The block reads integer keys only; any other key is read on its own.
bool integerKey(const QVariant& key)
{
    const int type = key.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
}

} // namespace

AuditBlockRows::AuditBlockRows(const std::vector<int>& incidentIds, SelectIn selectIn)
    : selectIn_(std::move(selectIn))
{
    for (int id : incidentIds) {
        const QString key = QString::number(id);
        if (incidentKeys_.contains(key))
            continue;
        incidentKeys_.insert(key);
        incidentIds_.append(id);
    }
}

const AuditRows* AuditBlockRows::find(const QString& table, const QString& column,
                                      const QVariant& key)
{
    if (key.isNull() || !integerKey(key))
        return nullptr;
    const QString text = key.toString();
    auto byColumn = tables_.find(table);
    Keyed* keyed = nullptr;
    if (byColumn != tables_.end()) {
        auto found = byColumn->second.find(column);
        if (found != byColumn->second.end())
            keyed = &found->second;
    }
    if (!keyed) {
        if (column == idColumn && incidentKeys_.contains(text))
            keyed = &read(table, column, incidentIds_);
        else if (column != idColumn)
            keyed = &read(table, column, keysAmongRows(column));
        else
            return nullptr;
    }
    if (!keyed->keys.contains(text))
        return nullptr;
    static const AuditRows none;
    const auto rows = keyed->rows.constFind(text);
    return rows == keyed->rows.constEnd() ? &none : &rows.value();
}

AuditBlockRows::Keyed& AuditBlockRows::read(const QString& table, const QString& column,
                                            const QVariantList& keys)
{
    // Kept only once read whole: a read that fails leaves nothing the block would answer from.
    Keyed keyed;
    for (const QVariant& key : keys)
        keyed.keys.insert(key.toString());
    // Grouped in the order the engine gave them, which is the order of a read by one key.
    if (!keys.isEmpty())
        for (AuditRow& row : selectIn_(table, column, keys))
            keyed.rows[row.value(column).toString()].push_back(std::move(row));
    return tables_[table][column] = std::move(keyed);
}

// The values of the column in the rows read by ID so far: the keys the exposures of the
// block can ask for, as each takes them from its own rows.
QVariantList AuditBlockRows::keysAmongRows(const QString& column) const
{
    QVariantList keys;
    QSet<QString> seen;
    for (const auto& [table, byColumn] : tables_) {
        const auto byId = byColumn.find(idColumn);
        if (byId == byColumn.end())
            continue;
        for (const AuditRows& rows : byId->second.rows) {
            for (const AuditRow& row : rows) {
                if (!row.hasColumn(column))
                    break;
                const QVariant value = row.value(column);
                if (value.isNull() || !integerKey(value) || seen.contains(value.toString()))
                    continue;
                seen.insert(value.toString());
                keys.append(value);
            }
        }
    }
    return keys;
}

} // namespace fire
