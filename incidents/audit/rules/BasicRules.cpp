/*
 * Holds the ordered checks on an incident's base record and the tables next to it, handed out as
 * one section. A rule carries either a test, which returns true when the incident fails, or an
 * action, which steers the run. Tests read rows through a.facts() and leave what they found in the
 * auditor, such as ActionCode, Exposure and LocationType. The order of the list matters: B7 can
 * end the section before B8 and the rules behind it are reached. B7 and B8 share one helper, which
 * reports a missing alarm date and then runs the dates section.
 */
#include "incidents/audit/rules/BasicRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/rules/DateRules.h"
#include "incidents/audit/TAuditor.h"

#include <QRegularExpression>

namespace fire {

namespace {

using Kit = AuditRuleKit;

// Actions allowed by type beyond the codes 11 and 13 to 17 that most types may not use.
bool narrowlyAllowed(int type, int action)
{
    // Type 545 with action 25 passes and with action 35 fails, since 30 to 49 are closed to this
    // range.
    if (Kit::within(type, 540, 549))
        return action == 0 || Kit::within(action, 20, 29) || Kit::within(action, 50, 99);
    // Nothing from 20 to 49 is open here: action 32 fails for type 715 but passes for type 735.
    if (Kit::within(type, 710, 719) || Kit::within(type, 900, 999))
        return action == 0 || Kit::within(action, 50, 89);
    // Differs from the next range in its upper end alone: action 95 passes for type 725 and fails
    // for type 735.
    if (Kit::within(type, 720, 729))
        return action == 0 || Kit::within(action, 20, 39) || Kit::within(action, 50, 99);
    if (Kit::within(type, 730, 749))
        return action == 0 || Kit::within(action, 20, 39) || Kit::within(action, 50, 89);
    // A type outside the ranges above is not narrowed, so for type 321 the broad test of
    // findInvalidAction is the one that can refuse an action.
    return true;
}

// The first action not allowed for the type ("UU" left out): the broad test over every
// row first, the narrower one only when that found nothing.
bool findInvalidAction(TAuditor& a)
{
    // Leaves the failing code in a.ActionCode and returns true. When nothing fails, ActionCode
    // keeps whatever it held before, so it means something only after a true result.
    const int type = a.TypeCode;
    // The codes are collected first so that both passes walk the same list in row order. An
    // incident whose actions are all "UU" ends up with an empty list and passes.
    std::vector<int> codes;
    for (const AuditRow& row : a.facts().rows(Kit::actions))
        if (!AuditConventions::isUnknown(row.text(QStringLiteral("ACTIONTAKEN"))))
            codes.push_back(row.readsAs(QStringLiteral("ACTIONTAKEN")));
    // The gaps leave out 561, 631 and 632 besides the types below 200. Type 561 with action 11
    // passes here, and passes the narrow test too because none of its ranges holds 561; type 611
    // with action 14 is refused.
    if (Kit::within(type, 200, 560) || Kit::within(type, 562, 630) || Kit::within(type, 633, 999))
        for (int code : codes)
            if (code == 11 || Kit::within(code, 13, 17)) {
                // The code must be stored before returning, since the text of B6 has an {action}
                // placeholder for it.
                a.ActionCode = code;
                return true;
            }
    // Runs after the whole broad pass, which decides what is named: for type 715 with actions 30
    // and 11, in that order, the broad pass skips 30 and 11 is reported, although 30 would fail
    // here.
    for (int code : codes)
        if (!narrowlyAllowed(type, code)) {
            a.ActionCode = code;
            return true;
        }
    return false;
}

bool isTypeCode(TAuditor& a)
{
    // Trimmed so that blanks around the code do not fail the pattern; the auditor's own
    // IncidentType is not changed.
    const QString type = a.IncidentType.trimmed();
    static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    // The shape is tested before the lookup: "99" and "1110" fail without the code list being
    // asked, and "111" must also be in the list.
    return threeDigits.match(type).hasMatch() &&
           a.facts().inCodeList(QStringLiteral("INCIDENT TYPE"), type);
}

int baseInteger(TAuditor& a, const QString& column)
{
    // A missing base row counts as 0, so callers can add the results without testing for the row
    // themselves.
    const AuditRow* row = a.facts().first(Kit::base);
    return row ? row->integer(column) : 0;
}

// A pre-incident value, when given, covers the loss.
bool valueBelowLoss(TAuditor& a, const QString& value, const QString& loss)
{
    const AuditRow* row = a.facts().first(Kit::base);
    // Value 20000 with loss 25000 fails, and an equal pair passes. A loss with no value given is
    // not compared, so it passes as well.
    return row && row->isGiven(value) && row->integer(value) < row->integer(loss);
}

const AuditRow* structureRow(TAuditor& a)
{
    return a.facts().first(Kit::structure);
}

// The location type of the address, kept for the run; the address row when it is given.
const AuditRow* locatedAddress(TAuditor& a)
{
    const AuditRow* row = a.facts().first(Kit::address);
    if (!row || row->isEmpty(QStringLiteral("LOCATIONTYPE")))
        return nullptr;
    // Set only when a row is returned. After a null result LocationType may still hold an earlier
    // value, which is why the callers test the row before they compare it.
    a.LocationType = row->text(QStringLiteral("LOCATIONTYPE"));
    return row;
}

// Every incident needs an alarm date, a cancelled call with aid given too. The dates are
// tested when the alarm row exists, and on a cancelled call with aid given in any case.
AuditFlow alarmAndDates(TAuditor& a, bool datesWithoutRow)
{
    // The rule is reported under B8 whichever of the entries B7 and B8 led here, and it has no
    // test because the caller has already decided that it fails.
    static const AuditRule alarmRequired{QStringLiteral("B8"),
                                         {Kit::field(Kit::alarms, "ALARMDATE")},
                                         QStringLiteral("Critical : Alarm Date/Time is required."),
                                         {},
                                         {}};
    const AuditRow* row = a.facts().first(Kit::alarms);
    // A missing alarm row and an empty alarm date give the same report.
    if (!row || row->isEmpty(QStringLiteral("ALARMDATE")))
        a.Report(alarmRequired);
    // An existing row with an empty alarm date still has its dates tested, so one incident can get
    // this report and those of the dates section together.
    if (row || datesWithoutRow)
        DateRules::section().run(a);
    // A missing alarm date does not stop the section. B7 ignores this result and returns its own.
    return AuditFlow::Continue;
}

QString baseField(const char* column)
{
    return Kit::field(Kit::base, column);
}

std::vector<AuditRule> rules()
{
    // The parts of an entry are its code, the fields it concerns, the message, the test and the
    // action. The run follows the list from the top, so a new rule placed behind B7 is skipped for
    // cancelled calls with aid given.
    return {
        {QStringLiteral("B0"),
         {baseField("INCIDENTTYPE")},
         QStringLiteral("Critical : 'Incident Type' {type} is not a valid incident type code."),
         [](TAuditor& a) { return !isTypeCode(a); },
         {}},
        {QStringLiteral("B1"),
         {baseField("EXPOSURE"), baseField("INCIDENTTYPE")},
         QStringLiteral("Critical : 'Exposure Number' cannot be greater than 0. This number must "
                        "be ascending, incrementally, beginning with 000.  'Incident Type' is not "
                        "100 series (Fires)"),
         [](TAuditor& a) {
             // The exposure is refreshed from the row before it is tested; without a base row the
             // value already in the auditor is used.
             if (const AuditRow* row = a.facts().first(Kit::base))
                 a.Exposure = row->text(QStringLiteral("EXPOSURE"));
             // The number matters only outside the fire types: exposure "001" fails for such an
             // incident, while a fire type may carry it.
             return !a.IsFireType() && AuditConventions::wholeNumber(a.Exposure) > 0;
         },
         {}},
        {QStringLiteral("B2"),
         {Kit::field(Kit::structure, "STRUCTURETYPE"), baseField("INCIDENTTYPE")},
         QStringLiteral("Critical : 'If Incident Type is 111 or 113-118 then 'Structure Type' may "
                        "only be 1 or 2 if Structure Fire Module is present"),
         [](TAuditor& a) {
             // Other types, and incidents for which the year gate is closed, leave before the
             // structure row is read.
             if (!a.YearGateOpen() || !(a.TypeCode == 111 || a.IsConfinedType()))
                 return false;
             const AuditRow* row = structureRow(a);
             // No structure row passes: the rule limits what the form may say and does not ask for
             // one.
             return row && !row->is(QStringLiteral("STRUCTURETYPE"), QStringLiteral("1")) &&
                    !row->is(QStringLiteral("STRUCTURETYPE"), QStringLiteral("2"));
         },
         {}},
        {QStringLiteral("B3"),
         {Kit::field(Kit::actions, "ACTIONTAKEN")},
         QStringLiteral("Critical : At least one 'Actions Taken' is required."),
         [](TAuditor& a) { return !a.RowExists(Kit::actions); },
         {}},
        {QStringLiteral("B4"),
         {Kit::field(Kit::actions, "ACTIONTAKEN"), baseField("INCIDENTTYPE")},
         QStringLiteral("Critical : 'Actions Taken' cancelled en-route, 'Incident Type' not "
                        "cancelled en-route."),
         [](TAuditor& a) {
             // Requiring an action row leaves an incident without actions to B3. B4 and B5 mirror
             // each other, so they stay silent when type and action agree, both cancelled or both
             // not.
             return a.YearGateOpen() && a.RowExists(Kit::actions) && a.CancelledAction() &&
                    a.IncidentType != QLatin1String("611");
         },
         {}},
        {QStringLiteral("B5"),
         {baseField("INCIDENTTYPE"), Kit::field(Kit::actions, "ACTIONTAKEN")},
         QStringLiteral("Critical : 'Incident Type' cancelled en-route, Incident 'Actions Taken' "
                        "not cancelled en-route."),
         [](TAuditor& a) {
             return a.YearGateOpen() && a.RowExists(Kit::actions) &&
                    a.IncidentType == QLatin1String("611") && !a.CancelledAction();
         },
         {}},
        {QStringLiteral("B6"),
         {Kit::field(Kit::actions, "ACTIONTAKEN"), baseField("INCIDENTTYPE")},
         QStringLiteral("Critical : Invalid action type {action} in 'Actions Taken' for incident "
                        "type {type}."),
         [](TAuditor& a) { return a.RowExists(Kit::actions) && findInvalidAction(a); },
         {}},
        // A cancelled call on which aid was given: its alarm and dates, and nothing after.
        {QStringLiteral("B7"),
         {baseField("INCIDENTTYPE"), baseField("MUTUALAID")},
         {},
         {},
         [](TAuditor& a, const AuditRule&) {
             // Type 611 without aid given goes on to B8 and the rules after it like other
             // incidents.
             if (!(a.TypeCode == 611 && a.IsAidGiven()))
                 return AuditFlow::Continue;
             alarmAndDates(a, true);
             // Ending here keeps B8 from reporting the alarm date and running the dates a second
             // time.
             return AuditFlow::EndSection;
         }},
        {QStringLiteral("B8"),
         {Kit::field(Kit::alarms, "ALARMDATE")},
         {},
         {},
         [](TAuditor& a, const AuditRule&) { return alarmAndDates(a, false); }},
        {QStringLiteral("B9"),
         {baseField("PROPERTYVALUE"), baseField("PROPERTYLOSS")},
         QStringLiteral("Critical : Dollar Loss - If 'Pre-Incident Property' value entered, then "
                        "it must be >= 'Property Losses'"),
         [](TAuditor& a) {
             return valueBelowLoss(a, QStringLiteral("PROPERTYVALUE"),
                                   QStringLiteral("PROPERTYLOSS"));
         },
         {}},
        {QStringLiteral("B10"),
         {baseField("CONTENTSVALUE"), baseField("CONTENTSLOSS")},
         QStringLiteral("Critical : Dollar Loss - If 'Pre-Incident Contents' value entered, then "
                        "it must be >= 'Contents Losses'"),
         [](TAuditor& a) {
             return valueBelowLoss(a, QStringLiteral("CONTENTSVALUE"),
                                   QStringLiteral("CONTENTSLOSS"));
         },
         {}},
        {QStringLiteral("B11"),
         {baseField("INCIDENTTYPE"), baseField("PROPERTYLOSS"), baseField("OTHERFATALITIES"),
          baseField("FIRESERVICEFATALITIES")},
         QStringLiteral("Critical : If Incident Type Between 113-118 then Property Loss cannot be "
                        "> $5,000 or Civilian Deaths cannot be > 0 or Fire Service Deaths cannot "
                        "be > 0."),
         [](TAuditor& a) {
             const AuditRow* row = a.facts().first(Kit::base);
             // The type is taken from the base row itself, not from a.TypeCode; without a row
             // there are no losses to judge.
             if (!row ||
                 !TAuditor::IsConfinedType(row->wholeNumber(QStringLiteral("INCIDENTTYPE"))))
                 return false;
             // The loss limit itself is allowed: 5000 passes and 5001 fails. A single death of
             // either kind fails whatever the loss is.
             return row->integer(QStringLiteral("PROPERTYLOSS")) > 5000 ||
                    row->integer(QStringLiteral("FIRESERVICEFATALITIES")) > 0 ||
                    row->integer(QStringLiteral("OTHERFATALITIES")) > 0;
         },
         {}},
        {QStringLiteral("B12"),
         {baseField("DETECTORALERTEDOCCUPANTS"), Kit::field(Kit::structure, "DETECTORPRESENCE")},
         QStringLiteral("Critical : If Detector Type on Basic Form = 'Yes' then Detector Type on "
                        "Structure Fire Form must = 'Present'."),
         [](TAuditor& a) {
             const AuditRow* row = a.facts().first(Kit::base);
             // The rule works one way: a structure form with a detector asks nothing of a base row
             // that is silent about it.
             if (!row || !row->is(QStringLiteral("DETECTORALERTEDOCCUPANTS"), QStringLiteral("1")))
                 return false;
             const AuditRow* fire = structureRow(a);
             return fire && !fire->is(QStringLiteral("DETECTORPRESENCE"), QStringLiteral("1"));
         },
         {}},
        {QStringLiteral("B13"),
         {baseField("OTHERFATALITIES"), baseField("OTHERINJURIES"),
          Kit::field(Kit::civilianCasualty, "ID")},
         QStringLiteral("Critical : Required 'Civilian Casualty' forms have not been completed.  "
                        "Create forms or adjust 'Casualty Totals.'"),
         [](TAuditor& a) {
             // The numbers must match exactly: 1 death and 2 injuries need 3 forms, and both 2 and
             // 4 forms fail. Without a base row the sum is 0, so an existing form fails.
             return baseInteger(a, QStringLiteral("OTHERFATALITIES")) +
                        baseInteger(a, QStringLiteral("OTHERINJURIES")) !=
                    a.facts().count(Kit::civilianCasualty);
         },
         {}},
        {QStringLiteral("B14"),
         {Kit::field(Kit::address, "LOCATIONTYPE"), Kit::field(Kit::address, "CROSSSTREET")},
         QStringLiteral("Critical : 'Intersection' location type requires a valid 'Cross Street' "
                        "designation."),
         [](TAuditor& a) {
             // The row is fetched first because that call also sets the LocationType compared
             // next.
             const AuditRow* row = locatedAddress(a);
             return row && a.LocationType == QLatin1String("2") &&
                    row->isEmpty(QStringLiteral("CROSSSTREET"));
         },
         {}},
        {QStringLiteral("B14"),
         {Kit::field(Kit::address, "LOCATIONTYPE"), Kit::field(Kit::address, "DIRECTIONS")},
         QStringLiteral("Critical : 'Directions' location type requires valid 'Directions' "
                        "information."),
         [](TAuditor& a) {
             // Shares its code with the entry above. A location type cannot be "2" and "6" at
             // once, so at most one of the two fails.
             const AuditRow* row = locatedAddress(a);
             return row && a.LocationType == QLatin1String("6") &&
                    row->isEmpty(QStringLiteral("DIRECTIONS"));
         },
         {}},
        {QStringLiteral("B15"),
         {baseField("WILDLANDFLAG"), baseField("INCIDENTTYPE")},
         QStringLiteral("Critical : Wildland option not valid for incident type {type}."),
         [](TAuditor& a) {
             const AuditRow* row = a.facts().first(Kit::base);
             // Only the value 1 counts as the option being chosen; other values pass for every
             // type.
             return row && !a.IsWildlandFlagType() &&
                    row->integer(QStringLiteral("WILDLANDFLAG")) == 1;
         },
         {}},
    };
}

} // namespace

const AuditSection& BasicRules::section()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good and later runs share the same rules. They must therefore keep no state of one incident
    // in themselves.
    static const AuditSection basic{QStringLiteral("AuditBasic"), {}, rules()};
    return basic;
}

} // namespace fire
