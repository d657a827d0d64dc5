// The EMS module's audit texts as the users read them, written out here on their own so
// that a test notices a changed word or blank in the rule table (the two blanks and the lone
// quote of E12 and the two blanks of E14 are as the users know them).
#pragma once

#include <QString>

namespace fire::test::texts {

inline QString E0(const QString& type)
{
    return QStringLiteral("Critical : EMS Form not allowed with incident type %1.").arg(type);
}
inline const QString E1 = QStringLiteral("Critical : EMS Form - If Safety Equipment Used includes "
                                         "'None' no other equipment option is valid.");
inline const QString E2 = QStringLiteral("Critical : EMS Form - Safety Equipment Used not valid.");
inline const QString E3 = QStringLiteral(
    "Critical : EMS Form - If Human Factors Used includes 'None' no other factors are valid.");
inline const QString E4 =
    QStringLiteral("Critical : EMS Form - Provider Impression is Required for all EMS Incidents.");
inline const QString E5 = QStringLiteral(
    "Critical : EMS Form - When used Patient Arrival Time must be after Basic Incident Alarm and "
    "Arrival Times and before Basic Incident Cleared Time.");
inline const QString E6 = QStringLiteral(
    "Critical : EMS Form - When used Patient Transfer Time must be after than Arrived at Patient "
    "Time.");
inline const QString E7 =
    QStringLiteral("Critical : EMS Form - Cardiac Arrest Information is required.");
inline const QString E8 = QStringLiteral(
    "Critical : EMS Form - Initial Arrest rhythm requires either Pre or Post Arrival Arrest.");
inline const QString E9 = QStringLiteral(
    "Critical : EMS Form - If 'Cardiac Arrest' is other than 'No Arrest' then 'Initial Arrest "
    "Rhythm' is required.");
inline const QString E10 = QStringLiteral(
    "Critical : EMS Form - Patient Status required, unless 'None' or 'Impression/assessment, "
    "other' was selected in Provider Impression.");
inline const QString E11 = QStringLiteral(
    "Critical : EMS Form - Pulse on Transfer is required, unless 'None' or "
    "'Impression/assessment, other' was selected in Provider Impression or Refused Treatment.");
inline const QString E12 = QStringLiteral(
    "Critical : EMS Form - Disposition is required, unless  'None or 'Impression/assessment, "
    "other' was selected in Provider Impression or Refused Treatment.");
inline const QString E13 = QStringLiteral(
    "Critical : EMS Form - 'Procedures Used' can not include 'No Treatment' if other procedures "
    "also selected.");
inline const QString E14 = QStringLiteral(
    "Critical : EMS Form - Injury Information Tab - Field: Body Site of Injury  - If One (Body "
    "Site/Injury Type) is Specified, then the Other is Required");

} // namespace fire::test::texts
