#pragma once

#include "core/lookups/StreetParts.h"
#include "core/lookups/TLookup.h"

namespace fire {

// A LOCATION row (SELECT_LOCATIONID); LegalDescription is built from the street parts. A
// location without a key text answers ID 0 and True without touching the database.
class TLocation : public TKeyLookup, public StreetParts {
public:
    QString ZipCode;
    // Passed on as a number, 0 when it is not one.
    QString ParcelNumber;
    QString LegalDescription;
    QString TAZ;
    QString APN;

    bool Execute();
};

} // namespace fire
