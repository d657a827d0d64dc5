// The casualty audit texts as the users read them, written out here on their own so that a
// test notices a changed word or blank in the rule table ("storis" is as the users know it).
#pragma once

#include <QString>

namespace fire::test::texts {

// Unlike the other texts here, this one has no "Critical : " in front, and it ends without a full
// stop.
inline const QString C0 = QStringLiteral(
    "Civilian Casualty Forms cannot be used for Incident Types > 100 Series (Fires)");
inline const QString C1 = QStringLiteral(
    "Critical : Civilian Casualty Form - Invalid Injury Time.  Injury time must be less than "
    "Incident Clear.");
inline const QString C2 = QStringLiteral("Critical : Civilian Casualty Form - Human Factors if "
                                         "(None) is selected then no other entries can be made.");
// Two choices exclude the rest here, None and Unknown, where the C2 text names only None.
inline const QString C3 = QStringLiteral(
    "Critical : Civilian Casualty Form - Factors Contributing - if (None) or (Unknown) is "
    "selected then no other Entries can be made.");
inline const QString C4 = QStringLiteral(
    "Critical : Civilian Casualty Form - If Location at time of incident is (2) or (3) then M5 "
    "(Specific Location) is required.");
// This ends without a full stop while its near twin C7 has one, so neither can be made by editing
// a word of the other.
inline const QString C5 = QStringLiteral(
    "Critical : Civilian Casualty Form - Story at Start is required if General Location is = "
    "(2) In Building but not in area");
// "Cannot exceed" leaves the top story valid: with 2 stories on the Structure Form, story 2 fits
// the wording and story 3 does not. C8 sets the same limit for the story of injury.
inline const QString C6 = QStringLiteral(
    "Critical : Civilian Casualty Form - Story at Start of Incident cannot exceed the number of "
    "stories on the Structure Form.");
inline const QString C7 = QStringLiteral(
    "Critical : Civilian Casualty Form - Story where injured is required if M2 = (2) In Building "
    "but not in area.");
inline const QString C8 = QStringLiteral(
    "Critical : Civilian Casualty Form - Story where injured cannot exceed the number of storis "
    "on the Structure Form.");
// By the wording, 2 injuries and 1 fatality on the Basic Form call for a casualty total of 3.
inline const QString C9 = QStringLiteral(
    "Critical : Civilian Casualty Form - Total number of Casualties must equal the Injuries + "
    "Fatalities on the Basic Form.");
inline const QString C10 =
    QStringLiteral("Critical : Civilian Casualty Form - 'Gender' of casualty is required.");
inline const QString C11 = QStringLiteral(
    "Critical : Civilian Casualty Form - 'Severity' of casualty's injury is required.");
// Either value is enough by the wording; the text applies when both are lacking.
inline const QString C12 = QStringLiteral(
    "Critical : Civilian Casualty Form - Casualty's Age or Date of Birth data is required.");

// From here the texts say "Service Casualty Form" where the C texts say "Civilian", which keeps
// the two groups apart in a list of messages.
inline const QString V1 = QStringLiteral(
    "Critical : Service Casualty Form - Object Involved is required if Cause of Injury is (5) or "
    "(6).");
inline const QString V2 = QStringLiteral(
    "Critical : Service Casualty Form - Story of Injury is required when Inside Structure or On "
    "Structure.");
inline const QString V3 = QStringLiteral(
    "Critical : Service Casualty Form - Vehicle Type is required when Specific Location is a "
    "vehicle.");
// The spelling "preceed" is part of the expected text, as in the apparatus texts; correcting it
// here alone would break an exact comparison.
inline const QString V4 = QStringLiteral(
    "Critical : Service Casualty Form - Injury Date/Time may not preceed Alarm Date/Time in "
    "Basic Fire module.");
// "Does not match" covers both directions, too many modules as well as too few, so the text does
// not tell which side is larger.
inline const QString V5 = QStringLiteral(
    "Critical : Service Casualty Form - Number of modules does not match number of service "
    "casualties reported in Basic Fire module.");

} // namespace fire::test::texts
