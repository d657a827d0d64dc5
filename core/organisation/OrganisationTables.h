#pragma once

#include <QStringList>

namespace fire {

class Query;
class UpdateSql;

// The columns the department, station, district and battalion windows write, keys first
// apart. The incident data module writes departments and stations with the same lists.
struct OrganisationTable {
    const char* table;
    QStringList keys;
    QStringList columns;
    // The table's columns the organisation windows leave alone.
    QStringList readOnly = {};

    // The query writes the table through updates: insert all columns, modify and delete by
    // the keys as read.
    void attach(Query& query, UpdateSql& updates) const;

    static const OrganisationTable& Department();
    static const OrganisationTable& Station();
    static const OrganisationTable& District();
    static const OrganisationTable& Battalion();
};

} // namespace fire
