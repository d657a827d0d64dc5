/*
 * Turns the name, address and phone values typed on a person's rows into keys of shared rows, and
 * builds the one-line texts shown for them. The Find and Resolve steps follow one path: copy the
 * row's values into a lookup object, run Execute, raise DatabaseError if it fails, then use the ID
 * it produced. ResolveAddress and ResolvePhone also need the key of a name row, the kind FindName
 * returns. The text helpers for names and city lines only read the row.
 */
#include "prevention/investigations/InvSharedRows.h"

#include "core/lookups/StreetParts.h"
#include "core/lookups/TPersonAddress.h"
#include "core/lookups/TPersonAddressType.h"
#include "core/lookups/TPersonName.h"
#include "core/lookups/TPersonPhone.h"
#include "core/lookups/TPersonPhoneType.h"
#include "core/lookups/TZipCode.h"
#include "core/util/TextHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace fire {

namespace {

// The separator goes in together with the part it follows, so an absent part adds none. What
// follows the last part present is cleared afterwards by trimmedLine.
void appendNamePart(QString& line, const QString& part, const QString& separator)
{
    if (!part.trimmed().isEmpty())
        line += part.trimmed() + separator;
}

// Without the separator a missing last part leaves behind.
QString trimmedLine(const QString& line)
{
    QString trimmed = line.trimmed();
    // With only a last name the line arrives as "Smith, ", is trimmed to "Smith," and leaves here
    // as "Smith".
    if (trimmed.endsWith(QLatin1Char(',')))
        trimmed.chop(1);
    return trimmed;
}

// Call it straight after Execute() on the same lookup, since the exception's text is taken from
// LastError.
void requireSharedRow(bool found, const TLookup& lookup)
{
    if (!found)
        throw DatabaseError(lookup.LastError);
}

// The type's key: the row's own, or the one of its description.
template <typename TypeLookup>
int sharedTypeId(const DataSet& row, const char* idColumn, const char* descriptionColumn)
{
    // A key already on the row wins over the description. With neither, the result is 0 and no
    // type is looked up.
    if (const int id = integer(row, idColumn))
        return id;
    const QString description = trimmedText(row, descriptionColumn);
    if (description.isEmpty())
        return 0;
    TypeLookup lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.Description = description;
    requireSharedRow(lookup.Execute(), lookup);
    return lookup.ID;
}

} // namespace

int InvSharedRows::FindName(const DataSet& row)
{
    TPersonName lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.TakeValues(row);
    // These assignments must follow TakeValues, so that they override whatever it took from the
    // row; e-mail, id numbers and incident then enter the lookup with the same values for each
    // person.
    lookup.EMailAddress.clear();
    lookup.SocialSecurityNumber = QStringLiteral("0");
    lookup.DriversLicenseNumber = QStringLiteral("0");
    lookup.FederalIDNumber = QStringLiteral("0");
    lookup.IncidentNo = 0;
    lookup.Exposure = 0;
    // A first name alone is not enough: the result is 0 and Execute() is not run.
    if (lookup.LastName.trimmed().isEmpty() && lookup.DBA.trimmed().isEmpty())
        return 0;
    requireSharedRow(lookup.Execute(), lookup);
    return lookup.ID;
}

void InvSharedRows::ResolveAddress(DataSet& row, int nameId)
{
    TZipCode zip;
    zip.DataBaseName = fireDatabase;
    zip.Zip = trimmedText(row, "ZIP_CODE");
    // An empty ZIP skips this check and leaves CITY and STATE as typed; the address lookup below
    // then gets an empty ZipCode.
    if (!zip.Zip.isEmpty()) {
        if (!zip.Execute())
            throw DatabaseError(zip.LastError.isEmpty()
                                    ? QStringLiteral("Zip code %1 has no city.").arg(zip.Zip)
                                    : zip.LastError);
        setChanged(row, "ZIP_CODE", zip.Zip);
        setChanged(row, "CITY", zip.City);
        setChanged(row, "STATE", zip.State);
    }
    TPersonAddress lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.AddressTypeID = sharedTypeId<TPersonAddressType>(row, "ADDRESS_TYPE_ID", "ADDRESS_TYPE");
    lookup.NameID = nameId;
    lookup.ZipCode = zip.Zip;
    // Only the StreetParts base is assigned, so members the lookup declares itself are untouched.
    static_cast<StreetParts&>(lookup) = StreetPartsOf(row);
    requireSharedRow(lookup.Execute(), lookup);
    // A type key of 0 means no type and is stored as null, so the link does not point at a type
    // row numbered 0.
    setChanged(row, "ADDRESS_TYPE_ID",
               lookup.AddressTypeID ? QVariant(lookup.AddressTypeID) : QVariant());
    setChanged(row, "ADDRESS_ID", lookup.ID);
}

void InvSharedRows::ResolvePhone(DataSet& row, int nameId)
{
    TPersonPhone lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.NameID = nameId;
    lookup.AreaCode = DigitsOnly(text(row, "AREA_CODE"));
    lookup.PhoneNumber = DigitsOnly(text(row, "PHONE_NUMBER"));
    lookup.Extension = text(row, "EXTENSION");
    lookup.InternationalNumber = text(row, "INTERNATION_NUMBER");
    lookup.PhoneTypeID = sharedTypeId<TPersonPhoneType>(row, "PHONE_TYPE_ID", "PHONE_TYPE");
    requireSharedRow(lookup.Execute(), lookup);
    setChanged(row, "PHONE_TYPE_ID",
               lookup.PhoneTypeID ? QVariant(lookup.PhoneTypeID) : QVariant());
    setChanged(row, "PHONE_NUMBER_ID", lookup.ID);
}

void InvSharedRows::AddAddressTexts(Query& addresses)
{
    addresses.addCalculatedField(QStringLiteral("FULLADDRESS"), FieldType::VarChar, 50);
    addresses.addCalculatedField(QStringLiteral("CSZ"), FieldType::VarChar, 50);
    // The parts are a local copy, so changing the unit number for display leaves the row's own
    // columns alone.
    addresses.onCalcFields = [](DataSet& row) {
        StreetParts parts = StreetPartsOf(row);
        // The apartment is what follows " Apt " here.
        parts.UnitNumber = parts.AptRoomNo;
        field(row, "FULLADDRESS").setValue(OneLineAddress(parts).simplified());
        field(row, "CSZ").setValue(CityStateZip(row));
    };
}

// Separators stand only between parts that are there: "Doe", "Smith, John".
QString InvSharedRows::NameText(const DataSet& row)
{
    QString name;
    appendNamePart(name, text(row, "LAST_NAME"), QStringLiteral(", "));
    appendNamePart(name, text(row, "FIRST_NAME"), QStringLiteral(" "));
    appendNamePart(name, text(row, "MIDDLE_NAME"), QString());
    return trimmedLine(name);
}

QString InvSharedRows::CityStateZip(const DataSet& row)
{
    QString line;
    appendNamePart(line, text(row, "CITY"), QStringLiteral(", "));
    appendNamePart(line, text(row, "STATE"), QStringLiteral(" "));
    appendNamePart(line, text(row, "ZIP_CODE"), QStringLiteral(" "));
    return trimmedLine(line);
}

// Either form of the type counts, as in sharedTypeId. The lengths are taken after DigitsOnly, the
// same step ResolvePhone applies, so the check measures what would be looked up.
bool InvSharedRows::PhoneComplete(const DataSet& row)
{
    const bool typed =
        integer(row, "PHONE_TYPE_ID") != 0 || !trimmedText(row, "PHONE_TYPE").isEmpty();
    return typed && DigitsOnly(text(row, "AREA_CODE")).size() == 3 &&
           DigitsOnly(text(row, "PHONE_NUMBER")).size() == 7;
}

} // namespace fire
