/*
 * Checks civilian and fire-service casualty forms against themselves, the base totals, the
 * structure's height and the incident times. The tests are written as failures: one row that
 * passes the test fails the rule, so a rule over an empty table has nothing to report. Lists that
 * belong to one casualty are opened through the auditor, which must first be told the casualty's
 * number. The civilian rules are built in blocks and joined in order behind C0, while the service
 * rules form one list. The two sections differ in when they run, because the service count must be
 * tested even without forms.
 */
#include "incidents/audit/rules/CasualtyRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

#include <algorithm>
#include <optional>

namespace fire {

namespace {

using Kit = AuditRuleKit;

// This table and the next are read casualty by casualty through OpenCasualtyRows, so a none code
// of one person does not clash with the codes of another.
const QString casualtyHumanFactors = QStringLiteral("HUMANFACTORSINVINCASUALTY");
const QString injuryFactors = QStringLiteral("FACTORSCONTRIBUTINGTOINJURY");
const QString serviceCasualty = QStringLiteral("SERVICE_CASUALTY_INCIDENT");

QString civilianField(const char* column)
{
    return Kit::field(Kit::civilianCasualty, column);
}

QString serviceField(const char* column)
{
    return Kit::field(serviceCasualty, column);
}

bool anyCivilian(TAuditor& a, const AuditFacts::Test& test)
{
    // The test describes a failing row, and a single such row is enough for the rule to fail.
    return a.facts().any(Kit::civilianCasualty, test);
}

bool anyService(TAuditor& a, const AuditFacts::Test& test)
{
    return a.facts().any(serviceCasualty, test);
}

bool locationIs(const AuditRow& row, const char* code)
{
    // The code is compared as text, so callers pass "2" and not a number.
    return row.is(QStringLiteral("LOCATIONWHENINJURED"), QString::fromLatin1(code));
}

// The highest story a casualty may be on: the structure's stories above and below grade
// and one more. Nothing where no structure row gives the building's height (a confined or
// vehicle fire has none), so that a casualty on any story can pass there.
std::optional<int> storyLimit(TAuditor& a)
{
    const AuditRow* row = a.facts().first(Kit::structure);
    const QString above = QStringLiteral("STORIESABOVEGRADE");
    const QString below = QStringLiteral("STORIESBELOWGRADE");
    // Both heights must be empty for the limit to be dropped; one of them is enough to set it.
    if (!row || (row->isEmpty(above) && row->isEmpty(below)))
        return std::nullopt;
    // With 3 stories above grade and 1 below the limit is 3 + 1 + 1 = 5, so a casualty on story 5
    // passes and one on story 6 fails.
    return row->integer(above) + row->integer(below) + 1;
}

bool aboveStoryLimit(TAuditor& a, const char* column)
{
    // Worked out once, since the structure is the same for every casualty.
    const std::optional<int> limit = storyLimit(a);
    // The limit is tested before it is read: without one the rule passes, and *limit would be
    // undefined.
    return limit && anyCivilian(a, [&](const AuditRow& row) {
               return row.integer(QString::fromLatin1(column)) > *limit;
           });
}

// A list of one casualty holds a none code together with another row.
bool casualtyListNoneWithOthers(TAuditor& a, const QString& table, const QStringList& noneCodes)
{
    return anyCivilian(a, [&](const AuditRow& casualty) {
        // Must come before the list is opened: OpenCasualtyRows is given the table alone, and the
        // casualty is chosen through this field. The number is not put back afterwards.
        a.CasualtyNo = casualty.integer(QStringLiteral("CASUALTYNO"));
        const AuditRows& list = a.OpenCasualtyRows(table);
        // The none codes are tried one at a time, so for C3 a list of just "NN" and "UU" fails: to
        // either code the other one is another row.
        return std::any_of(noneCodes.begin(), noneCodes.end(), [&](const QString& none) {
            return AuditFacts::noneWithOthers(list, QStringLiteral("CODE"), none);
        });
    });
}

int baseCount(TAuditor& a, const char* deaths, const char* injuries)
{
    // Without a base row the count is 0. C9 rules that case out before calling, while V5 lets it
    // stand.
    const AuditRow* row = a.facts().first(Kit::base);
    return row ? row->integer(QString::fromLatin1(deaths)) +
                     row->integer(QString::fromLatin1(injuries))
               : 0;
}

// C1 to C3: the injury time and the none codes of the casualty's lists.
std::vector<AuditRule> timeAndFactorRules()
{
    return {
        // A civilian is often hurt before the first unit arrives, and an incident not
        // cleared yet has no end to be after: only an injury after a cleared time fails,
        // and the text says just that.
        {QStringLiteral("C1"),
         {civilianField("DATEOFINJURY"), Kit::field(Kit::alarms, "CLEAREDDATE")},
         QStringLiteral("Critical : Civilian Casualty Form - Invalid Injury Time.  Injury time "
                        "must be less than Incident Clear."),
         [](TAuditor& a) {
             // Loads the times into the auditor, so it must run before ClearedDate is read.
             a.ReadIncidentTimes();
             const double cleared = a.ClearedDate;
             // The times are day counts: with cleared at 100.50 an injury at 100.75 is six hours
             // late and fails, and one at exactly 100.50 passes. An injury without a date reads as
             // 0 and passes.
             return cleared > 0 && anyCivilian(a, [cleared](const AuditRow& row) {
                        return row.dateTime(QStringLiteral("DATEOFINJURY")) > cleared;
                    });
         },
         {}},
        {QStringLiteral("C2"),
         {Kit::field(casualtyHumanFactors, "CODE")},
         QStringLiteral("Critical : Civilian Casualty Form - Human Factors if (None) is selected "
                        "then no other entries can be made."),
         [](TAuditor& a) {
             // "N" is the one none code here; "U" may stand beside other entries.
             return casualtyListNoneWithOthers(a, casualtyHumanFactors, {QStringLiteral("N")});
         },
         {}},
        {QStringLiteral("C3"),
         {Kit::field(injuryFactors, "CODE")},
         QStringLiteral("Critical : Civilian Casualty Form - Factors Contributing - if (None) or "
                        "(Unknown) is selected then no other Entries can be made."),
         [](TAuditor& a) {
             // Unlike C2, the unknown code also excludes other entries.
             return casualtyListNoneWithOthers(a, injuryFactors,
                                               {QStringLiteral("NN"), QStringLiteral("UU")});
         },
         {}},
    };
}

// C4 to C8: where the casualty was, and the stories against the structure's.
std::vector<AuditRule> locationRules()
{
    return {
        {QStringLiteral("C4"),
         {civilianField("LOCATIONWHENINJURED"), civilianField("SPECIFICLOCATION")},
         QStringLiteral("Critical : Civilian Casualty Form - If Location at time of incident is "
                        "(2) or (3) then M5 (Specific Location) is required."),
         [](TAuditor& a) {
             return anyCivilian(a, [](const AuditRow& row) {
                 // The parentheses matter: without them && would bind to the second code alone,
                 // and location "2" would fail even with a specific location given.
                 return (locationIs(row, "2") || locationIs(row, "3")) &&
                        row.isEmpty(QStringLiteral("SPECIFICLOCATION"));
             });
         },
         {}},
        {QStringLiteral("C5"),
         {civilianField("LOCATIONWHENINJURED"), civilianField("FLOORATSTART")},
         QStringLiteral("Critical : Civilian Casualty Form - Story at Start is required if "
                        "General Location is = (2) In Building but not in area"),
         [](TAuditor& a) {
             return anyCivilian(a, [](const AuditRow& row) {
                 // A story of 0 counts as not entered. A negative one is not 0 and passes, and
                 // location "3", which C4 does cover, asks for no story.
                 return locationIs(row, "2") && row.integer(QStringLiteral("FLOORATSTART")) == 0;
             });
         },
         {}},
        {QStringLiteral("C6"),
         {civilianField("FLOORATSTART"), Kit::field(Kit::structure, "STORIESABOVEGRADE"),
          Kit::field(Kit::structure, "STORIESBELOWGRADE")},
         QStringLiteral("Critical : Civilian Casualty Form - Story at Start of Incident cannot "
                        "exceed the number of stories on the Structure Form."),
         [](TAuditor& a) { return aboveStoryLimit(a, "FLOORATSTART"); },
         {}},
        {QStringLiteral("C7"),
         {civilianField("LOCATIONWHENINJURED"), civilianField("FLOORWHENINJURED")},
         QStringLiteral("Critical : Civilian Casualty Form - Story where injured is required if "
                        "M2 = (2) In Building but not in area."),
         [](TAuditor& a) {
             return anyCivilian(a, [](const AuditRow& row) {
                 // The same test as C5 on the other story column. The two are separate rules, so a
                 // casualty lacking both stories is reported for both.
                 return locationIs(row, "2") &&
                        row.integer(QStringLiteral("FLOORWHENINJURED")) == 0;
             });
         },
         {}},
        {QStringLiteral("C8"),
         {civilianField("FLOORWHENINJURED"), Kit::field(Kit::structure, "STORIESABOVEGRADE"),
          Kit::field(Kit::structure, "STORIESBELOWGRADE")},
         QStringLiteral("Critical : Civilian Casualty Form - Story where injured cannot exceed "
                        "the number of storis on the Structure Form."),
         [](TAuditor& a) { return aboveStoryLimit(a, "FLOORWHENINJURED"); },
         {}},
    };
}

// C9 to C12: the count against the basic totals, and the person's required fields.
std::vector<AuditRule> personRules()
{
    return {
        {QStringLiteral("C9"),
         {civilianField("ID"), Kit::field(Kit::base, "OTHERFATALITIES"),
          Kit::field(Kit::base, "OTHERINJURIES")},
         QStringLiteral("Critical : Civilian Casualty Form - Total number of Casualties must "
                        "equal the Injuries + Fatalities on the Basic Form."),
         [](TAuditor& a) {
             // The base row is asked for because baseCount gives 0 without one, and the forms
             // would then fail against totals that do not exist. This section needs a civilian
             // form to run at all, so totals without forms are caught by B13 in the basic section.
             return a.RowExists(Kit::base) && a.facts().count(Kit::civilianCasualty) !=
                                                  baseCount(a, "OTHERFATALITIES", "OTHERINJURIES");
         },
         {}},
        {QStringLiteral("C10"),
         {civilianField("GENDER")},
         QStringLiteral("Critical : Civilian Casualty Form - 'Gender' of casualty is required."),
         [](TAuditor& a) {
             // One casualty without a gender fails the rule for the whole incident; the test does
             // not record which casualty it was.
             return anyCivilian(
                 a, [](const AuditRow& row) { return row.isEmpty(QStringLiteral("GENDER")); });
         },
         {}},
        {QStringLiteral("C11"),
         {civilianField("SEVERITY")},
         QStringLiteral(
             "Critical : Civilian Casualty Form - 'Severity' of casualty's injury is required."),
         [](TAuditor& a) {
             return anyCivilian(
                 a, [](const AuditRow& row) { return row.isEmpty(QStringLiteral("SEVERITY")); });
         },
         {}},
        {QStringLiteral("C12"),
         {civilianField("DOB"), civilianField("AGE")},
         QStringLiteral("Critical : Civilian Casualty Form - Casualty's Age or Date of Birth data "
                        "is required."),
         [](TAuditor& a) {
             return anyCivilian(a, [](const AuditRow& row) {
                 // Either field is enough: a casualty with an age and no date of birth passes.
                 return row.isEmpty(QStringLiteral("DOB")) && row.isEmpty(QStringLiteral("AGE"));
             });
         },
         {}},
    };
}

std::vector<AuditRule> civilianRules()
{
    // C0 goes first and does not stop the others: an incident of a wrong type still has its forms
    // tested by C1 to C12.
    std::vector<AuditRule> all{
        {QStringLiteral("C0"),
         {civilianField("ID"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral(
             "Civilian Casualty Forms cannot be used for Incident Types > 100 Series (Fires)"),
         [](TAuditor& a) { return a.RowExists(Kit::civilianCasualty) && !a.IsFireType(); },
         {}},
    };
    // The order of the functions sets the order of the rules. They must share one signature, or
    // the type of block cannot be deduced.
    for (auto block : {&timeAndFactorRules, &locationRules, &personRules})
        for (AuditRule& rule : block())
            all.push_back(std::move(rule));
    return all;
}

// V1 to V5. Without service casualty rows V1 to V4 have no row to fail on.
std::vector<AuditRule> serviceRules()
{
    return {
        {QStringLiteral("V1"),
         {serviceField("CAUSEOFFIREFIGHTERINJURY"), serviceField("OBJECTINVOLVEDININJURY")},
         QStringLiteral("Critical : Service Casualty Form - Object Involved is required if Cause "
                        "of Injury is (5) or (6)."),
         [](TAuditor& a) {
             // Cause and object are tested in the same row: an object on one casualty's form does
             // not serve for another's.
             return anyService(a, [](const AuditRow& row) {
                 const QString cause = QStringLiteral("CAUSEOFFIREFIGHTERINJURY");
                 return (row.is(cause, QStringLiteral("5")) ||
                         row.is(cause, QStringLiteral("6"))) &&
                        row.isEmpty(QStringLiteral("OBJECTINVOLVEDININJURY"));
             });
         },
         {}},
        {QStringLiteral("V2"),
         {serviceField("WHEREINJURYOCCURRED"), serviceField("STORYOFINJURY")},
         QStringLiteral("Critical : Service Casualty Form - Story of Injury is required when "
                        "Inside Structure or On Structure."),
         [](TAuditor& a) {
             return anyService(a, [](const AuditRow& row) {
                 const QString where = QStringLiteral("WHEREINJURYOCCURRED");
                 // Only the codes "5" and "6" ask for a story, and a story that reads as 0 counts
                 // as missing.
                 return (row.is(where, QStringLiteral("5")) ||
                         row.is(where, QStringLiteral("6"))) &&
                        row.wholeNumber(QStringLiteral("STORYOFINJURY")) == 0;
             });
         },
         {}},
        {QStringLiteral("V3"),
         {serviceField("SPECIFICLOCATION"), serviceField("VEHICLETYPE")},
         QStringLiteral("Critical : Service Casualty Form - Vehicle Type is required when "
                        "Specific Location is a vehicle."),
         [](TAuditor& a) {
             // Being static, the list can be used in the inner lambda without a capture, and it is
             // built once.
             static const QStringList vehicles{QStringLiteral("61"), QStringLiteral("63"),
                                               QStringLiteral("64"), QStringLiteral("65")};
             return anyService(a, [](const AuditRow& row) {
                 // The location must match a listed code exactly: "63" without a vehicle type
                 // fails, while "62" is not listed and passes.
                 return vehicles.contains(row.text(QStringLiteral("SPECIFICLOCATION"))) &&
                        row.isEmpty(QStringLiteral("VEHICLETYPE"));
             });
         },
         {}},
        {QStringLiteral("V4"),
         {serviceField("DATETIMEOFINJURY"), Kit::field(Kit::alarms, "ALARMDATE")},
         QStringLiteral("Critical : Service Casualty Form - Injury Date/Time may not preceed "
                        "Alarm Date/Time in Basic Fire module."),
         [](TAuditor& a) {
             const AuditRow* alarms = a.facts().first(Kit::alarms);
             // Without an alarm row the alarm is 0, and no injury time lies before that, so the
             // rule passes.
             const double alarm = alarms ? alarms->dateTime(QStringLiteral("ALARMDATE")) : 0;
             return anyService(a, [alarm](const AuditRow& row) {
                 // An injury at the very moment of the alarm passes. A form without an injury time
                 // reads as 0 and fails once an alarm time is given, unlike C1, where a missing
                 // time passes.
                 return row.dateTime(QStringLiteral("DATETIMEOFINJURY")) < alarm;
             });
         },
         {}},
        {QStringLiteral("V5"),
         {serviceField("ID"), Kit::field(Kit::base, "FIRESERVICEFATALITIES"),
          Kit::field(Kit::base, "FIRESERVICEINJURIES")},
         QStringLiteral("Critical : Service Casualty Form - Number of modules does not match "
                        "number of service casualties reported in Basic Fire module."),
         [](TAuditor& a) {
             // Exact in both directions: 1 death and 1 injury need 2 forms. With neither a base
             // row nor forms both sides are 0 and the rule passes.
             return a.facts().count(serviceCasualty) !=
                    baseCount(a, "FIRESERVICEFATALITIES", "FIRESERVICEINJURIES");
         },
         {}},
    };
}

} // namespace

const AuditSection& CasualtyRules::civilianSection()
{
    // The table named here is the condition for running: an incident without civilian casualty
    // rows skips the whole section.
    static const AuditSection civilianSection{QStringLiteral("AuditCivilianCasualty"),
                                              Kit::civilianCasualty, civilianRules()};
    return civilianSection;
}

const AuditSection& CasualtyRules::serviceSection()
{
    // The table is left empty so that the section also runs without service forms; otherwise V5
    // would miss totals that have no form behind them.
    static const AuditSection serviceSection{
        QStringLiteral("AuditServiceCasualty"), {}, serviceRules()};
    return serviceSection;
}

} // namespace fire
