/*
 * Finds the database key of a name, address, location, phone or type description by handing its
 * fields to a stored procedure. Each Execute checks that a database name is set, derives what it
 * needs, and passes FindKey a function that fills the parameters; RunProcedure prepares, fills,
 * executes and reads, and FindKey keeps the returned ID. A procedure that fails gives false, an ID
 * of 0 and the reason in LastError, while a missing database name throws. Callers must therefore
 * look at the result before using ID, and a location without an address succeeds with ID 0.
 */
#include "core/Lookups.h"

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <exception>
#include <stdexcept>

namespace fire {

namespace {

// Placeholder address text that LocationKeyText treats as no address; the match is exact, capitals
// included.
const QString notDefined = QStringLiteral("LOCATION NOT DEFINED");

// Blank parts add nothing, so a missing suffix leaves no double blank. The blank after each part
// stays at the end of the line when nothing follows.
void appendWithBlank(QString& line, const QString& part)
{
    if (!part.trimmed().isEmpty())
        line += part.trimmed() + QLatin1Char(' ');
}

// Texts go trimmed, so that blanks around a value neither make another row nor overflow
// the column; the procedures trim again for callers of their own.
void setText(StoredProc& proc, const char* name, const QString& value)
{
    proc.paramByName(QString::fromLatin1(name)).setAsString(value.trimmed());
}

// For columns where a blank must be stored as null and not as an empty text, as with the ZIP codes
// below.
void setTextOrNull(StoredProc& proc, const char* name, const QString& value)
{
    const QString trimmed = value.trimmed();
    proc.paramByName(QString::fromLatin1(name))
        .setValue(trimmed.isEmpty() ? QVariant() : QVariant(trimmed));
}

void setNumber(StoredProc& proc, const char* name, int value)
{
    proc.paramByName(QString::fromLatin1(name)).setAsInteger(value);
}

// Every text input longer than the procedure declares it, one sentence each; empty when
// every value fits.
QString tooLongInputs(const QString& databaseName, StoredProc& proc)
{
    // Reads the declared lengths from Firebird's system tables. Parameter type 0 selects the
    // inputs, and parameters that are not text have no character length and drop out.
    Query declared(databaseName,
                   QStringLiteral("SELECT P.RDB$PARAMETER_NAME, F.RDB$CHARACTER_LENGTH "
                                  "FROM RDB$PROCEDURE_PARAMETERS P "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                  "WHERE P.RDB$PROCEDURE_NAME = :NAME AND P.RDB$PARAMETER_TYPE = 0 "
                                  "AND F.RDB$CHARACTER_LENGTH IS NOT NULL "
                                  "ORDER BY P.RDB$PARAMETER_NUMBER"));
    declared.paramByName(QStringLiteral("NAME")).setAsString(proc.storedProcName());
    declared.open();
    QStringList reasons;
    for (; !declared.eof(); declared.next()) {
        // The system tables can pad names with blanks, which would keep paramByName from finding
        // the parameter.
        const QString name =
            declared.fieldByName(QStringLiteral("RDB$PARAMETER_NAME")).asString().trimmed();
        const int length = declared.fieldByName(QStringLiteral("RDB$CHARACTER_LENGTH")).asInteger();
        // A value of exactly the declared length fits: with 30 declared, 30 characters pass and 31
        // are reported.
        if (proc.paramByName(name).asString().size() > length)
            reasons << QStringLiteral("The value for %1 is longer than %2 characters.")
                           .arg(name)
                           .arg(length);
    }
    return reasons.join(QLatin1Char('\n'));
}

} // namespace

// The street comes first and the number after it: OAK, ST, number 12, pre-directional N and unit 4
// give "OAK ST 12 N Apt 4". Without the last two the result is "OAK ST 12 ", with its closing
// blank.
QString OneLineAddress(const StreetParts& parts)
{
    QString line;
    appendWithBlank(line, parts.StreetName);
    appendWithBlank(line, parts.StreetSuffix);
    appendWithBlank(line, parts.PostDirectional);
    // Zero or less means that no number is known, and it is left out.
    if (parts.StreetNumber > 0)
        line += QString::number(parts.StreetNumber) + QLatin1Char(' ');
    line += parts.PreDirectional.trimmed();
    if (!parts.UnitNumber.trimmed().isEmpty())
        line += QStringLiteral(" Apt ") + parts.UnitNumber.trimmed();
    return line;
}

// Blank and placeholder addresses give an empty text. The comparison uses the trimmed line, but
// the untrimmed one is returned, so the text equals what OneLineAddress gives.
QString LocationKeyText(const StreetParts& parts)
{
    const QString line = OneLineAddress(parts);
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed == notDefined ? QString() : line;
}

void TLookup::RequireDatabaseName() const
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
}

// Runs fill before and read after the execution; an exception from any of the steps ends in
// LastError and false. The procedure object lives outside the try because the length check
// afterwards needs its filled parameters.
bool TLookup::RunProcedure(const QString& procedure, const std::function<void(StoredProc&)>& fill,
                           const std::function<void(StoredProc&)>& read)
{
    LastError.clear();
    StoredProc proc(DataBaseName, procedure);
    try {
        proc.prepare();
        fill(proc);
        proc.execProc();
        read(proc);
        return true;
    } catch (const std::exception& e) {
        LastError = QString::fromUtf8(e.what());
    }
    // The lengths are looked up only after a failure, so a successful call costs no extra query. A
    // value found too long replaces the database's message with one naming the parameter; if the
    // check itself fails, the first message stands.
    try {
        if (const QString tooLong = tooLongInputs(DataBaseName, proc); !tooLong.isEmpty())
            LastError = tooLong;
    } catch (const std::exception&) {
        // The database's own text stays the reason.
    }
    return false;
}

// The key goes through a local variable, so ID changes only once the outcome is known, and a
// failed search cannot leave the key of an earlier one behind.
bool TKeyLookup::FindKey(const QString& procedure, const std::function<void(StoredProc&)>& fill)
{
    int found = 0;
    const bool ok = RunProcedure(procedure, fill, [&](StoredProc& proc) {
        found = proc.paramByName(QStringLiteral("ID")).asInteger();
    });
    ID = ok ? found : 0;
    return ok;
}

// Refuses input before any procedure runs, leaving the same state as a failed one; it returns
// false so that callers can return it directly.
bool TKeyLookup::Fail(const QString& reason)
{
    ID = 0;
    LastError = reason;
    return false;
}

bool TPersonName::Execute()
{
    RequireDatabaseName();
    if (LastName.trimmed().isEmpty() && DBA.trimmed().isEmpty())
        return Fail(QStringLiteral("A last name or a business name (DBA) is required."));
    return FindKey(QStringLiteral("SELECT_NAMEID"), [this](StoredProc& proc) {
        setNumber(proc, "PREFIX_ID", PrefixID);
        setNumber(proc, "SUFFIX_ID", SuffixID);
        // Any business name makes the entry a business, even when a last name is given too.
        setNumber(proc, "BUSINESS_FLAG", DBA.trimmed().isEmpty() ? 0 : 1);
        setText(proc, "LAST_NAME", LastName);
        setText(proc, "FIRST_NAME", FirstName);
        setText(proc, "E_MAIL_ADDRESS", EMailAddress);
        setText(proc, "SOCIAL_SECURITY_NUMBER", SocialSecurityNumber);
        setText(proc, "DRIVERS_LICENSE_NUMBER", DriversLicenseNumber);
        setText(proc, "FEDERAL_ID_NUMBER", FederalIDNumber);
        setText(proc, "MIDDLE_NAME", MiddleName);
        setText(proc, "DBA", DBA);
        setNumber(proc, "INCIDENTNO", IncidentNo);
        setNumber(proc, "EXPOSURE", Exposure);
    });
}

namespace {

// Shared by addresses and locations, whose procedures both take the street parts under these
// parameter names.
void setStreetParams(StoredProc& proc, const StreetParts& parts)
{
    setNumber(proc, "PRIMARY_STREET_NUMBER", parts.StreetNumber);
    setText(proc, "PRE_DIRECTIONAL", parts.PreDirectional);
    setText(proc, "STREET_NAME", parts.StreetName);
    setText(proc, "STREET_SUFFIX", parts.StreetSuffix);
    setText(proc, "POST_DIRECTIONAL", parts.PostDirectional);
    setText(proc, "UNIT_DESIGNATOR", parts.UnitDesignator);
    setText(proc, "UNIT_NUMBER", parts.UnitNumber);
    setText(proc, "APT_ROOM_NO", parts.AptRoomNo);
}

} // namespace

bool TPersonAddress::Execute()
{
    RequireDatabaseName();
    // The first address line is always rebuilt from the street parts, so a value the caller put
    // there is overwritten.
    AddressOne = OneLineAddress(*this);
    return FindKey(QStringLiteral("SELECT_ADDRESSID"), [this](StoredProc& proc) {
        setNumber(proc, "ADDRESS_TYPE_ID", AddressTypeID);
        setNumber(proc, "NAME_ID", NameID);
        setTextOrNull(proc, "ZIP_CODE", ZipCode);
        setNumber(proc, "INTERNATIONAL_FLAG", InternationalFlag);
        setText(proc, "ADDRESS_ONE", AddressOne);
        setText(proc, "ADDRESS_TWO", AddressTwo);
        setText(proc, "ADDRESS_THREE", AddressThree);
        setText(proc, "ADDRESS_FOUR", AddressFour);
        setNumber(proc, "ZIP_PLUS_FOUR", ZipPlusFour);
        setText(proc, "CARRIER_ROUTE", CarrierRoute);
        setText(proc, "DPBC", DPBC);
        setText(proc, "POSTAL_CODE", PostalCode);
        setNumber(proc, "INCIDENTNO", 0);
        setNumber(proc, "EXPOSURE", 0);
        setStreetParams(proc, *this);
    });
}

bool TLocation::Execute()
{
    RequireDatabaseName();
    LegalDescription = OneLineAddress(*this);
    // Nothing to look up is not an error. LastError is cleared by hand, since RunProcedure, which
    // otherwise does it, is not reached.
    if (LocationKeyText(*this).isEmpty()) {
        LastError.clear();
        ID = 0;
        return true;
    }
    return FindKey(QStringLiteral("SELECT_LOCATIONID"), [this](StoredProc& proc) {
        bool isNumber = false;
        // The parcel parameter is a number: "0042" is sent as 42, while "12A" or a blank fails to
        // convert and goes as 0.
        const int parcel = ParcelNumber.trimmed().toInt(&isNumber);
        setTextOrNull(proc, "ZIP_CODE", ZipCode);
        setNumber(proc, "PARCEL_NUMBER", isNumber ? parcel : 0);
        setText(proc, "LEGAL_DESCRIPTION", LegalDescription);
        setText(proc, "TAZ", TAZ);
        setText(proc, "APN", APN);
        setStreetParams(proc, *this);
    });
}

bool TPersonPhone::Execute()
{
    RequireDatabaseName();
    return FindKey(QStringLiteral("SELECT_PHONEID"), [this](StoredProc& proc) {
        setNumber(proc, "NAME_ID", NameID);
        setNumber(proc, "INTERNATIONAL_FLAG", InternationalFlag);
        setText(proc, "AREA_CODE", AreaCode);
        setText(proc, "PHONE_NUMBER", PhoneNumber);
        setText(proc, "EXTENSION", Extension);
        setText(proc, "INTERNATION_NUMBER", InternationalNumber);
        setNumber(proc, "PHONE_TYPE_ID", PhoneTypeID);
    });
}

// The address and phone types differ only in the procedure they name; both send the description as
// their single input.
bool TDescriptionLookup::FindDescription(const QString& procedure)
{
    RequireDatabaseName();
    return FindKey(procedure,
                   [this](StoredProc& proc) { setText(proc, "DESCRIPTION", Description); });
}

bool TPersonAddressType::Execute()
{
    return FindDescription(QStringLiteral("SELECT_ADDRESSTYPEID"));
}

bool TPersonPhoneType::Execute()
{
    return FindDescription(QStringLiteral("SELECT_PHONETYPEID"));
}

} // namespace fire
