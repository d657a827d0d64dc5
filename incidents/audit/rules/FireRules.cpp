/*
 * Audits the fire part of an incident as the rules F1 to F31, each a failure to look for. The
 * outer section holds F1, which asks whether the module is missing, an entry that hands over to an
 * inner section for F2 to F30, and F31, which asks whether the module is there without being
 * allowed. A rule carries either a text and a test that returns true when the incident breaks it,
 * or, with both left empty, an action that does the work itself. The inner rules may read the fire
 * row freely, while F1 and F31 must manage without it. Both sections are built once and then
 * shared, so the rules keep nothing of an incident and read it through the TAuditor they are
 * given.
 */
#include "incidents/audit/rules/FireRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

#include <QDate>
#include <QRegularExpression>

namespace fire {

namespace {

using Kit = AuditRuleKit;

QString fireField(const char* column)
{
    return Kit::field(Kit::fireModule, column);
}

// The fire row; the field rules run only when there is one.
const AuditRow& fireRow(TAuditor& a)
{
    // Dereferenced without a check, so this and the helpers built on it belong only in rules of
    // fieldSection(). Called from F1 or F31 it could meet an incident with no fire row.
    return *a.facts().first(Kit::fireModule);
}

int fireInteger(TAuditor& a, const char* column)
{
    return fireRow(a).integer(QString::fromLatin1(column));
}

int fireReadsAs(TAuditor& a, const char* column)
{
    return fireRow(a).readsAs(QString::fromLatin1(column));
}

// The exposure is compared as text: only the exact string "0" is the primary incident, and any
// other text counts as an exposure above zero in F6, F10, F11 and F13.
bool exposureZero(const TAuditor& a)
{
    return a.Exposure == QLatin1String("0");
}

// The fire types whose property use the module must describe.
bool propertyUseType(const TAuditor& a)
{
    // The gap from 113 to 118 is deliberate in effect: type 111 or 120 is held to F2 and F3, type
    // 115 to neither.
    return Kit::within(a.TypeCode, 100, 112) || Kit::within(a.TypeCode, 119, 199);
}

int propertyUse(TAuditor& a)
{
    const AuditRow* row = a.facts().first(Kit::base);
    // Without a base row the result is 0, which lies outside the ranges F2 (400 to 499) and F3
    // (500 to 899) test, so neither of them fails.
    return row ? row->readsAs(QStringLiteral("PROPERTYUSE")) : 0;
}

// True as soon as one row of the table passes the test. A table without rows gives false, so rules
// that need a code to be present stay quiet on an empty list.
bool anyCode(TAuditor& a, const QString& table, const std::function<bool(const AuditRow&)>& test)
{
    return a.facts().any(table, test);
}

// Matches the code as the text "7", for F22 and F23, which split on it and so cannot both fail.
// F29 makes its own check on the number the code reads as.
bool humanFactorSeven(TAuditor& a)
{
    return anyCode(a, Kit::humanFactors, [](const AuditRow& row) {
        return row.is(QStringLiteral("CODE"), QStringLiteral("7"));
    });
}

// Mobile property involved in the fire: the flag is given and is not None.
bool mobileInvolved(TAuditor& a)
{
    const AuditRow& row = fireRow(a);
    // An empty flag and "N" both count as not involved. F25 differs: it looks for "N" itself, so
    // an empty flag does not fail there.
    return row.isGiven(QStringLiteral("MOBILEPROPERTYINVFLAG")) &&
           !row.is(QStringLiteral("MOBILEPROPERTYINVFLAG"), QStringLiteral("N"));
}

int mobileFlag(TAuditor& a)
{
    return fireReadsAs(a, "MOBILEPROPERTYINVFLAG");
}

// The newest model year a vehicle of this fire may have: one past the alarm's year, or one
// past this year when there is no alarm date (new models come out the year before).
int newestModelYear(TAuditor& a)
{
    const AuditRow* row = a.facts().first(Kit::alarms);
    // A missing alarm row is treated like a row without a date: both leave 0 here and fall through
    // to the current year.
    const double alarm = row ? row->dateTime(QStringLiteral("ALARMDATE")) : 0;
    const int year = alarm > 0 ? AuditConventions::yearOf(alarm) : QDate::currentDate().year();
    // An alarm in 2019 allows model years up to 2020. With no alarm date the limit moves with the
    // calendar, so the same record can pass later than it does today.
    return year + 1;
}

// Takes the year as text so that its form can be checked as well as its value. With an alarm in
// 2019, "2020" passes, "2021" is too new, "1899" too old and "19" too short.
bool validModelYear(TAuditor& a, const QString& text)
{
    // Static so that the pattern is compiled once and not for each incident.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // The pattern is tested first, so toInt() only sees four digits and cannot fail or overflow.
    return fourDigits.match(text).hasMatch() && Kit::within(text.toInt(), 1900, newestModelYear(a));
}

// Null when no mobile property is recorded. F26 to F28 count that as a failure once the flag calls
// for the details, so they test the pointer before reading a field.
const AuditRow* mobileRow(TAuditor& a)
{
    return a.facts().first(Kit::mobile);
}

// Null when no equipment is recorded, in which case F30c and F30d have nothing to check.
const AuditRow* equipmentRow(TAuditor& a)
{
    return a.facts().first(Kit::equipment);
}

// Only the code "NNN" is none. A row whose type is empty counts as equipment, so F30c still asks
// for its power source and portability.
bool equipmentNotNone(const AuditRow& row)
{
    return !row.is(QStringLiteral("EQUIPMENTTYPE"), QStringLiteral("NNN"));
}

// F2 to F4: property use and the on-site materials it asks for.
std::vector<AuditRule> propertyUseRules()
{
    return {
        {QStringLiteral("F2"),
         {Kit::field(Kit::base, "PROPERTYUSE"), fireField("NUMBERRESIDENTIAL")},
         QStringLiteral("Critical : Property Use - 'Number of Residential' in a 'Residential "
                        "Property Involved' in a Fire must be greater than 0."),
         [](TAuditor& a) {
             // Type 111 with property use 429 and no units fails, and with 2 units passes. An
             // empty number reads as 0 and fails as well. With the 'No Residential' flag set such
             // an incident cannot satisfy both rules: 0 units fails here, any other number fails
             // F14.
             return propertyUseType(a) && Kit::within(propertyUse(a), 400, 499) &&
                    fireInteger(a, "NUMBERRESIDENTIAL") == 0;
         },
         {}},
        {QStringLiteral("F3"),
         {Kit::field(Kit::base, "PROPERTYUSE"), Kit::field(Kit::materials, "MATERIALCODE")},
         QStringLiteral("Critical : Property Use - 'On-Site Materials' on the Fire Form must be "
                        "entered (none is a valid entry) otherwise the field is optional."),
         [](TAuditor& a) {
             // Any materials row is enough, including one with the none code NNN. Type 111 with
             // property use 599 and no row fails; property use 429 belongs to F2 instead.
             return propertyUseType(a) && Kit::within(propertyUse(a), 500, 899) &&
                    !a.RowExists(Kit::materials);
         },
         {}},
        {QStringLiteral("F4"),
         {Kit::field(Kit::materials, "MATERIALCODE")},
         QStringLiteral("Critical : Fire Form - 'None is not a valid option for On-Site "
                        "Materials when other values are selected."),
         [](TAuditor& a) {
             // Complements F3: a single NNN row answers the question there, but it may not stand
             // beside other materials.
             return a.facts().noneWithOthers(Kit::materials, QStringLiteral("MATERIALCODE"),
                                             QStringLiteral("NNN"));
         },
         {}},
    };
}

// F5 to F8: the item first ignited and the cause of ignition.
std::vector<AuditRule> ignitionRules()
{
    return {
        {QStringLiteral("F5"),
         {fireField("ITEMFIRSTIGNITED"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Fire Form - 'Item First Ignited' series 10 should only be "
                        "used for 'Structure Fires.'"),
         [](TAuditor& a) {
             // Item 15 on an incident that is not a structure type fails, while item 25 is outside
             // the series and passes on any type.
             return Kit::within(fireReadsAs(a, "ITEMFIRSTIGNITED"), 10, 19) && !a.IsStructureType();
         },
         {}},
        {QStringLiteral("F6"),
         {fireField("CAUSEOFIGNITION"), Kit::field(Kit::base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - If 'Exposure Number' > zero (0) the 'Cause of "
                        "Ignition' field should be set to 'Other.'"),
         [](TAuditor& a) {
             // Only causes 1 to 5 are refused on an exposure. A cause that reads as 0 is outside
             // the range, so this rule does not ask for the field to be filled in.
             return !exposureZero(a) && Kit::within(fireReadsAs(a, "CAUSEOFIGNITION"), 1, 5);
         },
         {}},
        {QStringLiteral("F7"),
         {fireField("CAUSEOFIGNITION"), Kit::field(Kit::humanFactors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Cause of Ignition' = 2 'Unintentional' then "
                        "Block E2 and Block E3 'Factors Contributing' and 'Human Factors' are "
                        "required (none is valid answer)."),
         [](TAuditor& a) {
             // Applies to any exposure. F11 and F12 also fail on an empty human factors list,
             // whatever the cause, so an incident with cause 2 can be reported by two rules.
             return fireReadsAs(a, "CAUSEOFIGNITION") == 2 && !a.RowExists(Kit::humanFactors);
         },
         {}},
        {QStringLiteral("F8"),
         {fireField("CAUSEOFIGNITION"), Kit::field(Kit::factors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Cause of Ignition' = 3 or 4 'Failure of "
                        "Equipment'or 'Heat Source, Act of Nature' then Block E2 'Factors "
                        "Contributing' is required (none is valid answer)."),
         [](TAuditor& a) {
             const int cause = fireReadsAs(a, "CAUSEOFIGNITION");
             // Cause 3 without a contributing factor fails, cause 5 without one passes. A row with
             // a none code satisfies the rule, since only the presence of a row is tested.
             return (cause == 3 || cause == 4) && !a.RowExists(Kit::factors);
         },
         {}},
    };
}

// F9 to F12: contributing and human factors by exposure.
std::vector<AuditRule> exposureFactorRules()
{
    return {
        // F9 and F10 look at every factor, not only the first stored.
        {QStringLiteral("F9"),
         {Kit::field(Kit::factors, "CODE"), Kit::field(Kit::base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - 'Factors Contributing to Ignition' - If "
                        "'Exposure' is 0 then 'Factor' may not be 71 - 'Exposure Fire.'"),
         [](TAuditor& a) {
             // One factor 71 anywhere in the list is enough to fail the primary incident, even if
             // the others are allowed.
             return exposureZero(a) && anyCode(a, Kit::factors, [](const AuditRow& row) {
                        return row.readsAs(QStringLiteral("CODE")) == 71;
                    });
         },
         {}},
        {QStringLiteral("F10"),
         {Kit::field(Kit::factors, "CODE"), Kit::field(Kit::base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - 'Factors Contributing to Ignition' - If "
                        "'Exposure' > 0 then 'Factor' should be 71 - 'Exposure Fire.'"),
         [](TAuditor& a) {
             return !exposureZero(a) && anyCode(a, Kit::factors, [](const AuditRow& row) {
                 const int code = row.readsAs(QStringLiteral("CODE"));
                 // The two ranges leave out 71, the one code expected here, and 0, so a code that
                 // reads as 0 does not fail. A list of 71 and 30 fails because of the 30. An empty
                 // list passes, as the rule judges only the factors that are there.
                 return Kit::within(code, 1, 70) || Kit::within(code, 72, 99);
             });
         },
         {}},
        {QStringLiteral("F11"),
         {Kit::field(Kit::humanFactors, "CODE"), Kit::field(Kit::base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - 'Human Factors' need to be documented in the "
                        "'Primary Incident Exposure 000.'"),
         [](TAuditor& a) { return !exposureZero(a) && !a.RowExists(Kit::humanFactors); },
         {}},
        // Where F11 failed it has said it already: only the base exposure is left here.
        {QStringLiteral("F12"),
         {Kit::field(Kit::humanFactors, "CODE")},
         QStringLiteral("Critical : Fire Form - 'Human Factors' are required."),
         [](TAuditor& a) { return exposureZero(a) && !a.RowExists(Kit::humanFactors); },
         {}},
    };
}

// F13 to F15: the number of buildings and residential units.
std::vector<AuditRule> buildingRules()
{
    return {
        {QStringLiteral("F13"),
         {fireField("NUMBERBUILDINGS"), Kit::field(Kit::base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - Number of buildings must be blank or 0 if the "
                        "Exposure > 0."),
         [](TAuditor& a) { return !exposureZero(a) && fireInteger(a, "NUMBERBUILDINGS") != 0; },
         {}},
        {QStringLiteral("F14"),
         {fireField("NOTRESIDENTIALFLAG"), fireField("NUMBERRESIDENTIAL")},
         QStringLiteral("Critical : Fire Form - If the 'No Residential' flag is set then 'Number "
                        "of Residential' units must be 0."),
         [](TAuditor& a) {
             // A flag of 1 with 3 units fails; a flag of 1 with the number left empty passes,
             // because empty reads as 0.
             return fireInteger(a, "NOTRESIDENTIALFLAG") >= 1 &&
                    fireInteger(a, "NUMBERRESIDENTIAL") != 0;
         },
         {}},
        {QStringLiteral("F15"),
         {fireField("NOTBUILDINGFLAG"), fireField("NUMBERBUILDINGS")},
         QStringLiteral("Critical : Fire Form - If the 'No Building' flag is set then 'Number of "
                        "Buildings' must be 0."),
         [](TAuditor& a) {
             // Same pattern as F14 for buildings. On an exposure above zero F13 refuses a number
             // of buildings even without the flag, so both rules can fail on one value.
             return fireInteger(a, "NOTBUILDINGFLAG") >= 1 &&
                    fireInteger(a, "NUMBERBUILDINGS") != 0;
         },
         {}},
    };
}

// F16 to F19: acres burned, confinement and spread, the material first ignited.
std::vector<AuditRule> spreadRules()
{
    return {
        {QStringLiteral("F16"),
         {fireField("ACRESBURNED"), fireField("LESSTHANONEACRE"),
          Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Fire Form - If the Incident Type is  between (140..149) or "
                        "(170..179) then 'Acres Burned' must be > 0."),
         [](TAuditor& a) {
             // A wildland row exempts the incident from this rule whatever its type. Types 150 to
             // 169 fall between the two ranges and are not asked for acres.
             if (a.RowExists(Kit::wildland) ||
                 !(Kit::within(a.TypeCode, 140, 149) || Kit::within(a.TypeCode, 170, 179)))
                 return false;
             const AuditRow& row = fireRow(a);
             // Either entry will do: a whole number of acres from 1 up, or the less-than-one-acre
             // field set to 1. Type 141 with 0 acres passes when that field is 1 and fails when it
             // is 0.
             return row.wholeNumber(QStringLiteral("ACRESBURNED")) < 1 &&
                    row.integer(QStringLiteral("LESSTHANONEACRE")) != 1;
         },
         {}},
        {QStringLiteral("F17"),
         {fireField("CONFINEDTOOBJECTOFORIGIN"), Kit::field(Kit::structure, "FIRESPREAD"),
          Kit::field(Kit::structure, "ITEMCONTRIBUTINGTOSPREAD"),
          Kit::field(Kit::structure, "MATERIALCONTRIBUTINGTOSPREAD")},
         QStringLiteral("Critical : Fire Form - Since this fire is confined the 'Item "
                        "Contributing,' and 'Material Contributing' fields must be blank."),
         [](TAuditor& a) {
             const AuditRow* spread = a.facts().first(Kit::structure);
             // The spread pointer is tested first, so a fire without a structure row passes. For a
             // confined fire any FIRESPREAD other than "1" fails too, an empty one included, not
             // only a contributing item or material.
             return spread && fireInteger(a, "CONFINEDTOOBJECTOFORIGIN") == 1 &&
                    (!spread->is(QStringLiteral("FIRESPREAD"), QStringLiteral("1")) ||
                     spread->isGiven(QStringLiteral("ITEMCONTRIBUTINGTOSPREAD")) ||
                     spread->isGiven(QStringLiteral("MATERIALCONTRIBUTINGTOSPREAD")));
         },
         {}},
        {QStringLiteral("F18"),
         {fireField("CONFINEDTOOBJECTOFORIGIN"), Kit::field(Kit::structure, "FIRESPREAD")},
         QStringLiteral("Critical : Fire Form - Since this fire is not confined then 'Fire "
                        "Spread' on Structure Form must be set to 2,3,4, or 5."),
         [](TAuditor& a) {
             const AuditRow* spread = a.facts().first(Kit::structure);
             // The reverse of F17: confined with spread 2 fails there, not confined with spread 1
             // fails here. An empty confined field reads as 0 and counts as not confined. An empty
             // spread passes, since it is not "1".
             return spread && fireInteger(a, "CONFINEDTOOBJECTOFORIGIN") != 1 &&
                    spread->is(QStringLiteral("FIRESPREAD"), QStringLiteral("1"));
         },
         {}},
        {QStringLiteral("F19"),
         {fireField("ITEMFIRSTIGNITED"), fireField("TYPEOFMATERIALIGNITED")},
         QStringLiteral("Critical : Fire Form - 'Material First Ignited' is required when 'Item "
                        "First Ignited' is either (0) or (< 70)."),
         [](TAuditor& a) {
             // Item 0 is part of the range, so item 0 or 45 without a material fails, and item 70
             // or above leaves the material optional.
             return Kit::within(fireReadsAs(a, "ITEMFIRSTIGNITED"), 0, 69) &&
                    fireRow(a).isEmpty(QStringLiteral("TYPEOFMATERIALIGNITED"));
         },
         {}},
    };
}

// F20 to F24: the none codes of the factor lists, the age and sex that factor 7 asks for.
std::vector<AuditRule> factorChoiceRules()
{
    return {
        {QStringLiteral("F20"),
         {Kit::field(Kit::factors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Factors Contributing to Ignition' is NN or UU "
                        "then no other factors can be selected."),
         [](TAuditor& a) {
             // The contributing factors have two codes that must stand alone, and each call checks
             // one of them, so the list is asked twice.
             return a.facts().noneWithOthers(Kit::factors, QStringLiteral("CODE"),
                                             QStringLiteral("NN")) ||
                    a.facts().noneWithOthers(Kit::factors, QStringLiteral("CODE"),
                                             QStringLiteral("UU"));
         },
         {}},
        {QStringLiteral("F21"),
         {Kit::field(Kit::humanFactors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is N then "
                        "no other factors may be selected."),
         [](TAuditor& a) {
             return a.facts().noneWithOthers(Kit::humanFactors, QStringLiteral("CODE"),
                                             QStringLiteral("N"));
         },
         {}},
        {QStringLiteral("F22"),
         {Kit::field(Kit::humanFactors, "CODE"), fireField("AGEOFPERSON"),
          fireField("SEXOFPERSON")},
         QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is '7 - "
                        "Age was a factor' then Estimated Age and Sex are required."),
         [](TAuditor& a) {
             // The age and sex are on the fire row, so the second call runs over the fire module
             // and not over a code list. One of the two being empty is enough to fail. F29 checks
             // the same people again with its own texts, so an empty sex can be reported by both.
             return humanFactorSeven(a) && anyCode(a, Kit::fireModule, [](const AuditRow& row) {
                        return row.isEmpty(QStringLiteral("AGEOFPERSON")) ||
                               row.isEmpty(QStringLiteral("SEXOFPERSON"));
                    });
         },
         {}},
        {QStringLiteral("F23"),
         {Kit::field(Kit::humanFactors, "CODE"), fireField("AGEOFPERSON"),
          fireField("SEXOFPERSON")},
         QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is not '7 "
                        "- Age was a factor' then Estimated Age and Sex must be blank."),
         [](TAuditor& a) {
             return !humanFactorSeven(a) && anyCode(a, Kit::fireModule, [](const AuditRow& row) {
                 // The age is compared as a number, so 0 and empty both count as blank, while any
                 // sex given fails. Age 34 without human factor 7 fails; age 0 with no sex passes.
                 return row.integer(QStringLiteral("AGEOFPERSON")) > 0 ||
                        row.isGiven(QStringLiteral("SEXOFPERSON"));
             });
         },
         {}},
        {QStringLiteral("F24"),
         {Kit::field(Kit::suppression, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Fire Suppression Factors' is NNN then no "
                        "other suppression factors may be selected."),
         [](TAuditor& a) {
             return a.facts().noneWithOthers(Kit::suppression, QStringLiteral("CODE"),
                                             QStringLiteral("NNN"));
         },
         {}},
    };
}

// F25 to F28: the mobile property involved.
std::vector<AuditRule> mobilePropertyRules()
{
    return {
        {QStringLiteral("F25"),
         {fireField("MOBILEPROPERTYINVFLAG"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Fire Form - Mobile Property Involved may not be 'None' for "
                        "Incident Type {type}."),
         [](TAuditor& a) {
             // Reads the number from the incident type text, where most neighbouring rules use
             // TypeCode. Type 131 with the flag "N" fails; with the flag empty it passes.
             return Kit::within(AuditConventions::readsAs(a.IncidentType), 130, 139) &&
                    fireRow(a).is(QStringLiteral("MOBILEPROPERTYINVFLAG"), QStringLiteral("N"));
         },
         {}},
        {QStringLiteral("F26"),
         {fireField("MOBILEPROPERTYINVFLAG"), Kit::field(Kit::mobile, "PROPERTYTYPE"),
          Kit::field(Kit::mobile, "MAKE")},
         QStringLiteral("Critical : Fire Form - Mobile Property 'Make' and 'Type' are required "
                        "fields."),
         [](TAuditor& a) {
             const int flag = mobileFlag(a);
             // Flag 1 is left out here although F27 and F28 include it: the year and state are
             // checked for it, the make and type are not demanded.
             if (flag != 2 && flag != 3)
                 return false;
             const AuditRow* row = mobileRow(a);
             // A missing row counts as both fields empty. The null test has to come first, because
             // the other operands read the row.
             return !row || row->isEmpty(QStringLiteral("PROPERTYTYPE")) ||
                    row->isEmpty(QStringLiteral("MAKE"));
         },
         {}},
        {QStringLiteral("F27"),
         {fireField("MOBILEPROPERTYINVFLAG"), Kit::field(Kit::mobile, "MOBILEYEAR")},
         QStringLiteral("Critical : Fire Form - Mobile Property 'Year' must be a valid 4-digit "
                        "year."),
         [](TAuditor& a) {
             if (!Kit::within(mobileFlag(a), 1, 3))
                 return false;
             const AuditRow* row = mobileRow(a);
             // The year is optional once the row exists: an empty one passes, and one that is
             // given must satisfy validModelYear(). A missing row fails.
             return !row || (row->isGiven(QStringLiteral("MOBILEYEAR")) &&
                             !validModelYear(a, row->text(QStringLiteral("MOBILEYEAR"))));
         },
         {}},
        {QStringLiteral("F28"),
         {fireField("MOBILEPROPERTYINVFLAG"), Kit::field(Kit::mobile, "STATE")},
         QStringLiteral("Critical : Fire Form - Mobile Property 'State' code is invalid."),
         [](TAuditor& a) {
             if (!Kit::within(mobileFlag(a), 1, 3))
                 return false;
             const AuditRow* row = mobileRow(a);
             // Built like F27: no row fails, an empty state passes, and a given state must be
             // found in the STATE code list.
             return !row || (row->isGiven(QStringLiteral("STATE")) &&
                             !a.facts().inCodeList(QStringLiteral("STATE"),
                                                   row->text(QStringLiteral("STATE"))));
         },
         {}},
    };
}

// F29: the person whose age was a factor.
std::vector<AuditRule> personRules()
{
    // The rule leaves its text and test empty and reports in its action, because the age and the
    // sex each need their own message and both may be wrong at once.
    return {
        {QStringLiteral("F29"),
         {Kit::field(Kit::humanFactors, "CODE"), fireField("AGEOFPERSON"),
          fireField("SEXOFPERSON")},
         {},
         {},
         [](TAuditor& a, const AuditRule& rule) {
             // Without human factor 7 there is no person to describe, so the audit moves on with
             // nothing reported.
             if (!anyCode(a, Kit::humanFactors, [](const AuditRow& row) {
                     return row.readsAs(QStringLiteral("CODE")) == 7;
                 }))
                 return AuditFlow::Continue;
             return Kit::reportEach(
                 a, rule,
                 {{QStringLiteral("Critical : Fire Form - 'Age of Person' must be > 0."),
                   // Empty reads as 0: the text says what is tested.
                   [](TAuditor& t) { return fireInteger(t, "AGEOFPERSON") <= 0; }},
                  {QStringLiteral("Critical : Fire Form - 'Gender of Person' must be Male/Female."),
                   [](TAuditor& t) { return fireRow(t).isEmpty(QStringLiteral("SEXOFPERSON")); }}});
         }},
    };
}

// F30a to F30d: mobile property and equipment involved in ignition.
std::vector<AuditRule> involvementRules()
{
    return {
        {QStringLiteral("F30a"),
         {fireField("MOBILEPROPERTYINVFLAG"), Kit::field(Kit::mobile, "PROPERTYTYPE")},
         QStringLiteral("Critical : 'Mobile Property' may not be set to None for 'Mobile "
                        "Property' incident types."),
         [](TAuditor& a) {
             // F30a and F30b divide the same case, a mobile property type without a mobile row, by
             // the flag. Exactly one of them fails then, and a mobile row satisfies both.
             return a.IsMobilePropertyType() && !mobileInvolved(a) && !a.RowExists(Kit::mobile);
         },
         {}},
        {QStringLiteral("F30b"),
         {fireField("MOBILEPROPERTYINVFLAG"), Kit::field(Kit::mobile, "PROPERTYTYPE")},
         QStringLiteral("Critical : 'Mobile Property' is required for 'Mobile Property' "
                        "incidents."),
         [](TAuditor& a) {
             return a.IsMobilePropertyType() && mobileInvolved(a) && !a.RowExists(Kit::mobile);
         },
         {}},
        {QStringLiteral("F30c"),
         {Kit::field(Kit::equipment, "EQUIPMENTTYPE"), Kit::field(Kit::equipment, "EQUIPMENTPOWER"),
          Kit::field(Kit::equipment, "EQUIPMENTPORTABILITY"),
          Kit::field(Kit::equipment, "EQUIPMENTYEAR")},
         {},
         {},
         [](TAuditor& a, const AuditRule& rule) {
             const AuditRow* row = equipmentRow(a);
             // With mobile property involved the details are not checked at all; F30d then reports
             // the equipment itself unless it is NNN. Leaving early also ensures that the checks
             // below have a row to read.
             if (!row || mobileInvolved(a))
                 return AuditFlow::Continue;
             return Kit::reportEach(
                 a, rule,
                 {{QStringLiteral("Critical : Fire Form - If 'Equipment Involved' is not = none "
                                  "then 'Equipment Power Source' is required."),
                   [row](TAuditor&) {
                       // The checks capture the row found above, so they are made anew on every
                       // run. The pointer refers to this incident's row and must not be kept
                       // beyond the run.
                       return equipmentNotNone(*row) &&
                              row->isEmpty(QStringLiteral("EQUIPMENTPOWER"));
                   }},
                  {QStringLiteral("Critical : Fire Form - If 'Equipment Involved' is not = none "
                                  "then 'Equipment Portability' is required."),
                   [row](TAuditor&) {
                       return equipmentNotNone(*row) &&
                              row->isEmpty(QStringLiteral("EQUIPMENTPORTABILITY"));
                   }},
                  {QStringLiteral("Critical : Fire Form - 'Equipment Year' is not valid."),
                   [row](TAuditor&) {
                       // The year is checked even for equipment NNN, and an empty year passes.
                       // 1950 is accepted, 1700 is not. Unlike a mobile property's year it is not
                       // tied to the alarm date.
                       return row->isGiven(QStringLiteral("EQUIPMENTYEAR")) &&
                              !Kit::within(row->wholeNumber(QStringLiteral("EQUIPMENTYEAR")), 1801,
                                           9998);
                   }}});
         }},
        {QStringLiteral("F30d"),
         {Kit::field(Kit::equipment, "EQUIPMENTTYPE"), fireField("MOBILEPROPERTYINVFLAG")},
         QStringLiteral("Critical : Fire Form may not have both 'Equipment' and 'Mobile "
                        "Property' involved in ignition."),
         [](TAuditor& a) {
             const AuditRow* row = equipmentRow(a);
             // Equipment NNN beside a mobile property passes, and so does real equipment when the
             // flag is "N" or empty.
             return row && mobileInvolved(a) && equipmentNotNone(*row);
         },
         {}},
    };
}

// F2 to F30: the fields of the module, when it is there, in the order of their blocks.
std::vector<AuditRule> fieldRules()
{
    std::vector<AuditRule> all;
    // The list fixes the order in which the rules are kept. A new block function must be added
    // here or its rules do not run, and it needs the same signature as the others, since the
    // braces accept only one type.
    for (auto block :
         {&propertyUseRules, &ignitionRules, &exposureFactorRules, &buildingRules, &spreadRules,
          &factorChoiceRules, &mobilePropertyRules, &personRules, &involvementRules})
        for (AuditRule& rule : block())
            all.push_back(std::move(rule));
    // The rules were moved out of each block's temporary vector, which lives until its inner loop
    // ends, so nothing here refers back to the blocks.
    return all;
}

const AuditSection& fieldSection()
{
    // Naming the fire module ties the section to that table, and this is what lets its rules call
    // fireRow() without a check.
    static const AuditSection fields{QStringLiteral("AuditFireFields"), Kit::fireModule,
                                     fieldRules()};
    return fields;
}

std::vector<AuditRule> rules()
{
    return {
        {QStringLiteral("F1"),
         {fireField("ID"), Kit::field(Kit::base, "INCIDENTTYPE"),
          Kit::field(Kit::base, "MUTUALAID")},
         QStringLiteral("The Fire Module is always required for the following Incident Types "
                        "with no exceptions: 100, 110-112, 120-138 and 161-164.\n\r    Incident "
                        "Types 140-143, 160, 170-173 are Wildland Fire codes and not included "
                        "here."),
         [](TAuditor& a) {
             // Nothing to report when the module is there or the type does not demand it, so the
             // line below deals only with a required module that is missing.
             if (a.RowExists(Kit::fireModule) || !a.FireModuleRequired())
                 return false;
             // A wildland type is excused by a wildland row, any other type by aid given. Aid
             // given does not excuse a wildland type: with neither module it still fails.
             return a.IsWildlandType() ? !a.RowExists(Kit::wildland) : !a.IsAidGiven();
         },
         {}},
        // F2 to F30 run on the fire row; without one, F1 has said what there is to say.
        {QStringLiteral("F2-F30"),
         {},
         {},
         {},
         [](TAuditor& a, const AuditRule&) {
             // The inner section runs at this place in the list, so its findings come after F1 and
             // before F31. Continue is returned whatever it finds, so F31 still gets its turn.
             fieldSection().run(a);
             return AuditFlow::Continue;
         }},
        {QStringLiteral("F31"),
         {fireField("ID"), Kit::field(Kit::base, "INCIDENTTYPE"),
          Kit::field(Kit::base, "MUTUALAID")},
         QStringLiteral("Critical : Fire Form not allowed with incident type {type}."),
         [](TAuditor& a) {
             // Types that require the module and types that may have it are both let through, so
             // F31 fails only for the remaining types. It cannot fail together with F1, which
             // needs the module to be required and absent.
             return !a.FireModuleRequired() && !a.IsOptionalFireType() &&
                    a.RowExists(Kit::fireModule);
         },
         {}},
    };
}

} // namespace

const AuditSection& FireRules::section()
{
    // No table is named here, unlike in fieldSection(), because F1 has to run precisely when the
    // fire row is missing. The static is built on the first call, and later calls return the same
    // object.
    static const AuditSection fireSection{QStringLiteral("AuditFire"), {}, rules()};
    return fireSection;
}

} // namespace fire
