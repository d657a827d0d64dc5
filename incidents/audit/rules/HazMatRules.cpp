/*
 * Builds the audit rules for an incident's chemical rows and hands them out as one section. H0
 * comes first and decides by incident type whether the rest run; H1 to H6 each ask whether some
 * chemical row breaks a condition, so a test gives one answer for the incident however many rows
 * fail. The table names are namespace constants read while the rules are built, so section() must
 * first be called after static initialization.
 */
#include "incidents/audit/rules/HazMatRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

namespace {

using Kit = AuditRuleKit;

const QString chemicals = QStringLiteral("HAZMATINCIDENT");
const QString releaseFactors = QStringLiteral("HAZMATFACTORS");

QString chemicalField(const char* column)
{
    return Kit::field(chemicals, column);
}

// Some chemical of the incident passes the test; every chemical is tried.
bool anyChemical(TAuditor& a, const AuditFacts::Test& test)
{
    return a.facts().any(chemicals, test);
}

bool is(const AuditRow& row, const char* column, const char* code)
{
    return row.is(QString::fromLatin1(column), QString::fromLatin1(code));
}

// A count of people may be stored with a fraction; any amount above none counts.
bool counted(const AuditRow& row, const char* column)
{
    // Text that is not a number converts to 0 and counts as nobody. A stored 0.5 counts, where
    // cutting it to a whole number would lose it.
    return row.value(QString::fromLatin1(column)).toDouble() != 0;
}

// A type without HazMat gets the refusal alone: its chemicals are not tested.
AuditFlow allowedType(TAuditor& a, const AuditRule& rule)
{
    if (a.IsHazMatAllowedType())
        return AuditFlow::Continue;
    // H0 carries no test, so this handler must report the rule itself before it ends the section.
    a.Report(rule);
    return AuditFlow::EndSection;
}

std::vector<AuditRule> rules()
{
    // H0 must stay first: its handler can end the section, and a rule placed ahead of it would run
    // even on a type that refuses the form.
    return {
        {QStringLiteral("H0"),
         {chemicalField("ID"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : HazMat Form not allowed with incident type {type}."),
         {},
         &allowedType},
        {QStringLiteral("H1"),
         {chemicalField("CHEMICALID")},
         QStringLiteral("Critical : HazMat Form - Chemical Name must be entered."),
         [](TAuditor& a) {
             return anyChemical(
                 a, [](const AuditRow& row) { return row.isEmpty(QStringLiteral("CHEMICALID")); });
         },
         {}},
        // Amounts in different units are not compared.
        {QStringLiteral("H2"),
         {chemicalField("ESTAMOUNTRELEASED"), chemicalField("RELEASEDUNITS"),
          chemicalField("CONTAINERCAPACITY"), chemicalField("CAPACITYUNITS")},
         QStringLiteral("Critical : HazMat Form - Estimated Amount of Release cannot be more than "
                        "container capacity."),
         [](TAuditor& a) {
             return anyChemical(a, [](const AuditRow& row) {
                 // Units are matched as text. With equal units, 500 released from a container of
                 // 300 fails, while 300 from 300 passes because the comparison is strict.
                 return row.text(QStringLiteral("CAPACITYUNITS")) ==
                            row.text(QStringLiteral("RELEASEDUNITS")) &&
                        row.integer(QStringLiteral("ESTAMOUNTRELEASED")) >
                            row.integer(QStringLiteral("CONTAINERCAPACITY"));
             });
         },
         {}},
        {QStringLiteral("H3"),
         {chemicalField("AREAEVACUATEDNONE"), chemicalField("ESTNOPEOPLEEVAC"),
          chemicalField("ESTNOBLDGEVAC")},
         QStringLiteral("Critical : HazMat Form - if Area Evacuated is None then Estimated Number "
                        "of People and Buildings must be 0."),
         [](TAuditor& a) {
             return anyChemical(a, [](const AuditRow& row) {
                 // One nonzero count is enough: None with 0 people and 2 buildings fails.
                 return is(row, "AREAEVACUATEDNONE", "1") &&
                        (counted(row, "ESTNOPEOPLEEVAC") || counted(row, "ESTNOBLDGEVAC"));
             });
         },
         {}},
        {QStringLiteral("H4"),
         {chemicalField("FIREEXPFLAG"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : HazMat Form - if a Fire or Explosion was involved then "
                        "Incident type must be in the 100-200 Series."),
         [](TAuditor& a) {
             // The type is tested first, so for a type from 100 to 299 no chemical is looked at.
             // Type 321 fails as soon as one chemical has flag 1 or 2.
             return !Kit::within(a.TypeCode, 100, 299) && anyChemical(a, [](const AuditRow& row) {
                 return is(row, "FIREEXPFLAG", "1") || is(row, "FIREEXPFLAG", "2");
             });
         },
         {}},
        {QStringLiteral("H5"),
         {chemicalField("CAUSEOFRELEASE"), Kit::field(releaseFactors, "CODE")},
         QStringLiteral("Critical : HazMat Form - if Cause of Release is (2) then Factors "
                        "Contributing to Release are required."),
         [](TAuditor& a) {
             return anyChemical(a, [&a](const AuditRow& row) {
                 // HazMatRowExists is given only the table name, so the chemical's number goes
                 // through the auditor and must be set before the call. It keeps the number of the
                 // last chemical tried when the rule is done.
                 a.HazMatNo = row.integer(QStringLiteral("HAZMATNO"));
                 return is(row, "CAUSEOFRELEASE", "2") && !a.HazMatRowExists(releaseFactors);
             });
         },
         {}},
        {QStringLiteral("H6"),
         {chemicalField("MODISPOSITION")},
         QStringLiteral("Critical : HazMat Form - Disposition of Hazard is required."),
         [](TAuditor& a) {
             return anyChemical(a, [](const AuditRow& row) {
                 return row.isEmpty(QStringLiteral("MODISPOSITION"));
             });
         },
         {}},
    };
}

} // namespace

const AuditSection& HazMatRules::section()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const AuditSection hazMat{QStringLiteral("AuditHazMat"), chemicals, rules()};
    return hazMat;
}

} // namespace fire
