/*
 * Checks the EMS patients of an incident. The outer section runs only when there are EMS rows and
 * first asks whether the incident type may have them at all. If so, a layer runs the inner section
 * with E1 to E14; if not, E0 is the one report. The inner tests go over the patients or, for
 * equipment, factors, procedures and body sites, over each patient's own list, opened after the
 * patient's number is set in the auditor. One failing patient fails a rule.
 */
#include "incidents/audit/rules/EMSRules.h"

#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

#include <algorithm>

namespace fire {

namespace {

using Kit = AuditRuleKit;

const QString ems = QStringLiteral("EMS");
// This table and the three after it hold lists of a patient and are read through OpenPatientRows,
// not searched as a whole.
const QString safetyEquipment = QStringLiteral("EMSSAFETYEQUIPMENT");
const QString humanFactors = QStringLiteral("EMSHUMANFACTORS");
const QString procedures = QStringLiteral("EMSPROCEDURESUSED");
const QString bodySites = QStringLiteral("EMSBODYSITEOFINJURY");

QString emsField(const char* column)
{
    return Kit::field(ems, column);
}

bool anyPatient(TAuditor& a, const AuditFacts::Test& test)
{
    return a.facts().any(ems, test);
}

// Some row of one patient's list passes the test. Every patient is looked at, not only the
// first one read: a second patient's list is as much part of the report.
bool anyPatientList(TAuditor& a, const QString& table,
                    const std::function<bool(const AuditRows&)>& fails)
{
    return anyPatient(a, [&](const AuditRow& patient) {
        // Must come before the list is opened: OpenPatientRows is given the table alone, and the
        // patient is chosen through this field. Without it the test would read another patient's
        // list.
        a.PatientNumber = patient.integer(QStringLiteral("PATIENTNUMBER"));
        return fails(a.OpenPatientRows(table));
    });
}

bool listNoneWithOthers(TAuditor& a, const QString& table, const char* noneCode)
{
    // The test sees one patient's list at a time, so "N" for one patient and codes for another do
    // not clash.
    return anyPatientList(a, table, [noneCode](const AuditRows& list) {
        return AuditFacts::noneWithOthers(list, QStringLiteral("CODE"),
                                          QString::fromLatin1(noneCode));
    });
}

bool impressionIs(const AuditRow& row, const char* code)
{
    return row.is(QStringLiteral("PROVIDERASSESSMENT"), QString::fromLatin1(code));
}

// An impression other than none and other: the patient's status and transfer are asked for.
bool assessed(const AuditRow& row)
{
    // A missing impression is neither code and so counts as assessed: such a patient can fail E4
    // and also E10 to E12.
    return !impressionIs(row, "NN") && !impressionIs(row, "00");
}

bool inArrest(const AuditRow& row)
{
    // The two columns mark an arrest with different numbers, 1 in the first and 2 in the second,
    // so the comparisons must not be swapped or merged.
    return row.integer(QStringLiteral("PREARRIVALARREST")) == 1 ||
           row.integer(QStringLiteral("POSTARRIVALARREST")) == 2;
}

bool givenTime(const AuditRow& row, const char* column)
{
    // A missing time reads as 0, so a value above 0 means that one was entered.
    return row.dateTime(QString::fromLatin1(column)) > 0;
}

bool pulseIsNumber(const AuditRow& row)
{
    // The column can hold letters as well as numbers, so E6 and E11 ask this before they rely on a
    // number.
    return AuditConventions::isWholeNumber(row.text(QStringLiteral("PULSEONTRANSFERFLAG")));
}

bool safetyNoneWithOthers(TAuditor& a)
{
    // Shared by E1 and E2, so that E2 holds back in exactly the cases that E1 reports.
    return listNoneWithOthers(a, safetyEquipment, "N");
}

// E1 to E3: the none codes and the numbers of the patient's equipment and factors.
std::vector<AuditRule> listRules()
{
    return {
        {QStringLiteral("E1"),
         {Kit::field(safetyEquipment, "CODE")},
         QStringLiteral("Critical : EMS Form - If Safety Equipment Used includes 'None' no other "
                        "equipment option is valid."),
         &safetyNoneWithOthers,
         {}},
        // Codes that are not numbers ("N", "U") are not tested, and nothing is while some
        // patient's equipment is refused for its none code.
        {QStringLiteral("E2"),
         {Kit::field(safetyEquipment, "CODE")},
         QStringLiteral("Critical : EMS Form - Safety Equipment Used not valid."),
         [](TAuditor& a) {
             // The refusal is looked for over every patient first: if one patient's list has "N"
             // beside another code, a wrong number on a second patient's list is not reported
             // until that is put right.
             return !safetyNoneWithOthers(a) &&
                    anyPatientList(a, safetyEquipment, [](const AuditRows& list) {
                        return std::any_of(list.begin(), list.end(), [](const AuditRow& row) {
                            // Code 4 passes and code 9 fails. One such row in one patient's list
                            // is enough.
                            return !Kit::within(row.wholeNumber(QStringLiteral("CODE")), 0, 6);
                        });
                    });
         },
         {}},
        {QStringLiteral("E3"),
         {Kit::field(humanFactors, "CODE")},
         QStringLiteral("Critical : EMS Form - If Human Factors Used includes 'None' no other "
                        "factors are valid."),
         [](TAuditor& a) { return listNoneWithOthers(a, humanFactors, "N"); },
         {}},
    };
}

// E4 to E6: the impression, and the patient's times against the incident's.
std::vector<AuditRule> timeRules()
{
    return {
        {QStringLiteral("E4"),
         {emsField("PROVIDERASSESSMENT")},
         QStringLiteral(
             "Critical : EMS Form - Provider Impression is Required for all EMS Incidents."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 // Only the presence is tested here; what the code asks for in turn is left to E7
                 // and E10 to E12.
                 return row.isEmpty(QStringLiteral("PROVIDERASSESSMENT"));
             });
         },
         {}},
        // An incident not cleared yet has no end for the arrival to be after.
        {QStringLiteral("E5"),
         {emsField("ARRIVEDATPATIENTDATE"), Kit::field(Kit::alarms, "ARRIVALDATE"),
          Kit::field(Kit::alarms, "CLEAREDDATE")},
         QStringLiteral("Critical : EMS Form - When used Patient Arrival Time must be after Basic "
                        "Incident Alarm and Arrival Times and before Basic Incident Cleared "
                        "Time."),
         [](TAuditor& a) {
             // Loads the incident's times into the auditor, so it must run before they are read on
             // the next lines.
             a.ReadIncidentTimes();
             const double arrival = a.ArrivalDate;
             const double cleared = a.ClearedDate;
             return anyPatient(a, [arrival, cleared](const AuditRow& row) {
                 const double atPatient = row.dateTime(QStringLiteral("ARRIVEDATPATIENTDATE"));
                 // The patient's time is optional, hence the first condition. With arrival 100.50
                 // and cleared 100.60, a patient reached at 100.55 passes, while 100.40 and 100.70
                 // fail; a time equal to either end passes.
                 return atPatient > 0 &&
                        (atPatient < arrival || (cleared > 0 && atPatient > cleared));
             });
         },
         {}},
        {QStringLiteral("E6"),
         {emsField("ARRIVEDATPATIENTDATE"), emsField("PATIENTTRANSFERDATE")},
         QStringLiteral("Critical : EMS Form - When used Patient Transfer Time must be after than "
                        "Arrived at Patient Time."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 // Patients with impression "NN" or with a pulse that is not a number are left
                 // out. Both times must be given, because a missing transfer reads as 0 and would
                 // seem to lie before the arrival. Equal times pass.
                 return !impressionIs(row, "NN") && pulseIsNumber(row) &&
                        givenTime(row, "ARRIVEDATPATIENTDATE") &&
                        givenTime(row, "PATIENTTRANSFERDATE") &&
                        row.dateTime(QStringLiteral("PATIENTTRANSFERDATE")) <
                            row.dateTime(QStringLiteral("ARRIVEDATPATIENTDATE"));
             });
         },
         {}},
    };
}

// E7 to E9: cardiac arrest and its rhythm.
std::vector<AuditRule> arrestRules()
{
    // The two arrest columns belong to all three rules. The rules keep their own joined lists, so
    // this local one may go away.
    const QStringList arrestFields{emsField("PREARRIVALARREST"), emsField("POSTARRIVALARREST")};
    return {
        {QStringLiteral("E7"),
         QStringList{emsField("PROVIDERASSESSMENT")} + arrestFields,
         QStringLiteral("Critical : EMS Form - Cardiac Arrest Information is required."),
         [](TAuditor& a) {
             // Works one way: impression "16" needs an arrest, but an arrest may stand under
             // another impression.
             return anyPatient(
                 a, [](const AuditRow& row) { return impressionIs(row, "16") && !inArrest(row); });
         },
         {}},
        {QStringLiteral("E8"),
         QStringList{emsField("INITIALARRESTRHYTHM")} + arrestFields,
         QStringLiteral("Critical : EMS Form - Initial Arrest rhythm requires either Pre or Post "
                        "Arrival Arrest."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 // E8 and E9 are the two halves of one condition: rhythm and arrest are given
                 // together or not at all. A patient with impression "16" and a rhythm but no
                 // arrest fails both E7 and E8.
                 return row.isGiven(QStringLiteral("INITIALARRESTRHYTHM")) && !inArrest(row);
             });
         },
         {}},
        {QStringLiteral("E9"),
         QStringList{emsField("INITIALARRESTRHYTHM")} + arrestFields,
         QStringLiteral("Critical : EMS Form - If 'Cardiac Arrest' is other than 'No Arrest' then "
                        "'Initial Arrest Rhythm' is required."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 // Either kind of arrest asks for the rhythm, whatever the impression is.
                 return inArrest(row) && row.isEmpty(QStringLiteral("INITIALARRESTRHYTHM"));
             });
         },
         {}},
    };
}

// E10 to E14: what an assessed patient must say, and the procedures and body sites.
std::vector<AuditRule> outcomeRules()
{
    return {
        {QStringLiteral("E10"),
         {emsField("PROVIDERASSESSMENT"), emsField("PATIENTSTATUS")},
         QStringLiteral("Critical : EMS Form - Patient Status required, unless 'None' or "
                        "'Impression/assessment, other' was selected in Provider Impression."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 // The impressions "NN" and "00" free the patient from this rule, as they do in
                 // E11 and E12.
                 return assessed(row) && row.isEmpty(QStringLiteral("PATIENTSTATUS"));
             });
         },
         {}},
        // A pulse that is not a number ("Y") is not tested.
        {QStringLiteral("E11"),
         {emsField("PROVIDERASSESSMENT"), emsField("PULSEONTRANSFERFLAG")},
         QStringLiteral("Critical : EMS Form - Pulse on Transfer is required, unless 'None' or "
                        "'Impression/assessment, other' was selected in Provider Impression or "
                        "Refused Treatment."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 const QString pulse = QStringLiteral("PULSEONTRANSFERFLAG");
                 // An empty pulse fails, 1 and 2 pass, and 3 fails. The number test stands before
                 // the range so that a letter is not judged as a number.
                 return assessed(row) &&
                        (row.isEmpty(pulse) ||
                         (pulseIsNumber(row) && !Kit::within(row.wholeNumber(pulse), 1, 2)));
             });
         },
         {}},
        {QStringLiteral("E12"),
         {emsField("PROVIDERASSESSMENT"), emsField("DISPOSITION")},
         QStringLiteral("Critical : EMS Form - Disposition is required, unless  'None or "
                        "'Impression/assessment, other' was selected in Provider Impression or "
                        "Refused Treatment."),
         [](TAuditor& a) {
             return anyPatient(a, [](const AuditRow& row) {
                 // Any entry satisfies the rule; the code itself is not compared with anything.
                 return assessed(row) && row.isEmpty(QStringLiteral("DISPOSITION"));
             });
         },
         {}},
        {QStringLiteral("E13"),
         {Kit::field(procedures, "CODE")},
         QStringLiteral("Critical : EMS Form - 'Procedures Used' can not include 'No Treatment' "
                        "if other procedures also selected."),
         [](TAuditor& a) { return listNoneWithOthers(a, procedures, "NN"); },
         {}},
        {QStringLiteral("E14"),
         {Kit::field(bodySites, "BODYSITE"), Kit::field(bodySites, "INJURYTYPE")},
         QStringLiteral("Critical : EMS Form - Injury Information Tab - Field: Body Site of "
                        "Injury  - If One (Body Site/Injury Type) is Specified, then the Other "
                        "is Required"),
         [](TAuditor& a) {
             return anyPatientList(a, bodySites, [](const AuditRows& list) {
                 return std::any_of(list.begin(), list.end(), [](const AuditRow& row) {
                     // Comparing the two answers with != is true when exactly one is given. The
                     // pair is judged row by row, so a body site in one row is not completed by an
                     // injury type in another, and a row with both empty passes.
                     return row.isGiven(QStringLiteral("BODYSITE")) !=
                            row.isGiven(QStringLiteral("INJURYTYPE"));
                 });
             });
         },
         {}},
    };
}

std::vector<AuditRule> patientRules()
{
    std::vector<AuditRule> all;
    // The order of the functions sets the order of the rules, E1 to E14. They must share one
    // signature, or the type of block cannot be deduced.
    for (auto block : {&listRules, &timeRules, &arrestRules, &outcomeRules})
        for (AuditRule& rule : block())
            all.push_back(std::move(rule));
    return all;
}

const AuditSection& patientSection()
{
    // Names no table because it is reached through the layer in rules(), inside a section that
    // already requires EMS rows.
    static const AuditSection patients{QStringLiteral("AuditEMSPatients"), {}, patientRules()};
    return patients;
}

// A type without EMS gets the refusal alone: its patients are not tested.
std::vector<AuditRule> rules()
{
    // The two entries test opposite answers of IsEMSAllowedType, so an incident gets either the
    // refusal or the patient rules. If one condition changes, the other must change with it.
    return {
        {QStringLiteral("E0"),
         {emsField("ID"), Kit::field(Kit::base, "INCIDENTTYPE")},
         QStringLiteral("Critical : EMS Form not allowed with incident type {type}."),
         [](TAuditor& a) { return !a.IsEMSAllowedType(); },
         {}},
        Kit::layer(
            QStringLiteral("E1-E14"), [](TAuditor& a) { return a.IsEMSAllowedType(); },
            &patientSection),
    };
}

} // namespace

const AuditSection& EMSRules::section()
{
    // Naming the table keeps E0 from refusing an incident type that has no EMS rows to refuse. The
    // section is built on the first call and shared by later runs.
    static const AuditSection emsSection{QStringLiteral("AuditEMS"), ems, rules()};
    return emsSection;
}

} // namespace fire
