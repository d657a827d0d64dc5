#pragma once

#include <QString>

namespace fire {

// What the location search looks for: every criterion given must match.
struct LocationCriteria {
    QString ZipCode;
    // 0: none.
    int StreetNumber = 0;
    QString Streetname;
    QString LegalDescription;
};

} // namespace fire
