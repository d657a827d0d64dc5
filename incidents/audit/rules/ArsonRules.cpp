/*
 * Checks the arson record of an exposure against the incident type, and its juvenile and
 * observation lists when the type allows arson. The rules first look up the record, whose ID goes
 * into the auditor's ArsonId, and then open the lists by that ID. On a type outside the allowed
 * range the lists are not read and the record itself is the error.
 */
#include "incidents/audit/rules/ArsonRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

#include <algorithm>

namespace fire {

namespace {

using Kit = AuditRuleKit;

const QString arson = QStringLiteral("ARSON");
const QString juveniles = QStringLiteral("ARSONJUVENILE");
const QString observations = QStringLiteral("ARSONINITOBSERV");

// The incident has an arson record; its lists are then found by ArsonId.
bool arsonRecord(TAuditor& a)
{
    const AuditRow* row = a.facts().first(arson);
    if (!row)
        return false;
    a.ArsonId = row->integer(QStringLiteral("ID"));
    return true;
}

bool recordOnFireType(TAuditor& a)
{
    // The type is tested first, so on other types no record is looked up and ArsonId stays
    // unchanged.
    return a.IsArsonAllowedType() && arsonRecord(a);
}

bool observed(const AuditRows& rows, const char* code)
{
    return std::any_of(rows.begin(), rows.end(), [code](const AuditRow& row) {
        return row.is(QStringLiteral("CODE"), QString::fromLatin1(code));
    });
}

std::vector<AuditRule> rules()
{
    return {
        {QStringLiteral("R1"),
         {Kit::field(juveniles, "AGE")},
         QStringLiteral("Critical : Arson Juvenile 'Age' may not exceed 18 years of age."),
         [](TAuditor& a) {
             if (!recordOnFireType(a))
                 return false;
             const AuditRows& rows = a.OpenArsonRows(juveniles);
             return std::any_of(rows.begin(), rows.end(), [](const AuditRow& row) {
                 return row.integer(QStringLiteral("AGE")) >= 18;
             });
         },
         {}},
        {QStringLiteral("R2"),
         {Kit::field(observations, "CODE")},
         QStringLiteral("Critical : Arson Form - Initial Observation codes 3 and 4 cannot exist "
                        "together."),
         [](TAuditor& a) {
             if (!recordOnFireType(a))
                 return false;
             const AuditRows& rows = a.OpenArsonRows(observations);
             // The two codes may stand in different rows: 3, 1, 4 is an error, while 3, 3 is not.
             return observed(rows, "3") && observed(rows, "4");
         },
         {}},
        {QStringLiteral("R3"),
         {Kit::field(arson, "ID"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Arson Form not allowed with incident type {type}."),
         [](TAuditor& a) { return !a.IsArsonAllowedType() && arsonRecord(a); },
         {}},
    };
}

} // namespace

const AuditSection& ArsonRules::section()
{
    // Built on the first call and then shared, so the rules keep nothing of a single run; that
    // belongs in the auditor.
    static const AuditSection arsonSection{QStringLiteral("AuditArson"), {}, rules()};
    return arsonSection;
}

} // namespace fire
