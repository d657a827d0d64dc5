/*
 * Audits the structure module through nested sections, each entered only when a condition on the
 * incident holds. The outer section checks whether the module is needed, refused or at odds with
 * the fire module (S1 to S3), then opens S4 to S17. Inside that, S5 to S12 open only for a fire
 * not confined to its object of origin, and within those S5 to S11 only for structure type 1 or 2
 * or a missing row. Tests read the first structure row through rowFails, which passes when there
 * is no row, so a missing module is left to the rules that look for it.
 */
#include "incidents/audit/rules/StructureRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

namespace {

using Kit = AuditRuleKit;

QString structureField(const char* column)
{
    return Kit::field(Kit::structure, column);
}

// The incident's structure row; null when there is none.
const AuditRow* structureRow(TAuditor& a)
{
    return a.facts().first(Kit::structure);
}

// A test of the structure row; the rule passes when there is no row.
bool rowFails(TAuditor& a, const std::function<bool(const AuditRow&)>& test)
{
    // The null check comes before the call, so a test passed in may use its row freely. Rules
    // built on this stay silent for a missing row, which S1 and S4 report instead.
    const AuditRow* row = structureRow(a);
    return row && test(*row);
}

// True only when there is a row and its column is blank; a missing row gives false, not true.
bool rowEmpty(TAuditor& a, const char* column)
{
    return rowFails(
        a, [column](const AuditRow& row) { return row.isEmpty(QString::fromLatin1(column)); });
}

// The fire module says the fire stayed with the object where it started.
bool confined(TAuditor& a)
{
    const AuditRow* fire = a.facts().first(Kit::fireModule);
    // A missing fire module, or a value other than 1, means not confined, and the S5 to S12 rules
    // then apply.
    return fire && fire->integer(QStringLiteral("CONFINEDTOOBJECTOFORIGIN")) == 1;
}

// Structure type "1" or "2": an enclosed building, or no row saying otherwise.
bool enclosedOrUnknown(TAuditor& a)
{
    const AuditRow* row = structureRow(a);
    // A missing row lets the building rules run, but those built on rowFails pass then. A row with
    // a blank type, or a type such as "3", keeps them out.
    return !row || row->is(QStringLiteral("STRUCTURETYPE"), QStringLiteral("1")) ||
           row->is(QStringLiteral("STRUCTURETYPE"), QStringLiteral("2"));
}

// Adds the stories of all four damage grades; a blank grade adds 0. With 2 minor and 1 heavy the
// result is 3. S13 and S15 both rely on this sum.
int storiesDamaged(const AuditRow& row)
{
    return row.integer(QStringLiteral("STORIESDAMAGEDMINOR")) +
           row.integer(QStringLiteral("STORIESDAMAGEDSIGNIFICANT")) +
           row.integer(QStringLiteral("STORIESDAMAGEDHEAVY")) +
           row.integer(QStringLiteral("STORIESDAMAGEDEXTREME"));
}

// Stories above and below grade together: 2 above and 1 below give 3. A blank count adds 0, so a
// row with neither gives 0, which S7 reports.
int buildingHeight(const AuditRow& row)
{
    return row.integer(QStringLiteral("STORIESABOVEGRADE")) +
           row.integer(QStringLiteral("STORIESBELOWGRADE"));
}

// Names the four columns that storiesDamaged adds up, and the two must be kept in step. Each call
// returns a new list, so S15 can append its height columns without changing the list S13 uses.
QStringList damagedFields()
{
    return {structureField("STORIESDAMAGEDMINOR"), structureField("STORIESDAMAGEDSIGNIFICANT"),
            structureField("STORIESDAMAGEDHEAVY"), structureField("STORIESDAMAGEDEXTREME")};
}

// S5 to S11: what an enclosed building must say about itself.
std::vector<AuditRule> buildingRules()
{
    // S5 tests only the incident type because the layer around this section has already checked
    // the structure type. Moved out of that layer, it would fail every 112 incident, whatever its
    // structure.
    return {
        {QStringLiteral("S5"),
         {Kit::field(Kit::base, "INCIDENTTYPE"), structureField("STRUCTURETYPE")},
         QStringLiteral("Critical : Structure Form - If Incident Type = 112 then Structure type "
                        "cannot be a 1 or 2."),
         [](TAuditor& a) { return a.IncidentType == QLatin1String("112"); },
         {}},
        {QStringLiteral("S6"),
         {structureField("STRUCTURESTATUS")},
         QStringLiteral("Critical : Structure Form - 'Building Status' is a required field."),
         [](TAuditor& a) { return rowEmpty(a, "STRUCTURESTATUS"); },
         {}},
        {QStringLiteral("S7"),
         {structureField("STORIESABOVEGRADE"), structureField("STORIESBELOWGRADE")},
         QStringLiteral("Critical : Structure Form - 'Building Height' is a required field. "
                        "'Above Grade' or 'Below Grade' must be greater than zero."),
         [](TAuditor& a) {
             // Either count will do: 0 above and 1 below gives 1 and passes.
             return rowFails(a, [](const AuditRow& row) { return buildingHeight(row) == 0; });
         },
         {}},
        // Stories below grade count as negative stories: only a story not given (empty or 0) fails.
        {QStringLiteral("S8"),
         {structureField("STORYOFFIREORIGIN")},
         QStringLiteral("Critical : Structure Form - 'Fire Origin' is a required field."),
         [](TAuditor& a) {
             return rowFails(a, [](const AuditRow& row) {
                 // A fire starting one story below grade is stored as -1 and passes. Testing for
                 // <= 0 instead would refuse every basement fire.
                 return row.integer(QStringLiteral("STORYOFFIREORIGIN")) == 0;
             });
         },
         {}},
        {QStringLiteral("S9"),
         {structureField("FIRESPREAD")},
         QStringLiteral("Critical : Structure Form - 'Fire Spread' is a required field."),
         [](TAuditor& a) { return rowEmpty(a, "FIRESPREAD"); },
         {}},
        {QStringLiteral("S10"),
         {structureField("DETECTORPRESENCE")},
         QStringLiteral("Critical : Structure Form - 'Detector Presence' is a required field."),
         [](TAuditor& a) { return rowEmpty(a, "DETECTORPRESENCE"); },
         {}},
        {QStringLiteral("S11"),
         {structureField("AESPRESENCE")},
         QStringLiteral("Critical : Structure Form - 'Presence of AES' is a required field."),
         [](TAuditor& a) { return rowEmpty(a, "AESPRESENCE"); },
         {}},
    };
}

const AuditSection& buildingSection()
{
    // The table name is left empty here; whether the section runs is decided by the layer that
    // refers to it.
    static const AuditSection building{
        QStringLiteral("AuditStructureBuilding"), {}, buildingRules()};
    return building;
}

// S5 to S12: a fire that left its object of origin.
std::vector<AuditRule> unconfinedRules()
{
    // S12 stands outside the inner layer, so the size of the structure is asked for whatever its
    // type, while S5 to S11 are kept to types 1 and 2.
    return {
        Kit::layer(QStringLiteral("S5-S11"), &enclosedOrUnknown, &buildingSection),
        {QStringLiteral("S12"),
         {structureField("TOTALSQUAREFEET"), structureField("BUILDINGLENGTH"),
          structureField("BUILDINGWIDTH")},
         QStringLiteral("Critical : Structure Form - Either Total Square Footage OR Building "
                        "Length and Building Width are required."),
         [](TAuditor& a) {
             return rowFails(a, [](const AuditRow& row) {
                 const bool area = row.integer(QStringLiteral("TOTALSQUAREFEET")) > 0;
                 // Both sides are needed for the pair to count: a length of 30 with a width of 0
                 // is the same as no sides at all.
                 const bool sides = row.integer(QStringLiteral("BUILDINGLENGTH")) > 0 &&
                                    row.integer(QStringLiteral("BUILDINGWIDTH")) > 0;
                 // Equal means both given or neither, and both cases fail. An area of 1200 with
                 // sides 30 and 40 fails, as does 0 with 30 and 0; 1200 with 30 and 0 passes,
                 // since the half-given sides do not count.
                 return area == sides;
             });
         },
         {}},
    };
}

const AuditSection& unconfinedSection()
{
    static const AuditSection unconfined{
        QStringLiteral("AuditStructureUnconfined"), {}, unconfinedRules()};
    return unconfined;
}

// S4 to S17: the module of a structure fire, or a module given anyway.
std::vector<AuditRule> moduleRules()
{
    // S13 to S17 lie outside the S5 to S12 layer, so they are tested for a confined fire too.
    return {
        {QStringLiteral("S4"),
         {structureField("STRUCTURETYPE")},
         QStringLiteral("Critical : Structure Form - 'Structure Type' is a required field."),
         [](TAuditor& a) {
             const AuditRow* row = structureRow(a);
             // This rule does not use rowFails, because here a missing row must fail just like a
             // blank type. A structure fire without the module, and without aid given, therefore
             // gets both S1 and S4.
             return !row || row->isEmpty(QStringLiteral("STRUCTURETYPE"));
         },
         {}},
        Kit::layer(
            QStringLiteral("S5-S12"), [](TAuditor& a) { return !confined(a); }, &unconfinedSection),
        {QStringLiteral("S13"),
         QStringList{structureField("FIRESPREAD")} + damagedFields(),
         QStringLiteral("Critical : Structure Form - if Fire Spread = (1, 2, 3) then  J3 - "
                        "Damaged floors cannot exceed 1."),
         [](TAuditor& a) {
             return rowFails(a, [](const AuditRow& row) {
                 const QString spread = row.text(QStringLiteral("FIRESPREAD"));
                 // The sum is taken over all damage grades, so spread 2 with 1 minor and 1 heavy
                 // story gives 2 and fails. A blank spread, or a code such as 4 or 5, passes here.
                 return (spread == QLatin1String("1") || spread == QLatin1String("2") ||
                         spread == QLatin1String("3")) &&
                        storiesDamaged(row) >= 2;
             });
         },
         {}},
        {QStringLiteral("S14"),
         {structureField("FIRESPREAD"), Kit::field(Kit::fireModule, "NUMBERBUILDINGS")},
         QStringLiteral("Critical : Structure Form - if Fire Spread = (5) then Number of "
                        "Buildings must be greater than 1."),
         [](TAuditor& a) {
             const AuditRow* fire = a.facts().first(Kit::fireModule);
             // The number comes from the fire module and the spread from the structure row, so
             // both rows must exist for the rule to fail. A blank number reads as 0 and fails with
             // spread 5, just as 1 does; 2 passes.
             return fire && fire->integer(QStringLiteral("NUMBERBUILDINGS")) < 2 &&
                    rowFails(a, [](const AuditRow& row) {
                        return row.is(QStringLiteral("FIRESPREAD"), QStringLiteral("5"));
                    });
         },
         {}},
        {QStringLiteral("S15"),
         damagedFields() << structureField("STORIESABOVEGRADE")
                         << structureField("STORIESBELOWGRADE"),
         QStringLiteral("Critical : Structure Form - Total Floors cannot exceed the Building "
                        "Height + 1."),
         [](TAuditor& a) {
             return rowFails(a, [](const AuditRow& row) {
                 // With 2 stories above and 1 below, the height is 3 and up to 4 damaged stories
                 // pass; 5 fail. With no height given, 1 damaged story still passes and 2 fail.
                 return storiesDamaged(row) > buildingHeight(row) + 1;
             });
         },
         {}},
        {QStringLiteral("S16"),
         {structureField("NOFLAMESPREAD"), structureField("ITEMCONTRIBUTINGTOSPREAD"),
          structureField("MATERIALCONTRIBUTINGTOSPREAD")},
         QStringLiteral("Critical : Structure Form - if Fire Spread Flag is Checked then "
                        "K1(Item Contributing most to flame spread) and K2(Type of material "
                        "contributing most to flame spread) should be blank."),
         [](TAuditor& a) {
             return rowFails(a, [](const AuditRow& row) {
                 // One of the two fields being filled is enough to fail, and the flag counts as
                 // checked only when it is 1.
                 return row.integer(QStringLiteral("NOFLAMESPREAD")) == 1 &&
                        (row.isGiven(QStringLiteral("ITEMCONTRIBUTINGTOSPREAD")) ||
                         row.isGiven(QStringLiteral("MATERIALCONTRIBUTINGTOSPREAD")));
             });
         },
         {}},
        // The item is compared as text, as the codes are stored: "100" comes before "70".
        {QStringLiteral("S17"),
         {structureField("ITEMCONTRIBUTINGTOSPREAD"),
          structureField("MATERIALCONTRIBUTINGTOSPREAD")},
         QStringLiteral("Critical : Structure Form - Type of Material Contributing to Flame "
                        "Spread is required only if Item Contributing Code is 00 or < 70."),
         [](TAuditor& a) {
             return rowFails(a, [](const AuditRow& row) {
                 const QString item = row.text(QStringLiteral("ITEMCONTRIBUTINGTOSPREAD"));
                 // A blank item asks for nothing and must be ruled out first, as empty text sorts
                 // before "70" too. By text order "69" and "100" need a material, while "70", "71"
                 // and codes that begin with a letter do not.
                 return !item.isEmpty() &&
                        (item == QLatin1String("00") || item < QLatin1String("70")) &&
                        row.isEmpty(QStringLiteral("MATERIALCONTRIBUTINGTOSPREAD"));
             });
         },
         {}},
    };
}

const AuditSection& moduleSection()
{
    // Built once, at the first call. The outer rules hold only this function's address, so the
    // nested sections need no set order of construction.
    static const AuditSection module{QStringLiteral("AuditStructureModule"), {}, moduleRules()};
    return module;
}

std::vector<AuditRule> rules()
{
    return {
        {QStringLiteral("S1"),
         {structureField("ID"), Kit::field(Kit::base, "INCIDENTTYPE"),
          Kit::field(Kit::base, "MUTUALAID")},
         QStringLiteral("Critical : The Structure Fire Module is always required for Incident "
                        "Types: 111-112 and 120-123."),
         [](TAuditor& a) {
             // Aid given excuses a missing module here, as it also closes the S4 to S17 layer
             // below.
             return a.IsStructureType() && !a.RowExists(Kit::structure) && !a.IsAidGiven();
         },
         {}},
        {QStringLiteral("S2"),
         {structureField("ID"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : The Structure Fire Module is NOT allowed for Incident Types "
                        "130 and greater."),
         [](TAuditor& a) {
             // A confined type may carry the module without needing it: S1 does not ask for it and
             // S2 does not refuse it. Unlike S1, this rule makes no exception for aid given.
             return !a.IsStructureType() && !a.IsConfinedType() && a.RowExists(Kit::structure);
         },
         {}},
        {QStringLiteral("S3"),
         {structureField("FIRESPREAD"), Kit::field(Kit::fireModule, "CONFINEDTOOBJECTOFORIGIN")},
         QStringLiteral("Critical : Structure Form - 'Fire Spread' must be '1 - Confined to "
                        "object of origin' if Fire Form Confined to Fire is checked."),
         [](TAuditor& a) {
             // The two modules must agree: once the fire module says confined, any spread other
             // than 1 fails, a blank one included. With no structure row the rule passes. It is
             // outside the layer below, so it holds for aid given as well.
             return confined(a) && rowFails(a, [](const AuditRow& row) {
                        return !row.is(QStringLiteral("FIRESPREAD"), QStringLiteral("1"));
                    });
         },
         {}},
        // Aid given leaves the module to the department that had the fire.
        Kit::layer(
            QStringLiteral("S4-S17"),
            [](TAuditor& a) {
                // A module that is present is tested even on a type that does not need it, so a
                // row refused by S2 can also get errors from S4 to S17.
                return (a.IsStructureType() || a.RowExists(Kit::structure)) && !a.IsAidGiven();
            },
            &moduleSection),
    };
}

} // namespace

const AuditSection& StructureRules::section()
{
    static const AuditSection structureSection{QStringLiteral("AuditStructure"), {}, rules()};
    return structureSection;
}

} // namespace fire
