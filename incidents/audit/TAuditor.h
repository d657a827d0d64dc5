#pragma once

#include "incidents/audit/AuditError.h"
#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditRule.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

// The state one audit run shares between its rules, the operations through which rules
// ask for rows (answered from the facts, never by SQL of their own), the incident type sets
// and gates, and the record of the errors found. Made by the reporter for one run.
class TAuditor {
public:
    TAuditor(AuditFacts& facts, QList<AuditError>& errors, QStringList& messages);

    AuditFacts& facts() { return facts_; }

    // --- shared state
    int IncidentId = 0;
    QString IncidentType; // as stored, used verbatim in texts and compared with "611"
    int TypeCode = 0;     // the type as a number; 0 when the text is not wholly a number
    QString Exposure;     // replaced by the stored EXPOSURE during the run
    QString LocationType; // INCIDENTADDRESS.LOCATIONTYPE, read during the run
    int MutualAid = 0;    // MUTUALAID of the base row as a number, as last read
    int ActionCode = 0;   // the action code found invalid for the type
    int CasualtyNo = 0, HazMatNo = 0, PatientNumber = 0, ArsonId = 0;
    double AlarmDate = 0, ArrivalDate = 0, ClearedDate = 0; // day counts, 0 when absent
    QStringList ApparatusMessages;
    bool NoRow = false; // the last OpenRows found no row

    // Sets IncidentType and TypeCode together.
    void setIncidentType(const QString& type);

    // --- rows of the exposure
    bool RowExists(const QString& table);
    bool HazMatRowExists(const QString& table);
    // The rows of the table; sets NoRow when there are none.
    const AuditRows& OpenRows(const QString& table);
    // The rows of casualty CasualtyNo of this exposure (the number alone is not unique).
    const AuditRows& OpenCasualtyRows(const QString& table);
    const AuditRows& OpenPatientRows(const QString& table);
    const AuditRows& OpenArsonRows(const QString& table);
    // An action of the apparatus other than "UU" reads as 93 (cancelled en route).
    bool ApparatusCancelled(int apparatusNo);
    // An action of the incident other than "UU" reads as 93 (cancelled en route).
    bool CancelledAction();
    // Year of the alarm; 0 without an ALARM_STATISTICS row, 1899 for a null alarm.
    int AlarmYear();
    // The alarm year is 2012 or later.
    bool YearGateOpen() { return AuditConventions::yearGateOpen(AlarmYear()); }
    // Reads the alarm, arrival and cleared times into the shared state.
    bool ReadIncidentTimes();
    // The latest apparatus clear time above 0; 0 when none.
    double LastUnitCleared();

    // --- type sets, on a type code
    static bool IsFireType(int code) { return code >= 100 && code <= 199; }
    static bool IsArsonAllowedType(int code) { return code >= 100 && code <= 173; }
    static bool IsStructureType(int code);
    static bool IsConfinedType(int code) { return code >= 113 && code <= 118; }
    static bool IsOptionalFireType(int code);
    static bool IsMobilePropertyType(int code) { return code >= 130 && code <= 138; }
    static bool IsWildlandType(int code);
    static bool IsWildlandFlagType(int code);
    static bool IsCancelledType(int code) { return code == 611; }
    static bool IsEMSAllowedType(int code);
    static bool IsHazMatAllowedType(int code);
    // The types that need the fire module when no aid was given; 100 only from 2008 on.
    static bool FireModuleType(int code, bool alarmBefore2008);

    // --- the same on this incident's TypeCode, and the gates that read rows
    bool IsFireType() const { return IsFireType(TypeCode); }
    bool IsArsonAllowedType() const { return IsArsonAllowedType(TypeCode); }
    bool IsStructureType() const { return IsStructureType(TypeCode); }
    bool IsConfinedType() const { return IsConfinedType(TypeCode); }
    bool IsOptionalFireType() const { return IsOptionalFireType(TypeCode); }
    bool IsMobilePropertyType() const { return IsMobilePropertyType(TypeCode); }
    bool IsWildlandType() const { return IsWildlandType(TypeCode); }
    bool IsWildlandFlagType() const { return IsWildlandFlagType(TypeCode); }
    bool IsCancelledType() const { return IsCancelledType(TypeCode); }
    bool IsEMSAllowedType() const { return IsEMSAllowedType(TypeCode); }
    bool IsHazMatAllowedType() const { return IsHazMatAllowedType(TypeCode); }
    // MUTUALAID of the base row reads as 3 or 4 (aid given); keeps it in MutualAid.
    bool IsAidGiven();
    bool FireModuleRequired();

    // --- the record of errors
    // Adds the rule's text, {type} and {action} filled in.
    void Report(const AuditRule& rule);
    void Report(const QString& rule, const QStringList& fields, const QString& text);
    const QList<AuditError>& errors() const { return errors_; }

private:
    AuditFacts& facts_;
    QList<AuditError>& errors_;
    QStringList& messages_;
};

} // namespace fire
