#pragma once

#include "incidents/audit/AuditRow.h"

#include <deque>
#include <functional>
#include <QHash>
#include <QString>
#include <QVariant>

namespace fire {

class AuditReader;

// What one audit run knows of one stored exposure: its rows of each table, each table read
// at most once and only when a rule asks for it. Rules read facts, never SQL. A database
// error while reading reaches the caller of the audit.
class AuditFacts {
public:
    using Test = std::function<bool(const AuditRow&)>;

    AuditFacts(AuditReader& reader, int incidentId);

    int incidentId() const { return incidentId_; }

    // The exposure's rows of a table (those whose ID is the incident's).
    const AuditRows& rows(const QString& table);
    // Rows of a table found by another key (a patient number, an arson record, an apparatus).
    const AuditRows& rowsWhere(const QString& table, const QString& keyColumn, const QVariant& key);
    // The exposure's rows of a table whose column holds the key: the rows of one casualty,
    // whose number starts again at 1 on every exposure.
    const AuditRows& exposureRowsWhere(const QString& table, const QString& column,
                                       const QVariant& key);

    bool has(const QString& table) { return !rows(table).empty(); }
    int count(const QString& table) { return static_cast<int>(rows(table).size()); }
    // The first row read, for tables of one row per incident; null when there is none.
    const AuditRow* first(const QString& table);
    // True when some row of the table passes the test (every row is tried).
    bool any(const QString& table, const Test& test);
    // The first row that passes the test; null when none does.
    const AuditRow* find(const QString& table, const Test& test);
    // None with others: a row whose column is the none code, together with any other row.
    bool noneWithOthers(const QString& table, const QString& column, const QString& noneCode)
    {
        return noneWithOthers(rows(table), column, noneCode);
    }
    static bool noneWithOthers(const AuditRows& rows, const QString& column,
                               const QString& noneCode);
    // The code list with the heading title holds the code.
    bool inCodeList(const QString& title, const QString& code);

private:
    // The rows as the reader gives them: where its block holds them, else kept here.
    const AuditRows& read(const QString& table, const QString& keyColumn, const QVariant& key);

    AuditReader& reader_;
    int incidentId_;
    // By table, the rows read by the exposure's ID; by table, column and key, the others.
    QHash<QString, const AuditRows*> byId_;
    QHash<QString, QHash<QString, QHash<QString, const AuditRows*>>> byOtherKey_;
    // The rows no block holds; a deque, so that the rows handed out do not move.
    std::deque<AuditRows> kept_;
};

} // namespace fire
