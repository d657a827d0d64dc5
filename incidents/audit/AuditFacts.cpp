#include "incidents/audit/AuditFacts.h"

#include "incidents/audit/AuditReader.h"

#include <algorithm>

namespace fire {

AuditFacts::AuditFacts(AuditReader& reader, int incidentId)
    : reader_(reader), incidentId_(incidentId)
{
}

const AuditRows& AuditFacts::rowsWhere(const QString& table, const QString& keyColumn,
                                       const QVariant& key)
{
    const QString name = table + QLatin1Char('.') + keyColumn + QLatin1Char('=') + key.toString();
    auto found = rows_.find(name);
    if (found == rows_.end())
        found = rows_.emplace(name, reader_.select(table, keyColumn, key)).first;
    return found->second;
}

const AuditRows& AuditFacts::exposureRowsWhere(const QString& table, const QString& column,
                                               const QVariant& key)
{
    const QString name = table + QLatin1String(".ID=") + QString::number(incidentId_) +
                         QLatin1Char('.') + column + QLatin1Char('=') + key.toString();
    auto found = rows_.find(name);
    if (found == rows_.end()) {
        // One read of the table by the exposure serves every number asked for.
        AuditRows matching;
        for (const AuditRow& row : rows(table))
            if (row.value(column).toString() == key.toString())
                matching.push_back(row);
        found = rows_.emplace(name, std::move(matching)).first;
    }
    return found->second;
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
