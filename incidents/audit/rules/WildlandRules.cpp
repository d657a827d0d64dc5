/*
 * Audits the wildland module by first sorting the incident by type and by whether a wildland row
 * exists. A wildland type with the row goes into the module section, which tests the form's fields
 * and, when the year gate is open, the ignition rules. The other cases are settled by W12 and W13
 * without reading the row. The field tests dereference the row unchecked, so they may run only
 * behind the layer that has confirmed it exists.
 */
#include "incidents/audit/rules/WildlandRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

namespace {

using Kit = AuditRuleKit;

const QString wildlandFactors = QStringLiteral("WILDLANDFACTORS");
const QString wildlandHumanFactors = QStringLiteral("WILDLANDHUMANFACTORS");

QString wildlandField(const char* column)
{
    return Kit::field(Kit::wildland, column);
}

// The wildland row; the field rules run only when there is one.
const AuditRow& wildlandRow(TAuditor& a)
{
    // The pointer is not tested: with no row this would dereference null. A rule that uses this,
    // or the helpers built on it, belongs inside the W1 to W11 layer.
    return *a.facts().first(Kit::wildland);
}

bool wildlandEmpty(TAuditor& a, const char* column)
{
    return wildlandRow(a).isEmpty(QString::fromLatin1(column));
}

// Only code 1 counts as known; for another code or a blank one, W7 and W8 ask for nothing.
bool personKnown(TAuditor& a)
{
    return wildlandRow(a).is(QStringLiteral("RESPONSIBLEPERSON"), QStringLiteral("1"));
}

// Latitude and longitude locate the fire when their product, in single precision, is not 0;
// otherwise the public land survey must be given in full.
bool locationComplete(const AuditRow& row)
{
    const QString latitude = QStringLiteral("LATITUDE");
    const QString longitude = QStringLiteral("LONGITUDE");
    // Both must be filled in before their values count; one alone leads to the land survey check.
    if (row.isGiven(latitude) && row.isGiven(longitude)) {
        const float product = static_cast<float>(row.value(latitude).toDouble()) *
                              static_cast<float>(row.value(longitude).toDouble());
        // Latitude 45.5 and longitude -122.5 give a product far from 0 and settle the location. If
        // either is 0 the product is 0, and the survey columns decide instead.
        if (product != 0.0f)
            return true;
    }
    // One blank column among the seven makes the survey incomplete. A full survey is enough even
    // when the coordinates are missing or 0.
    for (const char* column : {"TOWNSHIP", "NORTHSOUTHFLAG", "RANGE", "EASTWESTFLAG", "SECTION",
                               "SUBSECTION", "MERIDIAN"})
        if (row.isEmpty(QString::fromLatin1(column)))
            return false;
    return true;
}

// W1 to W8: the other form, and the fields of this one.
std::vector<AuditRule> formRules()
{
    // Every rule here but W1 reads the wildland row directly. W1 needs no test of that row: this
    // section runs only when it exists, so finding a fire module as well means both forms were
    // used.
    return {
        {QStringLiteral("W1"),
         {Kit::field(Kit::fireModule, "ID"), wildlandField("ID")},
         QStringLiteral("Critical : Use either the Wildland Form or the Fire Form."),
         [](TAuditor& a) { return a.RowExists(Kit::fireModule); },
         {}},
        {QStringLiteral("W2"),
         {wildlandField("AREATYPE")},
         QStringLiteral("Critical : Wildland Form - 'Area Type' is a required field."),
         [](TAuditor& a) { return wildlandEmpty(a, "AREATYPE"); },
         {}},
        {QStringLiteral("W3"),
         {wildlandField("FIRECAUSE")},
         QStringLiteral("Critical : Wildland Form - 'Fire Cause' is a required field."),
         [](TAuditor& a) { return wildlandEmpty(a, "FIRECAUSE"); },
         {}},
        {QStringLiteral("W4"),
         {wildlandField("TOTALACRESBURNED")},
         QStringLiteral("Critical : Wildland Form - 'Total Acres Burned' is a required field."),
         [](TAuditor& a) {
             const auto acres = AuditConventions::wholeValue(
                 wildlandRow(a).value(QStringLiteral("TOTALACRESBURNED")));
             // The result may hold no value, so that is tested before it is dereferenced. Acres
             // that give no whole value fail in the same way as 0.
             return !acres || *acres == 0;
         },
         {}},
        {QStringLiteral("W5"),
         {wildlandField("TYPERIGHTOFWAY")},
         QStringLiteral("Critical : Wildland Form - 'Type of Right Of Way' is a required field."),
         [](TAuditor& a) { return wildlandEmpty(a, "TYPERIGHTOFWAY"); },
         {}},
        {QStringLiteral("W6"),
         {wildlandField("LATITUDE"), wildlandField("LONGITUDE"), wildlandField("TOWNSHIP"),
          wildlandField("NORTHSOUTHFLAG"), wildlandField("RANGE"), wildlandField("EASTWESTFLAG"),
          wildlandField("SECTION"), wildlandField("SUBSECTION"), wildlandField("MERIDIAN")},
         QStringLiteral("Critical : Wildland Form - Location data is incomplete."),
         [](TAuditor& a) { return !locationComplete(wildlandRow(a)); },
         {}},
        {QStringLiteral("W7"),
         {wildlandField("RESPONSIBLEPERSON"), wildlandField("GENDER")},
         QStringLiteral("Critical : Wildland Form - If Person Responsible is known then 'Gender' "
                        "is required."),
         [](TAuditor& a) { return personKnown(a) && wildlandEmpty(a, "GENDER"); },
         {}},
        {QStringLiteral("W8"),
         {wildlandField("RESPONSIBLEPERSON"), wildlandField("PERSONACTIVITY")},
         QStringLiteral("Critical : Wildland Form - If Person Responsible is known then 'Activity "
                        "of Person' is required."),
         [](TAuditor& a) { return personKnown(a) && wildlandEmpty(a, "PERSONACTIVITY"); },
         {}},
    };
}

// W9 to W11: what caused the ignition, asked for from the 2012 alarms on.
std::vector<AuditRule> ignitionRules()
{
    // W9 and W10 look for rows in the two factor tables rather than for a field of the wildland
    // row, so one row in each table satisfies them.
    return {
        {QStringLiteral("W9"),
         {Kit::field(wildlandFactors, "CODE")},
         QStringLiteral("Critical : Wildland Form - 'Factors Contributing to Ignition' is a "
                        "required field."),
         [](TAuditor& a) { return !a.RowExists(wildlandFactors); },
         {}},
        {QStringLiteral("W10"),
         {Kit::field(wildlandHumanFactors, "CODE")},
         QStringLiteral("Critical : Wildland Form - 'Human Factors Contributing to Ignition' is a "
                        "required field."),
         [](TAuditor& a) { return !a.RowExists(wildlandHumanFactors); },
         {}},
        // A further exposure caught from the first: its heat source is that fire.
        {QStringLiteral("W11"),
         {wildlandField("HEATSOURCE"), Kit::field(Kit::base, "EXPOSURE")},
         QStringLiteral("Critical : Wildland Form - 'Heat Source' is a required field."),
         [](TAuditor& a) {
             // The exposure is compared as text: "0" makes the heat source required, while "1"
             // passes with it blank.
             return a.Exposure == QLatin1String("0") && wildlandEmpty(a, "HEATSOURCE");
         },
         {}},
    };
}

const AuditSection& ignitionSection()
{
    // Has no table name of its own; the year gate on the layer in moduleRules decides whether it
    // runs.
    static const AuditSection ignition{
        QStringLiteral("AuditWildlandIgnition"), {}, ignitionRules()};
    return ignition;
}

std::vector<AuditRule> moduleRules()
{
    std::vector<AuditRule> all = formRules();
    // The list returned by formRules is this function's own copy, so adding to it changes nothing
    // elsewhere. The layer goes last to keep the rules in number order, W1 to W8 before W9 to W11.
    all.push_back(Kit::layer(
        QStringLiteral("W9-W11"), [](TAuditor& a) { return a.YearGateOpen(); }, &ignitionSection));
    return all;
}

const AuditSection& moduleSection()
{
    static const AuditSection module{QStringLiteral("AuditWildlandModule"), {}, moduleRules()};
    return module;
}

// Of the four cases of type and row, each has its own rules: a wildland type with the row
// has its fields tested, one without it may be asked for the form, a row on another type is
// refused, and no row on another type gives nothing.
std::vector<AuditRule> rules()
{
    // The three conditions exclude one another, so an incident meets at most one of these entries.
    // Changing the type or row test in one means checking the other two, or a case could be
    // reported twice or not at all.
    return {
        Kit::layer(
            QStringLiteral("W1-W11"),
            [](TAuditor& a) { return a.IsWildlandType() && a.RowExists(Kit::wildland); },
            &moduleSection),
        {QStringLiteral("W12"),
         {Kit::field(Kit::base, "WILDLANDFLAG"), wildlandField("ID")},
         QStringLiteral("The Wildland Form is required when the Wildland Flag is checked on the "
                        "basic Incident 'Locations' tab."),
         [](TAuditor& a) {
             // When the row exists its fields are tested by W1 to W11, and another type is left to
             // W13, so neither is a matter for this rule.
             if (!a.IsWildlandType() || a.RowExists(Kit::wildland))
                 return false;
             const AuditRow* base = a.facts().first(Kit::base);
             // A wildland type alone does not make the form required: the flag must be 1. Without
             // a base row the rule passes.
             return base && base->integer(QStringLiteral("WILDLANDFLAG")) == 1;
         },
         {}},
        {QStringLiteral("W13"),
         {wildlandField("ID"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Wildland Form not allowed with incident type {type}."),
         [](TAuditor& a) { return !a.IsWildlandType() && a.RowExists(Kit::wildland); },
         {}},
    };
}

} // namespace

const AuditSection& WildlandRules::section()
{
    // Built at the first call and shared by all later ones; the reference stays valid until the
    // program ends.
    static const AuditSection wildlandSection{QStringLiteral("AuditWildland"), {}, rules()};
    return wildlandSection;
}

} // namespace fire
