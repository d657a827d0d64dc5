/*
 * Checks that the incident's alarm, arrival, controlled and cleared times come in that order. Each
 * rule reads them afresh from the first alarm row through timesOf, where 0 stands for a missing
 * time. Whether a time may be missing depends on the call being cancelled, on aid given and on a
 * wildland row. With such a row D2 takes the place of D3 and D4.
 */
#include "incidents/audit/rules/DateRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

namespace {

using Kit = AuditRuleKit;

// The incident's times as day counts, 0 when null or without an alarm row; given when
// above 0.
struct Times {
    // Kept apart from the times, since an alarm of 0 alone does not tell a missing row from an
    // empty date.
    bool row = false;
    double alarm = 0, arrival = 0, controlled = 0, cleared = 0;
};

Times timesOf(TAuditor& a)
{
    Times t;
    if (const AuditRow* row = a.facts().first(Kit::alarms)) {
        t.row = true;
        t.alarm = row->dateTime(QStringLiteral("ALARMDATE"));
        t.arrival = row->dateTime(QStringLiteral("ARRIVALDATE"));
        t.controlled = row->dateTime(QStringLiteral("CONTROLLEDDATE"));
        t.cleared = row->dateTime(QStringLiteral("CLEAREDDATE"));
    }
    return t;
}

bool given(double moment)
{
    return moment > 0;
}

bool isCancelledCall(TAuditor& a)
{
    // Looks at the incident type; a.CancelledAction() is a separate question, and the rules below
    // ask both.
    return a.IncidentType == QLatin1String("611");
}

QString field(const char* column)
{
    return Kit::field(Kit::alarms, column);
}

std::vector<AuditRule> rules()
{
    return {
        {QStringLiteral("D1"),
         {field("ARRIVALDATE"), field("ALARMDATE")},
         QStringLiteral("Critical : Incident Arrival Date/Times are not valid."),
         [](TAuditor& a) {
             const Times t = timesOf(a);
             if (isCancelledCall(a) || !t.row)
                 return false;
             if (a.CancelledAction())
                 return t.arrival < t.alarm;
             // A missing arrival passes here; D4 asks for it when the incident has been cleared.
             return given(t.arrival) && t.arrival < t.alarm;
         },
         {}},
        {QStringLiteral("D2"),
         {field("CONTROLLEDDATE")},
         QStringLiteral("Critical : Incident Controlled Date/Time are required for Wildland Fire "
                        "Incident Types."),
         [](TAuditor& a) {
             // Only the presence is tested: the order of a wildland fire's controlled time is not
             // looked at.
             return !a.IsAidGiven() && a.RowExists(Kit::wildland) && !given(timesOf(a).controlled);
         },
         {}},
        {QStringLiteral("D3"),
         {field("CONTROLLEDDATE"), field("ALARMDATE"), field("ARRIVALDATE")},
         QStringLiteral("Critical : Incident Controlled Date/Times are not valid."),
         [](TAuditor& a) {
             if (a.IsAidGiven() || a.RowExists(Kit::wildland))
                 return false;
             const Times t = timesOf(a);
             if (!t.row || !given(t.controlled))
                 return false;
             // A call with a cancelled action may have no controlled time at all. Otherwise alarm
             // 10.0, arrival 10.5 and controlled 10.2 fails, being before the arrival.
             return a.CancelledAction() || t.controlled < t.alarm || t.controlled < t.arrival;
         },
         {}},
        {QStringLiteral("D4"),
         {field("CLEAREDDATE"), field("ALARMDATE"), field("ARRIVALDATE"), field("CONTROLLEDDATE")},
         QStringLiteral("Critical : Incident Cleared Date/Times are not valid."),
         [](TAuditor& a) {
             if (a.RowExists(Kit::wildland))
                 return false;
             const Times t = timesOf(a);
             if (!given(t.cleared))
                 return true;
             if (!t.row)
                 return false;
             // A missing time is 0, so it cannot be later than the cleared time and drops out of
             // the last line by itself. The lines above need given() because there the missing
             // time would be the smaller one.
             return (!isCancelledCall(a) && !given(t.arrival)) ||
                    (given(t.arrival) && t.arrival < t.alarm) ||
                    (given(t.controlled) && (t.controlled < t.alarm || t.controlled < t.arrival)) ||
                    (t.cleared < t.alarm || t.cleared < t.arrival || t.cleared < t.controlled);
         },
         {}},
    };
}

} // namespace

const AuditSection& DateRules::section()
{
    static const AuditSection dates{QStringLiteral("AuditDates"), {}, rules()};
    return dates;
}

} // namespace fire
