#pragma once

#include "incidents/audit/AuditRow.h"
#include "incidents/audit/AuditRowSet.h"

#include <deque>
#include <functional>
#include <QString>
#include <QVariant>
#include <vector>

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
    // The rows as the reader gives them: where its stream holds them, else kept here.
    const AuditRows& read(const QString& table, const QString& keyColumn, const QVariant& key);

    AuditReader& reader_;
    int incidentId_;
    // The rows asked for so far. Few per run, so lists; the rules name tables by the same
    // texts, so each is found by where its text lies before it is compared.
    std::vector<std::pair<QString, const AuditRows*>> byId_;
    // By table, key column ("ID." + column for the exposure's rows by a column) and key.
    struct Asked {
        QString table;
        QString column;
        QVariant key;
        const AuditRows* rows = nullptr;
    };
    std::vector<Asked> asked_;
    const AuditRows* asked(const QString& table, const QString& column, const QVariant& key) const;
    // The rows no stream holds; deques, so that the rows handed out do not move.
    std::deque<AuditRowSet> kept_;
    std::deque<AuditRows> matching_;
};

} // namespace fire
