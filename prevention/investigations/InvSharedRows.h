#pragma once

#include <QString>

namespace fire {

class DataSet;
class Query;

// The shared NAME, ADDRESS and PHONE_NUMBER rows an investigation's people link to. A link
// takes its key only from the find-or-create lookup, whose inputs include the type, so a
// shared row is never changed in place. A failed lookup raises DatabaseError with its
// reason, so that the row is not posted and stays pending.
class InvSharedRows {
public:
    // The NAME row of the row's name columns (PREFIX_ID, SUFFIX_ID, LAST_NAME, FIRST_NAME,
    // MIDDLE_NAME, DBA) with "0" for the three id numbers; 0 when the row gives neither a
    // last name nor a business name.
    static int FindName(const DataSet& row);
    // Before an address link is posted: ZIP_CODE checked (an unknown code is asked for and
    // added), CITY and STATE filled, ADDRESS_ID := the ADDRESS row of the values and the
    // type (ADDRESS_TYPE_ID, or the type named by ADDRESS_TYPE).
    static void ResolveAddress(DataSet& row, int nameId);
    // Before a phone link is posted: PHONE_NUMBER_ID := the PHONE_NUMBER row of the values
    // and the type (PHONE_TYPE_ID, or the type named by PHONE_TYPE).
    static void ResolvePhone(DataSet& row, int nameId);
    // Adds the calculated FULLADDRESS and CSZ to a query of address columns.
    static void AddAddressTexts(Query& addresses);
    // "Last, First Middle", each part only when present: Doe, Jane Q.
    static QString NameText(const DataSet& row);
    // City, state and ZIP, each part only when present: "BOSTON, MA 02134".
    static QString CityStateZip(const DataSet& row);
    // A phone row is complete with a type, a 3-digit area code and a 7-digit number.
    static bool PhoneComplete(const DataSet& row);
};

} // namespace fire
