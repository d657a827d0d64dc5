#include "incidents/audit/AuditFacts.h"

#include "incidents/audit/AuditReader.h"

#include <algorithm>

namespace fire {

AuditFacts::AuditFacts(AuditReader& reader, int incidentId)
    : reader_(reader), incidentId_(incidentId)
{
}

const AuditRows& AuditFacts::read(const QString& table, const QString& keyColumn,
                                  const QVariant& key)
{
    if (const AuditRows* held = reader_.blockRows(table, keyColumn, key))
        return *held;
    return kept_.emplace_back(reader_.select(table, keyColumn, key));
}

const AuditRows& AuditFacts::rows(const QString& table)
{
    const auto found = byId_.constFind(table);
    if (found != byId_.constEnd())
        return *found.value();
    const AuditRows& rows = read(table, QStringLiteral("ID"), incidentId_);
    byId_.insert(table, &rows);
    return rows;
}

const AuditRows& AuditFacts::rowsWhere(const QString& table, const QString& keyColumn,
                                       const QVariant& key)
{
    const AuditRows*& rows = byOtherKey_[table][keyColumn][key.toString()];
    if (!rows)
        rows = &read(table, keyColumn, key);
    return *rows;
}

const AuditRows& AuditFacts::exposureRowsWhere(const QString& table, const QString& column,
                                               const QVariant& key)
{
    // Apart from the rows found by the column alone, which are of any exposure.
    const AuditRows*& rows = byOtherKey_[table][QLatin1String("ID.") + column][key.toString()];
    if (!rows) {
        // One read of the table by the exposure serves every number asked for.
        AuditRows matching;
        for (const AuditRow& row : this->rows(table))
            if (row.value(column).toString() == key.toString())
                matching.push_back(row);
        rows = &kept_.emplace_back(std::move(matching));
    }
    return *rows;
}

const AuditRow* AuditFacts::first(const QString& table)
{
    const AuditRows& all = rows(table);
    return all.empty() ? nullptr : &all.front();
}

bool AuditFacts::any(const QString& table, const Test& test)
{
    return find(table, test) != nullptr;
}

const AuditRow* AuditFacts::find(const QString& table, const Test& test)
{
    for (const AuditRow& row : rows(table))
        if (test(row))
            return &row;
    return nullptr;
}

bool AuditFacts::noneWithOthers(const AuditRows& rows, const QString& column,
                                const QString& noneCode)
{
    return rows.size() > 1 && std::any_of(rows.begin(), rows.end(), [&](const AuditRow& row) {
               return row.is(column, noneCode);
           });
}

bool AuditFacts::inCodeList(const QString& title, const QString& code)
{
    return reader_.codes(title).contains(code);
}

} // namespace fire
