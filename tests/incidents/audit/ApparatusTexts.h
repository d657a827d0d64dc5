// The apparatus response audit texts as the users read them ("preceed" and "after than"
// included), written out here on their own so that a test notices a changed word or blank.
// The time texts follow "Apparatus " and the apparatus identifier.
#pragma once

#include <QString>

namespace fire::test::texts {

inline QString unit(const QString& apparatusId, const char* text)
{
    return QStringLiteral("Apparatus ") + apparatusId + QString::fromLatin1(text);
}

inline const char* const A1a = " Dispatch Date/Time may not preceed Incident Alarm Date/Time.";
inline const char* const A1b = " Dispatch Date/Time may not be after Incident Clear Date/Time.";
inline const char* const A1c = " Arrival Date/Time may not preceed Dispatch Date/Time.";
inline const char* const A1d = " Clear Date/Time may not preceed Dispatch Date/Time.";
inline const char* const A2a = " Arrival Date/Time may not preceed Alarm Date/Time.";
inline const char* const A2b = " Arrival Date/Time may not preceed Incident Arrival Date/Time.";
inline const char* const A2c = " Arrival Date/Time may not be after Incident Cleared Date/Time.";
inline const char* const A2d = " Arrival Date/Time may not be after Apparatus Cleared Date/Time.";
inline const char* const A3a =
    " Apparatus Clear Time must be equal to/after Incident Arrival Time unless Cancelled.";
inline const char* const A3b = " Arrival Date/Time may not preceed Alarm Date/Time.";
inline const char* const A3c = " Cleared Date/Time may not preceed Alarm Date/Time.";
inline const char* const A3d = " Arrival Date/Time may not be after than Cleared Date/Time.";
inline const char* const A3e = " Arrival Date/Time may not be after Last Unit Cleared Date/Time.";
inline const char* const A3f = " Cleared Date/Time may not be after Incident Cleared Date/Time.";
inline const QString A4 = QStringLiteral("Critical : 'Apparatus Use' is a required field.");

} // namespace fire::test::texts
