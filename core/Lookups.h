#pragma once

#include <functional>
#include <QString>

namespace fire {

class StoredProc;

// The street parts of a postal address or a location.
struct StreetParts {
    int StreetNumber = 0;
    QString PreDirectional;
    QString StreetName;
    QString StreetSuffix;
    QString PostDirectional;
    QString UnitDesignator;
    QString UnitNumber;
    QString AptRoomNo;
};

// Street name, suffix and post-directional each trimmed and followed by a blank, the street
// number (above 0) and a blank, the trimmed pre-directional, then " Apt " and the trimmed
// unit number when there is one: MAIN ST 120 N Apt 4.
QString OneLineAddress(const StreetParts& parts);
// The LEGAL_DESCRIPTION by which a location is found: the one-line address, or empty text
// when that is blank or "LOCATION NOT DEFINED".
QString LocationKeyText(const StreetParts& parts);

// What every find-or-create lookup shares: the database it runs on and the reason of its
// last failure. Lookups report failure through their Boolean result and LastError, never
// with a message box; only a missing database name raises.
class TLookup {
public:
    QString DataBaseName;
    // Why the last Execute answered False; empty after a success.
    QString LastError;

protected:
    // Raises "Missing DatabaseName" when DataBaseName is empty.
    void RequireDatabaseName() const;
    // Prepares the procedure, lets fill set its inputs, runs it and lets read take its
    // outputs. Any failure answers False with LastError set; a value too long for its
    // parameter is named in LastError.
    bool RunProcedure(const QString& procedure, const std::function<void(StoredProc&)>& fill,
                      const std::function<void(StoredProc&)>& read);
};

// A lookup that answers the key of a shared row in ID. A failed run leaves ID 0, so that a
// caller ignoring the result cannot link a record to the row of an earlier run.
class TKeyLookup : public TLookup {
public:
    int ID = 0;

protected:
    bool FindKey(const QString& procedure, const std::function<void(StoredProc&)>& fill);
    bool Fail(const QString& reason);
};

// A person's or business's NAME row (SELECT_NAMEID). Needs a last name or a DBA.
class TPersonName : public TKeyLookup {
public:
    int PrefixID = 0;
    int SuffixID = 0;
    QString LastName;
    QString FirstName;
    QString EMailAddress;
    QString SocialSecurityNumber;
    QString DriversLicenseNumber;
    QString FederalIDNumber;
    QString MiddleName;
    // The business name the person trades under; marks the name as a business.
    QString DBA;
    int IncidentNo = 0;
    int Exposure = 0;

    bool Execute();
};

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

// A PHONE_NUMBER row of a name (SELECT_PHONEID).
class TPersonPhone : public TKeyLookup {
public:
    int NameID = 0;
    int InternationalFlag = 0;
    QString AreaCode;
    QString PhoneNumber;
    QString Extension;
    QString InternationalNumber;
    int PhoneTypeID = 0;

    bool Execute();
};

// A type row found by its description.
class TDescriptionLookup : public TKeyLookup {
public:
    QString Description;

protected:
    bool FindDescription(const QString& procedure);
};

// The ADDRESS_TYPE row with a description (SELECT_ADDRESSTYPEID).
class TPersonAddressType : public TDescriptionLookup {
public:
    bool Execute();
};

// The PHONE_TYPE row with a description (SELECT_PHONETYPEID).
class TPersonPhoneType : public TDescriptionLookup {
public:
    bool Execute();
};

} // namespace fire
