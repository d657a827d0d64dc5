// The arson module's audit texts as the users read them, written out here on their own so
// that a test notices a changed word or blank in the rule table.
#pragma once

#include <QString>

namespace fire::test::texts {

inline const QString R1 =
    QStringLiteral("Critical : Arson Juvenile 'Age' may not exceed 18 years of age.");
inline const QString R2 = QStringLiteral(
    "Critical : Arson Form - Initial Observation codes 3 and 4 cannot exist together.");
inline QString R3(const QString& type)
{
    return QStringLiteral("Critical : Arson Form not allowed with incident type %1.").arg(type);
}

} // namespace fire::test::texts
