// The audit's texts as the users read them, written out here on their own so that a test
// notices a changed word or blank in the rule tables.
#pragma once

#include <QString>

namespace fire::test::texts {

// The type is set between two fixed parts, so "999" gives "'Incident Type' 999 is not a valid
// incident type code." The blanks around it belong to the fixed parts; an empty type leaves two
// blanks in a row.
inline QString B0(const QString& type)
{
    return QStringLiteral("Critical : 'Incident Type' ") + type +
           QStringLiteral(" is not a valid incident type code.");
}
// Adjacent literals join with nothing between them, so the blank ending a piece is the only gap
// between its words. The two blanks after "000." and the missing final full stop count in a
// comparison.
inline const QString B1 = QStringLiteral(
    "Critical : 'Exposure Number' cannot be greater than 0. This number must be ascending, "
    "incrementally, beginning with 000.  'Incident Type' is not 100 series (Fires)");
inline const QString B2 =
    QStringLiteral("Critical : 'If Incident Type is 111 or 113-118 then 'Structure Type' may only "
                   "be 1 or 2 if Structure Fire Module is present");
inline const QString B3 = QStringLiteral("Critical : At least one 'Actions Taken' is required.");
// B4 and B5 are the two directions of one mismatch: here the action is cancelled and the type is
// not.
inline const QString B4 = QStringLiteral(
    "Critical : 'Actions Taken' cancelled en-route, 'Incident Type' not cancelled en-route.");
inline const QString B5 = QStringLiteral(
    "Critical : 'Incident Type' cancelled en-route, Incident 'Actions Taken' not cancelled "
    "en-route.");
inline QString B6(int action, const QString& type)
{
    // The action fills %1 first; being plain digits, it cannot bring in a marker that the second
    // arg() would take for its own. Action 5 prints as "5", without a leading zero.
    return QStringLiteral("Critical : Invalid action type %1 in 'Actions Taken' for incident "
                          "type %2.")
        .arg(action)
        .arg(type);
}
inline const QString B8 = QStringLiteral("Critical : Alarm Date/Time is required.");
inline const QString B9 = QStringLiteral(
    "Critical : Dollar Loss - If 'Pre-Incident Property' value entered, then it must be >= "
    "'Property Losses'");
inline const QString B10 = QStringLiteral(
    "Critical : Dollar Loss - If 'Pre-Incident Contents' value entered, then it must be >= "
    "'Contents Losses'");
// One text names three conditions, so matching it does not show which applied. By its wording a
// loss of exactly $5,000 is allowed.
inline const QString B11 = QStringLiteral(
    "Critical : If Incident Type Between 113-118 then Property Loss cannot be > $5,000 or "
    "Civilian Deaths cannot be > 0 or Fire Service Deaths cannot be > 0.");
inline const QString B12 =
    QStringLiteral("Critical : If Detector Type on Basic Form = 'Yes' then Detector Type on "
                   "Structure Fire Form must = 'Present'.");
inline const QString B13 =
    QStringLiteral("Critical : Required 'Civilian Casualty' forms have not been completed.  "
                   "Create forms or adjust 'Casualty Totals.'");
// Two texts share the number 14, split by location type so that a test can tell which was given.
inline const QString B14Cross = QStringLiteral(
    "Critical : 'Intersection' location type requires a valid 'Cross Street' designation.");
inline const QString B14Directions = QStringLiteral(
    "Critical : 'Directions' location type requires valid 'Directions' information.");
inline QString B15(const QString& type)
{
    return QStringLiteral("Critical : Wildland option not valid for incident type ") + type +
           QLatin1Char('.');
}
// D1, D3 and D4 differ in a single word (Arrival, Controlled, Cleared), which makes them easy to
// swap in an expected list.
inline const QString D1 = QStringLiteral("Critical : Incident Arrival Date/Times are not valid.");
inline const QString D2 = QStringLiteral(
    "Critical : Incident Controlled Date/Time are required for Wildland Fire Incident Types.");
inline const QString D3 =
    QStringLiteral("Critical : Incident Controlled Date/Times are not valid.");
inline const QString D4 = QStringLiteral("Critical : Incident Cleared Date/Times are not valid.");

} // namespace fire::test::texts
