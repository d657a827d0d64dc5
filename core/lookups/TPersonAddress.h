#pragma once

#include "core/lookups/StreetParts.h"
#include "core/lookups/TLookup.h"

namespace fire {

// A postal ADDRESS row of a name (SELECT_ADDRESSID); AddressOne is built from the street
// parts.
class TPersonAddress : public TKeyLookup, public StreetParts {
public:
    int AddressTypeID = 0;
    int NameID = 0;
    QString ZipCode;
    int InternationalFlag = 0;
    QString AddressOne;
    QString AddressTwo;
    QString AddressThree;
    QString AddressFour;
    int ZipPlusFour = 0;
    QString CarrierRoute;
    QString DPBC;
    QString PostalCode;

    bool Execute();
};

} // namespace fire
