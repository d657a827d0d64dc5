#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class Query;
class UpdateSql;

// One editable table of an incident exposure: its key and the other columns its datasets
// write. The incident data module and the exposure copy both write these tables, with the
// same statements.
struct IncidentTable {
    QString table;
    QStringList keys;
    QStringList columns;
    // The key procedure of a new row, when the datasets number rows themselves.
    QString procedure = {};
    // The table's columns no incident dataset writes.
    QStringList readOnly = {};

    // Insert, modify and delete of the table; modify and delete find the row by its key
    // and every other column as read, so a row another workstation changed meanwhile is
    // not overwritten.
    void setStatements(UpdateSql& updates) const;
    // The query writes this table through updates, with these statements.
    void attach(Query& query, UpdateSql& updates) const;

    // Column names written in one text, separated by blanks.
    static QStringList Names(const char* text);

    static const IncidentTable& Master();
    static const IncidentTable& BaseInformation();
    static const IncidentTable& Address();
    static const IncidentTable& Aid();
    static const IncidentTable& CallSummary();
    static const IncidentTable& Alarms();
    static const IncidentTable& SpecialStudies();
    static const IncidentTable& ActionsTaken();
    static const IncidentTable& Approval();
    static const IncidentTable& Verified();
    static const IncidentTable& People();
    static const IncidentTable& ZipCode();
    static const IncidentTable& AuditTrail();
    static const IncidentTable& Department();
    static const IncidentTable& Station();
    static const IncidentTable& System();
};

} // namespace fire
