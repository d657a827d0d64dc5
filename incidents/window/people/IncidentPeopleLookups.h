#pragma once

namespace fire {

class DataSet;

// The shared NAME, ADDRESS and PHONE_NUMBER rows of an incident's person: each answers the
// key of the row that matches the entry buffer, made when none does. The defaults a blank
// buffer value takes (prefix and suffix 5, address and phone type 1) are the values the row
// is both searched and stored with, so the next identical person finds it. Address and
// phone belong to the name found last. Failures raise DatabaseError with the reason.
class IncidentPeopleLookups {
public:
    static constexpr int DefaultPrefixId = 5;
    static constexpr int DefaultSuffixId = 5;
    static constexpr int DefaultAddressTypeId = 1;
    static constexpr int DefaultPhoneTypeId = 1;

    int FindOrCreateName(const DataSet& name);
    int FindOrCreateAddress(const DataSet& address);
    int FindOrCreatePhone(const DataSet& phone);

    int NameId() const { return nameId_; }

private:
    int nameId_ = 0;
};

} // namespace fire
