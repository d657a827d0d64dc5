// The HazMat module's audit texts as the users read them, written out here on their own so
// that a test notices a changed word or blank in the rule table.
#pragma once

#include <QString>

namespace fire::test::texts {

inline QString H0(const QString& type)
{
    return QStringLiteral("Critical : HazMat Form not allowed with incident type %1.").arg(type);
}
inline const QString H1 = QStringLiteral("Critical : HazMat Form - Chemical Name must be entered.");
inline const QString H2 = QStringLiteral(
    "Critical : HazMat Form - Estimated Amount of Release cannot be more than container "
    "capacity.");
inline const QString H3 = QStringLiteral(
    "Critical : HazMat Form - if Area Evacuated is None then Estimated Number of People and "
    "Buildings must be 0.");
inline const QString H4 = QStringLiteral(
    "Critical : HazMat Form - if a Fire or Explosion was involved then Incident type must be in "
    "the 100-200 Series.");
inline const QString H5 = QStringLiteral(
    "Critical : HazMat Form - if Cause of Release is (2) then Factors Contributing to Release "
    "are required.");
inline const QString H6 =
    QStringLiteral("Critical : HazMat Form - Disposition of Hazard is required.");

} // namespace fire::test::texts
