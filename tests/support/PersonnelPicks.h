#pragma once

#include <QString>

namespace fire::test {

// Answers the personnel picker like a user: OK in its search form, then marks the listed
// member with that personnel number and selects. The picker must open next.
void pickPersonnel(const QString& personnelNo);

} // namespace fire::test
