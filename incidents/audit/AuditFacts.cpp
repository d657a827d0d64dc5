/*
 * Answers questions about the rows of one exposure and remembers each table or key it has looked
 * up, so that a repeated question costs no second read. Rows come from what the reader already
 * holds for the exposure, or else from a select whose result is kept here. Whole tables are
 * remembered in byId_ and narrower lookups in asked_. Callers receive references and pointers into
 * these rows, so they must not outlive this object or its reader.
 */
#include "incidents/audit/AuditFacts.h"

#include "incidents/audit/AuditKey.h"
#include "incidents/audit/AuditReader.h"

#include <algorithm>

namespace fire {

namespace {

const QString exposureColumnPrefix = QStringLiteral("ID.");

bool sameText(const QString& a, const QString& b)
{
    // Copies of a QString share one buffer, so equal pointers and sizes settle most repeats
    // without comparing characters.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

AuditFacts::AuditFacts(AuditReader& reader, int incidentId)
    : reader_(reader), incidentId_(incidentId)
{
}

const AuditRows& AuditFacts::read(const QString& table, const QString& keyColumn,
                                  const QVariant& key)
{
    if (const AuditRows* held = reader_.streamRows(incidentId_, table, keyColumn, key))
        return *held;
    // The result is stored before its rows are handed out, as the returned reference needs an
    // owner.
    return kept_.emplace_back(reader_.select(table, keyColumn, key)).rows();
}

const AuditRows& AuditFacts::rows(const QString& table)
{
    // A first pass compares buffers only; the characters are compared in the second pass, when no
    // buffer matched.
    for (const auto& [name, rows] : byId_)
        if (name.constData() == table.constData() && name.size() == table.size())
            return *rows;
    for (const auto& [name, rows] : byId_)
        if (name == table)
            return *rows;
    const AuditRows* held = reader_.streamRowsOf(incidentId_, table);
    const AuditRows& rows = held ? *held : read(table, AuditKey::exposureColumn, incidentId_);
    byId_.emplace_back(table, &rows);
    return rows;
}

const AuditRows* AuditFacts::asked(const QString& table, const QString& column,
                                   const QVariant& key) const
{
    for (const Asked& a : asked_)
        if (sameText(a.table, table) && sameText(a.column, column) && AuditKey::same(a.key, key))
            return a.rows;
    return nullptr;
}

const AuditRows& AuditFacts::rowsWhere(const QString& table, const QString& keyColumn,
                                       const QVariant& key)
{
    if (const AuditRows* rows = asked(table, keyColumn, key))
        return *rows;
    const AuditRows& rows = read(table, keyColumn, key);
    // An empty result is recorded too, so a key without rows is not read again.
    asked_.push_back({table, keyColumn, key, &rows});
    return rows;
}

const AuditRows& AuditFacts::exposureRowsWhere(const QString& table, const QString& column,
                                               const QVariant& key)
{
    // Apart from the rows found by the column alone, which are of any exposure.
    const QString byExposure = exposureColumnPrefix + column;
    if (const AuditRows* rows = asked(table, byExposure, key))
        return *rows;
    // One read of the table by the exposure serves every number asked for.
    AuditRows& matching = matching_.emplace_back();
    // Compared as text: key 3 matches a stored "3" but not "03".
    const QString wanted = key.toString();
    for (const AuditRow& row : rows(table))
        if (row.value(column).toString() == wanted)
            matching.push_back(row);
    asked_.push_back({table, byExposure, key, &matching});
    return matching;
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
    // True for a none code beside a second row, false when it stands alone. Two rows that both
    // hold the none code count as well.
    return rows.size() > 1 && std::any_of(rows.begin(), rows.end(), [&](const AuditRow& row) {
               return row.is(column, noneCode);
           });
}

bool AuditFacts::inCodeList(const QString& title, const QString& code)
{
    return reader_.codes(title).contains(code);
}

} // namespace fire
