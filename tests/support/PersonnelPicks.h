#pragma once

#include <QString>
#include <QStringList>

namespace fire::test {

// Answers the personnel picker like a user: OK in its search form, then marks the listed
// member with that personnel number and selects. The picker must open next.
void pickPersonnel(const QString& personnelNo);
// The same with every member of the list marked.
void pickPersonnel(const QStringList& personnelNos);

} // namespace fire::test
