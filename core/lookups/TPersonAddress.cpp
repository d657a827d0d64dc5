/*
 * Finds or creates the address row of a name: the first address line is composed from the street
 * parts, then SELECT_ADDRESSID gets the inputs through FindKey, which leaves the key in ID.
 */
#include "core/lookups/TPersonAddress.h"

#include "platform/data/StoredProc.h"

namespace fire {

bool TPersonAddress::Execute()
{
    RequireDatabaseName();
    // Replaces whatever a caller put in AddressOne, and has to come before FindKey, whose lambda
    // reads the member.
    AddressOne = OneLineAddress(*this);
    return FindKey(QStringLiteral("SELECT_ADDRESSID"), [this](StoredProc& proc) {
        SetNumber(proc, "ADDRESS_TYPE_ID", AddressTypeID);
        SetNumber(proc, "NAME_ID", NameID);
        SetTextOrNull(proc, "ZIP_CODE", ZipCode);
        SetNumber(proc, "INTERNATIONAL_FLAG", InternationalFlag);
        SetText(proc, "ADDRESS_ONE", AddressOne);
        SetText(proc, "ADDRESS_TWO", AddressTwo);
        SetText(proc, "ADDRESS_THREE", AddressThree);
        SetText(proc, "ADDRESS_FOUR", AddressFour);
        SetNumber(proc, "ZIP_PLUS_FOUR", ZipPlusFour);
        SetText(proc, "CARRIER_ROUTE", CarrierRoute);
        SetText(proc, "DPBC", DPBC);
        SetText(proc, "POSTAL_CODE", PostalCode);
        SetNumber(proc, "INCIDENTNO", 0);
        SetNumber(proc, "EXPOSURE", 0);
        SetStreetParams(proc, *this);
    });
}

} // namespace fire
