/*
 * Answers the questions audit rules ask about one exposure and collects the errors they find. The
 * incident type is set first, as the type sets test the code derived from it. A rule then stores a
 * key such as ArsonId in the shared state, opens the matching rows and tests them. Report appends
 * each finding to two lists that belong to the caller, so they outlast the auditor.
 */
#include "incidents/audit/TAuditor.h"

#include "incidents/audit/AuditRuleKit.h"

#include <algorithm>
#include <QDate>

namespace fire {

namespace {

using Kit = AuditRuleKit;

bool cancelledEnRoute(const AuditRow& row, const QString& column)
{
    return !AuditConventions::isUnknown(row.text(column)) && row.readsAs(column) == 93;
}

} // namespace

TAuditor::TAuditor(AuditFacts& facts, QList<AuditError>& errors, QStringList& messages)
    : IncidentId(facts.incidentId()), facts_(facts), errors_(errors), messages_(messages)
{
}

// A text that is not wholly a number gives TypeCode 0, which lies outside every type set below.
void TAuditor::setIncidentType(const QString& type)
{
    IncidentType = type;
    TypeCode = AuditConventions::typeCode(type);
}

bool TAuditor::RowExists(const QString& table)
{
    return facts_.has(table);
}

// HazMatNo must be set beforehand; the rows of the table are searched for that number.
bool TAuditor::HazMatRowExists(const QString& table)
{
    return facts_.any(table, [this](const AuditRow& row) {
        return row.integer(QStringLiteral("HAZMATNO")) == HazMatNo;
    });
}

const AuditRows& TAuditor::OpenRows(const QString& table)
{
    // NoRow is set on each call, so a later OpenRows, including the one in CancelledAction,
    // replaces the answer for an earlier table.
    const AuditRows& rows = facts_.rows(table);
    NoRow = rows.empty();
    return rows;
}

const AuditRows& TAuditor::OpenCasualtyRows(const QString& table)
{
    return facts_.exposureRowsWhere(table, QStringLiteral("CASUALTYNO"), CasualtyNo);
}

const AuditRows& TAuditor::OpenPatientRows(const QString& table)
{
    return facts_.rowsWhere(table, QStringLiteral("PATIENTNUMBER"), PatientNumber);
}

// ArsonId must already hold the ID of the arson record, or the rows of another key are sought.
const AuditRows& TAuditor::OpenArsonRows(const QString& table)
{
    return facts_.rowsWhere(table, QStringLiteral("ID"), ArsonId);
}

bool TAuditor::ApparatusCancelled(int apparatusNo)
{
    const AuditRows& actions = facts_.rowsWhere(QStringLiteral("APPARATUSACTION"),
                                                QStringLiteral("APPARATUSNO"), apparatusNo);
    return std::any_of(actions.begin(), actions.end(), [](const AuditRow& row) {
        return cancelledEnRoute(row, QStringLiteral("CODE"));
    });
}

bool TAuditor::CancelledAction()
{
    const AuditRows& actions = OpenRows(Kit::actions);
    return std::any_of(actions.begin(), actions.end(), [](const AuditRow& row) {
        return cancelledEnRoute(row, QStringLiteral("ACTIONTAKEN"));
    });
}

int TAuditor::AlarmYear()
{
    const AuditRow* row = facts_.first(Kit::alarms);
    // Both fallback years, 0 and 1899, lie before 2012 and so keep YearGateOpen false.
    return row ? AuditConventions::yearOf(row->dateTime(QStringLiteral("ALARMDATE"))) : 0;
}

bool TAuditor::ReadIncidentTimes()
{
    // Without an alarm row the three times stay as they were, 0 at the start of a run. No positive
    // unit time is below 0, so comparisons with the alarm then find nothing.
    if (const AuditRow* row = facts_.first(Kit::alarms)) {
        AlarmDate = row->dateTime(QStringLiteral("ALARMDATE"));
        ArrivalDate = row->dateTime(QStringLiteral("ARRIVALDATE"));
        ClearedDate = row->dateTime(QStringLiteral("CLEAREDDATE"));
    }
    return true;
}

double TAuditor::LastUnitCleared()
{
    // Starting from 0 lets units without a clear time drop out: times of 0, 5 and 3 give 5.
    double last = 0;
    for (const AuditRow& row : facts_.rows(QStringLiteral("APPARATUSRESPONSE")))
        last = std::max(last, row.dateTime(QStringLiteral("CLEARDATE")));
    return last;
}

bool TAuditor::IsStructureType(int code)
{
    return code == 111 || code == 112 || Kit::within(code, 120, 123);
}

bool TAuditor::IsOptionalFireType(int code)
{
    return Kit::within(code, 113, 118) || Kit::within(code, 150, 155);
}

bool TAuditor::IsWildlandType(int code)
{
    return Kit::within(code, 140, 143) || code == 160 || Kit::within(code, 170, 173);
}

bool TAuditor::IsWildlandFlagType(int code)
{
    return IsWildlandType(code) || code == 561 || code == 631 || code == 632;
}

// Differs from the hazmat set at the edges: 311 and 320 pass only here, 244 only there, 371 in
// both.
bool TAuditor::IsEMSAllowedType(int code)
{
    return Kit::within(code, 100, 243) || code == 311 || Kit::within(code, 320, 323) ||
           Kit::within(code, 351, 381) || Kit::within(code, 400, 431) || code == 451 || code == 900;
}

bool TAuditor::IsHazMatAllowedType(int code)
{
    return Kit::within(code, 100, 244) || Kit::within(code, 321, 323) || code == 371 ||
           Kit::within(code, 400, 431) || code == 451 || code == 900;
}

// Codes 113 to 118 and 150 to 155 are left out; IsOptionalFireType holds exactly these.
bool TAuditor::FireModuleType(int code, bool alarmBefore2008)
{
    return (code == 100 && !alarmBefore2008) || Kit::within(code, 110, 112) ||
           Kit::within(code, 120, 138) || Kit::within(code, 140, 143) ||
           Kit::within(code, 160, 164) || Kit::within(code, 170, 173);
}

bool TAuditor::IsAidGiven()
{
    const AuditRow* row = facts_.first(Kit::base);
    if (row)
        MutualAid = row->readsAs(QStringLiteral("MUTUALAID"));
    return row && (MutualAid == 3 || MutualAid == 4);
}

bool TAuditor::FireModuleRequired()
{
    if (IsAidGiven())
        return false;
    // No alarm row and a null alarm both count as an alarm on the first day of 2008.
    const AuditRow* row = facts_.first(Kit::alarms);
    const double alarm = row ? row->dateTime(QStringLiteral("ALARMDATE")) : 0;
    const double firstOf2008 = AuditConventions::dayCount(QDate(2008, 1, 1));
    // For an alarm on 31 December 2007 type 100 needs no module, while 111 does; one day later
    // both need it.
    return FireModuleType(TypeCode, alarm > 0 && alarm < firstOf2008);
}

void TAuditor::Report(const AuditRule& rule)
{
    // The text is copied because the rule is const and serves later audits with other types.
    QString text = rule.text;
    text.replace(QStringLiteral("{type}"), IncidentType);
    text.replace(QStringLiteral("{action}"), QString::number(ActionCode));
    Report(rule.id, rule.fields, text);
}

// Both lists grow together, so an error and its message share the same index when both started
// empty.
void TAuditor::Report(const QString& rule, const QStringList& fields, const QString& text)
{
    errors_.append(AuditError{rule, fields, text});
    messages_.append(text);
}

} // namespace fire
