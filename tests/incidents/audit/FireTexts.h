// The fire module's audit texts as the users read them, written out here on their own so
// that a test notices a changed word or blank in the rule table.
#pragma once

#include <QString>

namespace fire::test::texts {

// Gives the tests one shared copy of the expected fire messages. Fixed messages are inline
// constants, so several test sources can include them and still share one object; F25 and F31 name
// an incident type and are therefore functions that build their text on each call. Adjacent
// literals are joined with nothing between them, so a blank at the end of a piece belongs to the
// message and must survive re-wrapping. F1 also holds a \n, a \r and four blanks in that order,
// and has no "Critical : " at its start.
inline const QString F1 = QStringLiteral(
    "The Fire Module is always required for the following Incident Types with no exceptions: "
    "100, 110-112, 120-138 and 161-164.\n\r    Incident Types 140-143, 160, 170-173 are "
    "Wildland Fire codes and not included here.");
// The quoted field name runs over the join of the two literals: the first piece ends in "Property
// " and the second goes on with "Involved'", so the blank before the closing quote is needed.
inline const QString F2 =
    QStringLiteral("Critical : Property Use - 'Number of Residential' in a 'Residential Property "
                   "Involved' in a Fire must be greater than 0.");
inline const QString F3 =
    QStringLiteral("Critical : Property Use - 'On-Site Materials' on the Fire Form must be entered "
                   "(none is a valid entry) otherwise the field is optional.");
inline const QString F4 = QStringLiteral("Critical : Fire Form - 'None is not a valid option for "
                                         "On-Site Materials when other values are selected.");
inline const QString F5 = QStringLiteral("Critical : Fire Form - 'Item First Ignited' series 10 "
                                         "should only be used for 'Structure Fires.'");
inline const QString F6 =
    QStringLiteral("Critical : Fire Form - If 'Exposure Number' > zero (0) the 'Cause of "
                   "Ignition' field should be set to 'Other.'");
inline const QString F7 = QStringLiteral(
    "Critical : Fire Form - If 'Cause of Ignition' = 2 'Unintentional' then Block E2 and Block E3 "
    "'Factors Contributing' and 'Human Factors' are required (none is valid answer).");
// The pieces join to "'Failure of Equipment'or 'Heat Source, Act of Nature'", with no blank before
// "or"; the expected text has to keep that spacing to match character for character.
inline const QString F8 = QStringLiteral(
    "Critical : Fire Form - If 'Cause of Ignition' = 3 or 4 'Failure of Equipment'or 'Heat "
    "Source, Act of Nature' then Block E2 'Factors Contributing' is required (none is valid "
    "answer).");
// Counterpart of F10: this one is for exposure 0 and says "may not be 71", while F10 is for an
// exposure above 0 and says "should be 71". Swapping the two names would still compile.
inline const QString F9 =
    QStringLiteral("Critical : Fire Form - 'Factors Contributing to Ignition' - If 'Exposure' is "
                   "0 then 'Factor' may not be 71 - 'Exposure Fire.'");
inline const QString F10 =
    QStringLiteral("Critical : Fire Form - 'Factors Contributing to Ignition' - If 'Exposure' > 0 "
                   "then 'Factor' should be 71 - 'Exposure Fire.'");
inline const QString F11 = QStringLiteral("Critical : Fire Form - 'Human Factors' need to be "
                                          "documented in the 'Primary Incident Exposure 000.'");
inline const QString F12 = QStringLiteral("Critical : Fire Form - 'Human Factors' are required.");
inline const QString F13 = QStringLiteral(
    "Critical : Fire Form - Number of buildings must be blank or 0 if the Exposure > 0.");
// F14 and F15 share their sentence pattern but not their ending: this one says "units must be 0",
// F15 has no "units".
inline const QString F14 = QStringLiteral("Critical : Fire Form - If the 'No Residential' flag is "
                                          "set then 'Number of Residential' units must be 0.");
inline const QString F15 = QStringLiteral("Critical : Fire Form - If the 'No Building' flag is "
                                          "set then 'Number of Buildings' must be 0.");
// There are two blanks between "is" and "between", and both are part of the expected text.
inline const QString F16 =
    QStringLiteral("Critical : Fire Form - If the Incident Type is  between (140..149) or "
                   "(170..179) then 'Acres Burned' must be > 0.");
inline const QString F17 =
    QStringLiteral("Critical : Fire Form - Since this fire is confined the 'Item Contributing,' "
                   "and 'Material Contributing' fields must be blank.");
// The list "2,3,4, or 5" has a blank only after its last comma, and a comparison sees the
// difference.
inline const QString F18 =
    QStringLiteral("Critical : Fire Form - Since this fire is not confined then 'Fire Spread' on "
                   "Structure Form must be set to 2,3,4, or 5.");
inline const QString F19 =
    QStringLiteral("Critical : Fire Form - 'Material First Ignited' is required when 'Item First "
                   "Ignited' is either (0) or (< 70).");
inline const QString F20 =
    QStringLiteral("Critical : Fire Form - If 'Factors Contributing to Ignition' is NN or UU then "
                   "no other factors can be selected.");
inline const QString F21 =
    QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is N then no "
                   "other factors may be selected.");
// F22 and F23 split on the same factor, 7: with it age and sex are required, without it they must
// be blank. The literal is broken at a different place in each, which has no effect on the joined
// text.
inline const QString F22 =
    QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is '7 - Age "
                   "was a factor' then Estimated Age and Sex are required.");
inline const QString F23 =
    QStringLiteral("Critical : Fire Form - If 'Human Factors Involved in Ignition' is not '7 - "
                   "Age was a factor' then Estimated Age and Sex must be blank.");
inline const QString F24 =
    QStringLiteral("Critical : Fire Form - If 'Fire Suppression Factors' is NNN then no other "
                   "suppression factors may be selected.");
// Puts the type between the fixed text and a closing full stop, exactly as it is passed: "137"
// ends the message with "Incident Type 137.", and "12A" would stay "12A". Nothing is trimmed or
// checked, so an empty type leaves "Incident Type ." behind.
inline QString F25(const QString& type)
{
    return QStringLiteral("Critical : Fire Form - Mobile Property Involved may not be 'None' for "
                          "Incident Type ") +
           type + QLatin1Char('.');
}
inline const QString F26 =
    QStringLiteral("Critical : Fire Form - Mobile Property 'Make' and 'Type' are required fields.");
inline const QString F27 =
    QStringLiteral("Critical : Fire Form - Mobile Property 'Year' must be a valid 4-digit year.");
inline const QString F28 =
    QStringLiteral("Critical : Fire Form - Mobile Property 'State' code is invalid.");
// F29 has two separate texts, one for age and one for sex, so a test can expect either without the
// other.
inline const QString F29Age = QStringLiteral("Critical : Fire Form - 'Age of Person' must be > 0.");
inline const QString F29Sex =
    QStringLiteral("Critical : Fire Form - 'Gender of Person' must be Male/Female.");
// F30a and F30b go straight from "Critical : " to the quoted field, without "Fire Form - ", and
// end differently: "incident types." here, "incidents." there.
inline const QString F30a = QStringLiteral(
    "Critical : 'Mobile Property' may not be set to None for 'Mobile Property' incident types.");
inline const QString F30b =
    QStringLiteral("Critical : 'Mobile Property' is required for 'Mobile Property' incidents.");
// The power source and portability texts differ only in the field they name; the year text under
// the same number has no "If" condition.
inline const QString F30cPower =
    QStringLiteral("Critical : Fire Form - If 'Equipment Involved' is not = none then 'Equipment "
                   "Power Source' is required.");
inline const QString F30cPortability =
    QStringLiteral("Critical : Fire Form - If 'Equipment Involved' is not = none then 'Equipment "
                   "Portability' is required.");
inline const QString F30cYear =
    QStringLiteral("Critical : Fire Form - 'Equipment Year' is not valid.");
inline const QString F30d = QStringLiteral(
    "Critical : Fire Form may not have both 'Equipment' and 'Mobile Property' involved in "
    "ignition.");
// Built like F25, by joining, so type "611" gives "Critical : Fire Form not allowed with incident
// type 611." Here "Fire Form" is followed directly by "not allowed", with no dash.
inline QString F31(const QString& type)
{
    return QStringLiteral("Critical : Fire Form not allowed with incident type ") + type +
           QLatin1Char('.');
}

} // namespace fire::test::texts
