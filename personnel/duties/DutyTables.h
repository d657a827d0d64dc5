#pragma once

#include <QStringList>

namespace fire {

class Query;
class UpdateSql;

// The columns the station duty modules write, key first apart.
struct DutyTable {
    const char* table;
    const char* key;
    QStringList columns;
    // The table's columns the duty modules leave alone.
    QStringList readOnly = {};

    // The query writes the table through updates: insert all columns, modify and delete by
    // the key and the values as read.
    void attach(Query& query, UpdateSql& updates) const;

    static const DutyTable& Roster();
    static const DutyTable& Crew();
    static const DutyTable& Performed();
    static const DutyTable& Codes();
    static const DutyTable& DailyDefaults();
};

} // namespace fire
