#include "incidents/audit/rules/ApparatusRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

namespace {

using Kit = AuditRuleKit;

const QString apparatus = QStringLiteral("APPARATUSRESPONSE");

QString apparatusField(const char* column)
{
    return Kit::field(apparatus, column);
}

QString alarmField(const char* column)
{
    return Kit::field(Kit::alarms, column);
}

// One apparatus: its number and its times as day counts; a time is given when it is above 0.
struct Unit {
    int no;
    double dispatch, arrival, clear;

    explicit Unit(const AuditRow& row)
        : no(row.integer(QStringLiteral("APPARATUSNO"))),
          dispatch(row.dateTime(QStringLiteral("INSERVICEDATE"))),
          arrival(row.dateTime(QStringLiteral("ARRIVALDATE"))),
          clear(row.dateTime(QStringLiteral("CLEARDATE")))
    {
    }
};

using RowTexts = std::vector<Kit::Text> (*)(const Unit&);
using LeftOut = bool (*)(TAuditor&, const Unit&);

// The texts of one time rule: each apparatus row in the order read, each failing test of the
// row in the order of the rule, every text naming the apparatus. Rows the rule leaves out
// give nothing.
AuditFlow reportUnits(TAuditor& a, const AuditRule& rule, LeftOut leftOut, RowTexts texts)
{
    a.ApparatusMessages.clear();
    for (const AuditRow& row : a.OpenRows(apparatus)) {
        const Unit unit(row);
        if (leftOut && leftOut(a, unit))
            continue;
        const QString name = QStringLiteral("Apparatus ") + row.text(QStringLiteral("APPARATUSID"));
        for (const QString& text : Kit::failing(a, texts(unit)))
            a.ApparatusMessages << name + text;
    }
    for (const QString& message : a.ApparatusMessages)
        a.Report(rule.id, rule.fields, message);
    return AuditFlow::Continue;
}

// A time rule runs only on incident times that could be read, and only when its own
// condition holds.
AuditRule timeRule(const char* id, QStringList fields, bool (*runs)(TAuditor&), RowTexts texts,
                   LeftOut leftOut = nullptr)
{
    return {QString::fromLatin1(id),
            std::move(fields),
            {},
            {},
            [runs, texts, leftOut](TAuditor& a, const AuditRule& rule) {
                if (!a.ReadIncidentTimes() || (runs && !runs(a)))
                    return AuditFlow::Continue;
                return reportUnits(a, rule, leftOut, texts);
            }};
}

// A1: the dispatch against the incident's alarm and clearing and the unit's own times.
std::vector<Kit::Text> dispatchTexts(const Unit& u)
{
    return {
        {QStringLiteral(" Dispatch Date/Time may not preceed Incident Alarm Date/Time."),
         [u](TAuditor& a) { return u.dispatch > 0 && u.dispatch < a.AlarmDate; }},
        {QStringLiteral(" Dispatch Date/Time may not be after Incident Clear Date/Time."),
         [u](TAuditor& a) {
             return u.dispatch > 0 && a.ClearedDate > 0 && u.dispatch > a.ClearedDate;
         }},
        {QStringLiteral(" Arrival Date/Time may not preceed Dispatch Date/Time."),
         [u](TAuditor&) { return u.dispatch > 0 && u.arrival > 0 && u.arrival < u.dispatch; }},
        {QStringLiteral(" Clear Date/Time may not preceed Dispatch Date/Time."),
         [u](TAuditor&) { return u.dispatch > 0 && u.clear > 0 && u.clear < u.dispatch; }},
    };
}

// A2: the arrival against the incident's times and the unit's clearing.
std::vector<Kit::Text> arrivalTexts(const Unit& u)
{
    return {
        {QStringLiteral(" Arrival Date/Time may not preceed Alarm Date/Time."),
         [u](TAuditor& a) { return u.arrival > 0 && u.arrival < a.AlarmDate; }},
        {QStringLiteral(" Arrival Date/Time may not preceed Incident Arrival Date/Time."),
         [u](TAuditor& a) {
             return u.arrival > 0 && a.ArrivalDate > 0 && u.arrival < a.ArrivalDate;
         }},
        {QStringLiteral(" Arrival Date/Time may not be after Incident Cleared Date/Time."),
         [u](TAuditor& a) {
             return u.arrival > 0 && a.ClearedDate > 0 && u.arrival > a.ClearedDate;
         }},
        {QStringLiteral(" Arrival Date/Time may not be after Apparatus Cleared Date/Time."),
         [u](TAuditor&) { return u.arrival > 0 && u.clear > 0 && u.arrival > u.clear; }},
    };
}

// A3: a unit not cancelled clears no earlier than the incident's arrival, and its clearing
// lies within the incident's times. A unit that never arrived is no fault by itself: it may
// have been turned back without an action of its own.
std::vector<Kit::Text> clearTexts(const Unit& u)
{
    return {
        {QStringLiteral(" Apparatus Clear Time must be equal to/after Incident Arrival Time "
                        "unless Cancelled."),
         [u](TAuditor& a) {
             return u.clear > 0 && a.ArrivalDate > 0 && u.clear < a.ArrivalDate &&
                    !a.ApparatusCancelled(u.no);
         }},
        {QStringLiteral(" Arrival Date/Time may not preceed Alarm Date/Time."),
         [u](TAuditor& a) { return u.arrival > 0 && u.arrival < a.AlarmDate; }},
        {QStringLiteral(" Cleared Date/Time may not preceed Alarm Date/Time."),
         [u](TAuditor& a) { return u.clear > 0 && u.clear < a.AlarmDate; }},
        {QStringLiteral(" Arrival Date/Time may not be after than Cleared Date/Time."),
         [u](TAuditor&) { return u.clear > 0 && u.arrival > 0 && u.arrival > u.clear; }},
        {QStringLiteral(" Arrival Date/Time may not be after Last Unit Cleared Date/Time."),
         [u](TAuditor& a) {
             const double last = a.LastUnitCleared();
             return u.clear > 0 && u.arrival > 0 && last > 0 && u.arrival > last;
         }},
        {QStringLiteral(" Cleared Date/Time may not be after Incident Cleared Date/Time."),
         [u](TAuditor& a) { return u.clear > 0 && a.ClearedDate > 0 && u.clear > a.ClearedDate; }},
    };
}

std::vector<AuditRule> rules()
{
    const QStringList unitTimes{apparatusField("INSERVICEDATE"), apparatusField("ARRIVALDATE"),
                                apparatusField("CLEARDATE")};
    return {
        timeRule("A1", unitTimes + QStringList{alarmField("ALARMDATE"), alarmField("CLEAREDDATE")},
                 nullptr, &dispatchTexts),
        // Left out when the call was cancelled en route: its units' arrivals are not tested.
        timeRule(
            "A2",
            unitTimes + QStringList{alarmField("ALARMDATE"), alarmField("ARRIVALDATE"),
                                    alarmField("CLEAREDDATE"),
                                    Kit::field(Kit::actions, "ACTIONTAKEN")},
            [](TAuditor& a) { return !a.CancelledAction(); }, &arrivalTexts),
        // Leaves out a unit cancelled on its own that never cleared.
        timeRule(
            "A3",
            unitTimes + QStringList{alarmField("ALARMDATE"), alarmField("CLEAREDDATE"),
                                    Kit::field(QStringLiteral("APPARATUSACTION"), "CODE")},
            nullptr, &clearTexts,
            [](TAuditor& a, const Unit& u) { return u.clear <= 0 && a.ApparatusCancelled(u.no); }),
        {QStringLiteral("A4"),
         {apparatusField("APPARATUSUSE")},
         QStringLiteral("Critical : 'Apparatus Use' is a required field."),
         [](TAuditor& a) {
             return a.facts().any(apparatus, [](const AuditRow& row) {
                 return row.isEmpty(QStringLiteral("APPARATUSUSE"));
             });
         },
         {}},
    };
}

} // namespace

const AuditSection& ApparatusRules::section()
{
    static const AuditSection apparatusSection{QStringLiteral("AuditApparatus"), apparatus,
                                               rules()};
    return apparatusSection;
}

} // namespace fire
