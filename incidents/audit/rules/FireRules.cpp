#include "incidents/audit/rules/FireRules.h"

#include "incidents/audit/TAuditor.h"

#include <QDate>
#include <QRegularExpression>

namespace fire {

namespace {

const QString base = QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION");
const QString fireModule = QStringLiteral("FIRESPECIFICS");
const QString materials = QStringLiteral("ONSITEMATERIALS");
const QString factors = QStringLiteral("FACTORSCONTRIBUTINGTOIGNITION");
const QString humanFactors = QStringLiteral("HUMANFACTORS");
const QString suppression = QStringLiteral("SUPPRESSIONFACTORS");
const QString mobile = QStringLiteral("MOBILEPROPERTY");
const QString equipment = QStringLiteral("EQUIPMENTINVOLVED");
const QString structure = QStringLiteral("FIRESTRUCTURE");
const QString wildland = QStringLiteral("WILDLANDINCIDENT");
const QString alarms = QStringLiteral("ALARM_STATISTICS");

bool within(int code, int low, int high)
{
    return code >= low && code <= high;
}

QString field(const QString& table, const char* column)
{
    return table + QLatin1Char('.') + QString::fromLatin1(column);
}

QString fireField(const char* column)
{
    return field(fireModule, column);
}

// The fire row; the field rules run only when there is one.
const AuditRow& fireRow(TAuditor& a)
{
    return *a.facts().first(fireModule);
}

int fireInteger(TAuditor& a, const char* column)
{
    return fireRow(a).integer(QString::fromLatin1(column));
}

int fireReadsAs(TAuditor& a, const char* column)
{
    return fireRow(a).readsAs(QString::fromLatin1(column));
}

bool exposureZero(const TAuditor& a)
{
    return a.Exposure == QLatin1String("0");
}

// The fire types whose property use the module must describe.
bool propertyUseType(const TAuditor& a)
{
    return within(a.TypeCode, 100, 112) || within(a.TypeCode, 119, 199);
}

int propertyUse(TAuditor& a)
{
    const AuditRow* row = a.facts().first(base);
    return row ? row->readsAs(QStringLiteral("PROPERTYUSE")) : 0;
}

bool anyCode(TAuditor& a, const QString& table, const std::function<bool(const AuditRow&)>& test)
{
    return a.facts().any(table, test);
}

bool humanFactorSeven(TAuditor& a)
{
    return anyCode(a, humanFactors, [](const AuditRow& row) {
        return row.is(QStringLiteral("CODE"), QStringLiteral("7"));
    });
}

// Mobile property involved in the fire: the flag is given and is not None.
bool mobileInvolved(TAuditor& a)
{
    const AuditRow& row = fireRow(a);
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
    const AuditRow* row = a.facts().first(alarms);
    const double alarm = row ? row->dateTime(QStringLiteral("ALARMDATE")) : 0;
    const int year = alarm > 0 ? AuditConventions::yearOf(alarm) : QDate::currentDate().year();
    return year + 1;
}

bool validModelYear(TAuditor& a, const QString& text)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(text).hasMatch() && within(text.toInt(), 1900, newestModelYear(a));
}

const AuditRow* mobileRow(TAuditor& a)
{
    return a.facts().first(mobile);
}

const AuditRow* equipmentRow(TAuditor& a)
{
    return a.facts().first(equipment);
}

bool equipmentNotNone(const AuditRow& row)
{
    return !row.is(QStringLiteral("EQUIPMENTTYPE"), QStringLiteral("NNN"));
}

// Several texts from one rule: each test that fails adds its own.
struct Part {
    QString text;
    std::function<bool(TAuditor&)> fails;
};

AuditFlow reportParts(TAuditor& a, const AuditRule& rule, const std::vector<Part>& parts)
{
    for (const Part& part : parts)
        if (part.fails(a))
            a.Report(rule.id, rule.fields, part.text);
    return AuditFlow::Continue;
}

// F2 to F30: the fields of the module, when it is there.
std::vector<AuditRule> fieldRules()
{
    return {
        {QStringLiteral("F2"),
         {field(base, "PROPERTYUSE"), fireField("NUMBERRESIDENTIAL")},
         QStringLiteral("Critical : Property Use - 'Number of Residential' in a 'Residential "
                        "Property Involved' in a Fire must be greater than 0."),
         [](TAuditor& a) {
             return propertyUseType(a) && within(propertyUse(a), 400, 499) &&
                    fireInteger(a, "NUMBERRESIDENTIAL") == 0;
         },
         {}},
        {QStringLiteral("F3"),
         {field(base, "PROPERTYUSE"), field(materials, "MATERIALCODE")},
         QStringLiteral("Critical : Property Use - 'On-Site Materials' on the Fire Form must be "
                        "entered (none is a valid entry) otherwise the field is optional."),
         [](TAuditor& a) {
             return propertyUseType(a) && within(propertyUse(a), 500, 899) &&
                    !a.RowExists(materials);
         },
         {}},
        {QStringLiteral("F4"),
         {field(materials, "MATERIALCODE")},
         QStringLiteral("Critical : Fire Form - 'None is not a valid option for On-Site "
                        "Materials when other values are selected."),
         [](TAuditor& a) {
             return a.facts().noneWithOthers(materials, QStringLiteral("MATERIALCODE"),
                                             QStringLiteral("NNN"));
         },
         {}},
        {QStringLiteral("F5"),
         {fireField("ITEMFIRSTIGNITED"), field(base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Fire Form - 'Item First Ignited' series 10 should only be "
                        "used for 'Structure Fires.'"),
         [](TAuditor& a) {
             return within(fireReadsAs(a, "ITEMFIRSTIGNITED"), 10, 19) && !a.IsStructureType();
         },
         {}},
        {QStringLiteral("F6"),
         {fireField("CAUSEOFIGNITION"), field(base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - If 'Exposure Number' > zero (0) the 'Cause of "
                        "Ignition' field should be set to 'Other.'"),
         [](TAuditor& a) {
             return !exposureZero(a) && within(fireReadsAs(a, "CAUSEOFIGNITION"), 1, 5);
         },
         {}},
        {QStringLiteral("F7"),
         {fireField("CAUSEOFIGNITION"), field(humanFactors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Cause of Ignition' = 2 'Unintentional' then "
                        "Block E2 and Block E3 'Factors Contributing' and 'Human Factors' are "
                        "required (none is valid answer)."),
         [](TAuditor& a) {
             return fireReadsAs(a, "CAUSEOFIGNITION") == 2 && !a.RowExists(humanFactors);
         },
         {}},
        {QStringLiteral("F8"),
         {fireField("CAUSEOFIGNITION"), field(factors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Cause of Ignition' = 3 or 4 'Failure of "
                        "Equipment'or 'Heat Source, Act of Nature' then Block E2 'Factors "
                        "Contributing' is required (none is valid answer)."),
         [](TAuditor& a) {
             const int cause = fireReadsAs(a, "CAUSEOFIGNITION");
             return (cause == 3 || cause == 4) && !a.RowExists(factors);
         },
         {}},
        // F9 and F10 look at every factor, not only the first stored.
        {QStringLiteral("F9"),
         {field(factors, "CODE"), field(base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - 'Factors Contributing to Ignition' - If "
                        "'Exposure' is 0 then 'Factor' may not be 71 - 'Exposure Fire.'"),
         [](TAuditor& a) {
             return exposureZero(a) && anyCode(a, factors, [](const AuditRow& row) {
                        return row.readsAs(QStringLiteral("CODE")) == 71;
                    });
         },
         {}},
        {QStringLiteral("F10"),
         {field(factors, "CODE"), field(base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - 'Factors Contributing to Ignition' - If "
                        "'Exposure' > 0 then 'Factor' should be 71 - 'Exposure Fire.'"),
         [](TAuditor& a) {
             return !exposureZero(a) && anyCode(a, factors, [](const AuditRow& row) {
                 const int code = row.readsAs(QStringLiteral("CODE"));
                 return within(code, 1, 70) || within(code, 72, 99);
             });
         },
         {}},
        {QStringLiteral("F11"),
         {field(humanFactors, "CODE"), field(base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - 'Human Factors' need to be documented in the "
                        "'Primary Incident Exposure 000.'"),
         [](TAuditor& a) { return !exposureZero(a) && !a.RowExists(humanFactors); },
         {}},
        // Where F11 failed it has said it already: only the base exposure is left here.
        {QStringLiteral("F12"),
         {field(humanFactors, "CODE")},
         QStringLiteral("Critical : Fire Form - 'Human Factors' are required."),
         [](TAuditor& a) { return exposureZero(a) && !a.RowExists(humanFactors); },
         {}},
        {QStringLiteral("F13"),
         {fireField("NUMBERBUILDINGS"), field(base, "EXPOSURE")},
         QStringLiteral("Critical : Fire Form - Number of buildings must be blank or 0 if the "
                        "Exposure > 0."),
         [](TAuditor& a) { return !exposureZero(a) && fireInteger(a, "NUMBERBUILDINGS") != 0; },
         {}},
        {QStringLiteral("F14"),
         {fireField("NOTRESIDENTIALFLAG"), fireField("NUMBERRESIDENTIAL")},
         QStringLiteral("Critical : Fire Form - If the 'No Residential' flag is set then 'Number "
                        "of Residential' units must be 0."),
         [](TAuditor& a) {
             return fireInteger(a, "NOTRESIDENTIALFLAG") >= 1 &&
                    fireInteger(a, "NUMBERRESIDENTIAL") != 0;
         },
         {}},
        {QStringLiteral("F15"),
         {fireField("NOTBUILDINGFLAG"), fireField("NUMBERBUILDINGS")},
         QStringLiteral("Critical : Fire Form - If the 'No Building' flag is set then 'Number of "
                        "Buildings' must be 0."),
         [](TAuditor& a) {
             return fireInteger(a, "NOTBUILDINGFLAG") >= 1 &&
                    fireInteger(a, "NUMBERBUILDINGS") != 0;
         },
         {}},
        {QStringLiteral("F16"),
         {fireField("ACRESBURNED"), fireField("LESSTHANONEACRE"), field(base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Fire Form - If the Incident Type is  between (140..149) or "
                        "(170..179) then 'Acres Burned' must be > 0."),
         [](TAuditor& a) {
             if (a.RowExists(wildland) ||
                 !(within(a.TypeCode, 140, 149) || within(a.TypeCode, 170, 179)))
                 return false;
             const AuditRow& row = fireRow(a);
             return row.wholeNumber(QStringLiteral("ACRESBURNED")) < 1 &&
                    row.integer(QStringLiteral("LESSTHANONEACRE")) != 1;
         },
         {}},
        {QStringLiteral("F17"),
         {fireField("CONFINEDTOOBJECTOFORIGIN"), field(structure, "FIRESPREAD"),
          field(structure, "ITEMCONTRIBUTINGTOSPREAD"),
          field(structure, "MATERIALCONTRIBUTINGTOSPREAD")},
         QStringLiteral("Critical : Fire Form - Since this fire is confined the 'Item "
                        "Contributing,' and 'Material Contributing' fields must be blank."),
         [](TAuditor& a) {
             const AuditRow* spread = a.facts().first(structure);
             return spread && fireInteger(a, "CONFINEDTOOBJECTOFORIGIN") == 1 &&
                    (!spread->is(QStringLiteral("FIRESPREAD"), QStringLiteral("1")) ||
                     spread->isGiven(QStringLiteral("ITEMCONTRIBUTINGTOSPREAD")) ||
                     spread->isGiven(QStringLiteral("MATERIALCONTRIBUTINGTOSPREAD")));
         },
         {}},
        {QStringLiteral("F18"),
         {fireField("CONFINEDTOOBJECTOFORIGIN"), field(structure, "FIRESPREAD")},
         QStringLiteral("Critical : Fire Form - Since this fire is not confined then 'Fire "
                        "Spread' on Structure Form must be set to 2,3,4, or 5."),
         [](TAuditor& a) {
             const AuditRow* spread = a.facts().first(structure);
             return spread && fireInteger(a, "CONFINEDTOOBJECTOFORIGIN") != 1 &&
                    spread->is(QStringLiteral("FIRESPREAD"), QStringLiteral("1"));
         },
         {}},
        {QStringLiteral("F19"),
         {fireField("ITEMFIRSTIGNITED"), fireField("TYPEOFMATERIALIGNITED")},
         QStringLiteral("Critical : Fire Form - 'Material First Ignited' is required when 'Item "
                        "First Ignited' is either (0) or (< 70)."),
         [](TAuditor& a) {
             return within(fireReadsAs(a, "ITEMFIRSTIGNITED"), 0, 69) &&
                    fireRow(a).isEmpty(QStringLiteral("TYPEOFMATERIALIGNITED"));
         },
         {}},
        {QStringLiteral("F20"),
         {field(factors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Factors Contributing to Ignition' is NN or UU "
                        "then no other factors can be selected."),
         [](TAuditor& a) {
             return a.facts().noneWithOthers(factors, QStringLiteral("CODE"),
                                             QStringLiteral("NN")) ||
                    a.facts().noneWithOthers(factors, QStringLiteral("CODE"), QStringLiteral("UU"));
         },
         {}},
        {QStringLiteral("F21"),
         {field(humanFactors, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is N then "
                        "no other factors may be selected."),
         [](TAuditor& a) {
             return a.facts().noneWithOthers(humanFactors, QStringLiteral("CODE"),
                                             QStringLiteral("N"));
         },
         {}},
        {QStringLiteral("F22"),
         {field(humanFactors, "CODE"), fireField("AGEOFPERSON"), fireField("SEXOFPERSON")},
         QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is '7 - "
                        "Age was a factor' then Estimated Age and Sex are required."),
         [](TAuditor& a) {
             return humanFactorSeven(a) && anyCode(a, fireModule, [](const AuditRow& row) {
                        return row.isEmpty(QStringLiteral("AGEOFPERSON")) ||
                               row.isEmpty(QStringLiteral("SEXOFPERSON"));
                    });
         },
         {}},
        {QStringLiteral("F23"),
         {field(humanFactors, "CODE"), fireField("AGEOFPERSON"), fireField("SEXOFPERSON")},
         QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is not '7 "
                        "- Age was a factor' then Estimated Age and Sex must be blank."),
         [](TAuditor& a) {
             return !humanFactorSeven(a) && anyCode(a, fireModule, [](const AuditRow& row) {
                 return row.integer(QStringLiteral("AGEOFPERSON")) > 0 ||
                        row.isGiven(QStringLiteral("SEXOFPERSON"));
             });
         },
         {}},
        {QStringLiteral("F24"),
         {field(suppression, "CODE")},
         QStringLiteral("Critical : Fire Form - If 'Fire Suppression Factors' is NNN then no "
                        "other suppression factors may be selected."),
         [](TAuditor& a) {
             return a.facts().noneWithOthers(suppression, QStringLiteral("CODE"),
                                             QStringLiteral("NNN"));
         },
         {}},
        {QStringLiteral("F25"),
         {fireField("MOBILEPROPERTYINVFLAG"), field(base, "INCIDENTTYPE")},
         QStringLiteral("Critical : Fire Form - Mobile Property Involved may not be 'None' for "
                        "Incident Type {type}."),
         [](TAuditor& a) {
             return within(AuditConventions::readsAs(a.IncidentType), 130, 139) &&
                    fireRow(a).is(QStringLiteral("MOBILEPROPERTYINVFLAG"), QStringLiteral("N"));
         },
         {}},
        {QStringLiteral("F26"),
         {fireField("MOBILEPROPERTYINVFLAG"), field(mobile, "PROPERTYTYPE"), field(mobile, "MAKE")},
         QStringLiteral("Critical : Fire Form - Mobile Property 'Make' and 'Type' are required "
                        "fields."),
         [](TAuditor& a) {
             const int flag = mobileFlag(a);
             if (flag != 2 && flag != 3)
                 return false;
             const AuditRow* row = mobileRow(a);
             return !row || row->isEmpty(QStringLiteral("PROPERTYTYPE")) ||
                    row->isEmpty(QStringLiteral("MAKE"));
         },
         {}},
        {QStringLiteral("F27"),
         {fireField("MOBILEPROPERTYINVFLAG"), field(mobile, "MOBILEYEAR")},
         QStringLiteral("Critical : Fire Form - Mobile Property 'Year' must be a valid 4-digit "
                        "year."),
         [](TAuditor& a) {
             if (!within(mobileFlag(a), 1, 3))
                 return false;
             const AuditRow* row = mobileRow(a);
             return !row || (row->isGiven(QStringLiteral("MOBILEYEAR")) &&
                             !validModelYear(a, row->text(QStringLiteral("MOBILEYEAR"))));
         },
         {}},
        {QStringLiteral("F28"),
         {fireField("MOBILEPROPERTYINVFLAG"), field(mobile, "STATE")},
         QStringLiteral("Critical : Fire Form - Mobile Property 'State' code is invalid."),
         [](TAuditor& a) {
             if (!within(mobileFlag(a), 1, 3))
                 return false;
             const AuditRow* row = mobileRow(a);
             return !row || (row->isGiven(QStringLiteral("STATE")) &&
                             !a.facts().inCodeList(QStringLiteral("STATE"),
                                                   row->text(QStringLiteral("STATE"))));
         },
         {}},
        {QStringLiteral("F29"),
         {field(humanFactors, "CODE"), fireField("AGEOFPERSON"), fireField("SEXOFPERSON")},
         {},
         {},
         [](TAuditor& a, const AuditRule& rule) {
             if (!anyCode(a, humanFactors, [](const AuditRow& row) {
                     return row.readsAs(QStringLiteral("CODE")) == 7;
                 }))
                 return AuditFlow::Continue;
             return reportParts(
                 a, rule,
                 {{QStringLiteral("Critical : Fire Form - 'Age of Person' must be > 0."),
                   [](TAuditor& t) { return fireRow(t).isEmpty(QStringLiteral("AGEOFPERSON")); }},
                  {QStringLiteral("Critical : Fire Form - 'Gender of Person' must be Male/Female."),
                   [](TAuditor& t) { return fireRow(t).isEmpty(QStringLiteral("SEXOFPERSON")); }}});
         }},
        {QStringLiteral("F30a"),
         {fireField("MOBILEPROPERTYINVFLAG"), field(mobile, "PROPERTYTYPE")},
         QStringLiteral("Critical : 'Mobile Property' may not be set to None for 'Mobile "
                        "Property' incident types."),
         [](TAuditor& a) {
             return a.IsMobilePropertyType() && !mobileInvolved(a) && !a.RowExists(mobile);
         },
         {}},
        {QStringLiteral("F30b"),
         {fireField("MOBILEPROPERTYINVFLAG"), field(mobile, "PROPERTYTYPE")},
         QStringLiteral("Critical : 'Mobile Property' is required for 'Mobile Property' "
                        "incidents."),
         [](TAuditor& a) {
             return a.IsMobilePropertyType() && mobileInvolved(a) && !a.RowExists(mobile);
         },
         {}},
        {QStringLiteral("F30c"),
         {field(equipment, "EQUIPMENTTYPE"), field(equipment, "EQUIPMENTPOWER"),
          field(equipment, "EQUIPMENTPORTABILITY"), field(equipment, "EQUIPMENTYEAR")},
         {},
         {},
         [](TAuditor& a, const AuditRule& rule) {
             const AuditRow* row = equipmentRow(a);
             if (!row || mobileInvolved(a))
                 return AuditFlow::Continue;
             return reportParts(
                 a, rule,
                 {{QStringLiteral("Critical : Fire Form - If 'Equipment Involved' is not = none "
                                  "then 'Equipment Power Source' is required."),
                   [row](TAuditor&) {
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
                       return row->isGiven(QStringLiteral("EQUIPMENTYEAR")) &&
                              !within(row->wholeNumber(QStringLiteral("EQUIPMENTYEAR")), 1801,
                                      9998);
                   }}});
         }},
        {QStringLiteral("F30d"),
         {field(equipment, "EQUIPMENTTYPE"), fireField("MOBILEPROPERTYINVFLAG")},
         QStringLiteral("Critical : Fire Form may not have both 'Equipment' and 'Mobile "
                        "Property' involved in ignition."),
         [](TAuditor& a) {
             const AuditRow* row = equipmentRow(a);
             return row && mobileInvolved(a) && equipmentNotNone(*row);
         },
         {}},
    };
}

const AuditSection& fieldSection()
{
    static const AuditSection fields{QStringLiteral("AuditFireFields"), fireModule, fieldRules()};
    return fields;
}

std::vector<AuditRule> rules()
{
    return {
        {QStringLiteral("F1"),
         {fireField("ID"), field(base, "INCIDENTTYPE"), field(base, "MUTUALAID")},
         QStringLiteral("The Fire Module is always required for the following Incident Types "
                        "with no exceptions: 100, 110-112, 120-138 and 161-164.\n\r    Incident "
                        "Types 140-143, 160, 170-173 are Wildland Fire codes and not included "
                        "here."),
         [](TAuditor& a) {
             if (a.RowExists(fireModule) || !a.FireModuleRequired())
                 return false;
             return a.IsWildlandType() ? !a.RowExists(wildland) : !a.IsAidGiven();
         },
         {}},
        // F2 to F30 run on the fire row; without one, F1 has said what there is to say.
        {QStringLiteral("F2-F30"),
         {},
         {},
         {},
         [](TAuditor& a, const AuditRule&) {
             fieldSection().run(a);
             return AuditFlow::Continue;
         }},
        {QStringLiteral("F31"),
         {fireField("ID"), field(base, "INCIDENTTYPE"), field(base, "MUTUALAID")},
         QStringLiteral("Critical : Fire Form not allowed with incident type {type}."),
         [](TAuditor& a) {
             return !a.FireModuleRequired() && !a.IsOptionalFireType() && a.RowExists(fireModule);
         },
         {}},
    };
}

} // namespace

const AuditSection& FireRules::section()
{
    static const AuditSection fireSection{QStringLiteral("AuditFire"), {}, rules()};
    return fireSection;
}

} // namespace fire
