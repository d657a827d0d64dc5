// The wildland module's audit texts as the users read them, written out here on their own
// so that a test notices a changed word or blank in the rule table.
#pragma once

#include <QString>

namespace fire::test::texts {

// Gives the tests the expected wildland messages: inline constants for the fixed texts and one
// function, W13, for the text that names the incident type. W1 speaks of choosing between two
// forms, so it lacks the "Wildland Form - " that the field messages carry.
inline const QString W1 =
    QStringLiteral("Critical : Use either the Wildland Form or the Fire Form.");
inline const QString W2 =
    QStringLiteral("Critical : Wildland Form - 'Area Type' is a required field.");
inline const QString W3 =
    QStringLiteral("Critical : Wildland Form - 'Fire Cause' is a required field.");
inline const QString W4 =
    QStringLiteral("Critical : Wildland Form - 'Total Acres Burned' is a required field.");
inline const QString W5 =
    QStringLiteral("Critical : Wildland Form - 'Type of Right Of Way' is a required field.");
inline const QString W6 = QStringLiteral("Critical : Wildland Form - Location data is incomplete.");
// W7 and W8 share the condition that the person responsible is known, but name different fields.
inline const QString W7 = QStringLiteral(
    "Critical : Wildland Form - If Person Responsible is known then 'Gender' is required.");
inline const QString W8 = QStringLiteral("Critical : Wildland Form - If Person Responsible is "
                                         "known then 'Activity of Person' is required.");
inline const QString W9 = QStringLiteral(
    "Critical : Wildland Form - 'Factors Contributing to Ignition' is a required field.");
inline const QString W10 = QStringLiteral(
    "Critical : Wildland Form - 'Human Factors Contributing to Ignition' is a required field.");
inline const QString W11 =
    QStringLiteral("Critical : Wildland Form - 'Heat Source' is a required field.");
// Unlike its neighbours, this text does not start with "Critical : ".
inline const QString W12 =
    QStringLiteral("The Wildland Form is required when the Wildland Flag is checked on the basic "
                   "Incident 'Locations' tab.");
// Fills the %1 marker with the type as it is passed, so "111" ends the message with "incident type
// 111." The full stop belongs to the pattern.
inline QString W13(const QString& type)
{
    return QStringLiteral("Critical : Wildland Form not allowed with incident type %1.").arg(type);
}

} // namespace fire::test::texts
