/*
 * Turns typed person details into keys of shared rows: the entry buffer's values are copied into a
 * lookup object, which is run and answers an ID. The name has to be resolved first, because its
 * key is kept in nameId_ and passed on to the address and phone lookups. A lookup that reports
 * failure leaves by exception, so no key of a failed search reaches the person's row.
 */
#include "incidents/window/people/IncidentPeopleLookups.h"
#include "platform/data/Database.h"

#include "core/lookups/TPersonAddress.h"
#include "core/lookups/TPersonName.h"
#include "core/lookups/TPersonPhone.h"
#include "core/util/TextHelpers.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

namespace {

// A key the buffer leaves at 0 or empty takes the default.
int keyOr(const DataSet& buffer, const char* name, int fallback)
{
    const int key = integer(buffer, name);
    // An ADDRESS_TYPE_ID of 0 becomes 1 for the address lookup, while 3 stays 3.
    return key != 0 ? key : fallback;
}

// The lookup is bound by reference, so LastError is read after Execute has run, whatever order the
// two arguments are evaluated in.
void check(bool found, const TLookup& lookup)
{
    if (!found)
        throw DatabaseError(lookup.LastError);
}

} // namespace

int IncidentPeopleLookups::FindOrCreateName(const DataSet& name)
{
    TPersonName lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.TakeValues(name, DefaultPrefixId, DefaultSuffixId);
    check(lookup.Execute(), lookup);
    // Set only once the check has passed: a failed search leaves the previous name's key in place.
    nameId_ = lookup.ID;
    return nameId_;
}

int IncidentPeopleLookups::FindOrCreateAddress(const DataSet& address)
{
    TPersonAddress lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.AddressTypeID = keyOr(address, "ADDRESS_TYPE_ID", DefaultAddressTypeId);
    // Still 0 if no name has been resolved on this object.
    lookup.NameID = nameId_;
    lookup.ZipCode = text(address, "ZIP_CODE");
    lookup.InternationalFlag = integer(address, "INTERNATIONAL_FLAG");
    lookup.CarrierRoute = text(address, "CARRIER_ROUTE");
    lookup.DPBC = text(address, "DPBC");
    lookup.PostalCode = text(address, "POSTAL_CODE");
    lookup.StreetNumber = integer(address, "PRIMARY_STREET_NUMBER");
    lookup.PreDirectional = text(address, "PRE_DIRECTIONAL");
    lookup.StreetName = text(address, "STREET_NAME");
    lookup.StreetSuffix = text(address, "STREET_SUFFIX");
    lookup.PostDirectional = text(address, "POST_DIRECTIONAL");
    lookup.UnitDesignator = text(address, "UNIT_DESIGNATOR");
    lookup.UnitNumber = text(address, "UNIT_NUMBER");
    lookup.AptRoomNo = text(address, "APT_ROOM_NO");
    check(lookup.Execute(), lookup);
    return lookup.ID;
}

int IncidentPeopleLookups::FindOrCreatePhone(const DataSet& phone)
{
    TPersonPhone lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.NameID = nameId_;
    lookup.InternationalFlag = integer(phone, "INTERNATIONAL_FLAG");
    // Area code and number are reduced to digits before the search, so 555-0100 and 5550100 look
    // for the same number.
    lookup.AreaCode = DigitsOnly(text(phone, "AREA_CODE"));
    lookup.PhoneNumber = DigitsOnly(text(phone, "PHONE_NUMBER"));
    lookup.Extension = text(phone, "EXTENSION");
    lookup.InternationalNumber = text(phone, "INTERNATION_NUMBER");
    lookup.PhoneTypeID = keyOr(phone, "PHONE_TYPE_ID", DefaultPhoneTypeId);
    check(lookup.Execute(), lookup);
    return lookup.ID;
}

} // namespace fire
