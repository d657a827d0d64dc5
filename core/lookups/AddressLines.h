#pragma once

#include "core/lookups/StreetParts.h"

#include <QStringList>

namespace fire {

// The postal lines of one ADDRESS row as a panel shows them.
struct AddressLines {
    StreetParts street;
    QString addressOne;
    QString addressTwo;
    QString city;
    QString state;
    QString zipCode;

    // Line 1: street number, pre-directional, ADDRESS_ONE and "#" with the apartment; an
    // ADDRESS_ONE that is the one-line address of the row's own street parts (as the
    // lookups make it) gives number, pre-directional, street name, suffix and
    // post-directional once instead (and "Apt" with its unit). Line 2: ADDRESS_TWO. Line 3: city,
    // state and ZIP code. Empty lines are left out.
    QStringList Build() const;
};

} // namespace fire
