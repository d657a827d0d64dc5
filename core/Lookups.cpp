#include "core/Lookups.h"

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <exception>
#include <stdexcept>

namespace fire {

namespace {

const QString notDefined = QStringLiteral("LOCATION NOT DEFINED");

void appendWithBlank(QString& line, const QString& part)
{
    if (!part.trimmed().isEmpty())
        line += part.trimmed() + QLatin1Char(' ');
}

QVariant trimmedOrNull(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// Every text input longer than the procedure declares it, one sentence each; empty when
// every value fits.
QString tooLongInputs(const QString& databaseName, StoredProc& proc)
{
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
        const QString name =
            declared.fieldByName(QStringLiteral("RDB$PARAMETER_NAME")).asString().trimmed();
        const int length = declared.fieldByName(QStringLiteral("RDB$CHARACTER_LENGTH")).asInteger();
        if (proc.paramByName(name).asString().size() > length)
            reasons << QStringLiteral("The value for %1 is longer than %2 characters.")
                           .arg(name)
                           .arg(length);
    }
    return reasons.join(QLatin1Char('\n'));
}

} // namespace

QString OneLineAddress(const StreetParts& parts)
{
    QString line;
    appendWithBlank(line, parts.StreetName);
    appendWithBlank(line, parts.StreetSuffix);
    appendWithBlank(line, parts.PostDirectional);
    if (parts.StreetNumber > 0)
        line += QString::number(parts.StreetNumber) + QLatin1Char(' ');
    line += parts.PreDirectional.trimmed();
    if (!parts.UnitNumber.trimmed().isEmpty())
        line += QStringLiteral(" Apt ") + parts.UnitNumber.trimmed();
    return line;
}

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
    try {
        if (const QString tooLong = tooLongInputs(DataBaseName, proc); !tooLong.isEmpty())
            LastError = tooLong;
    } catch (const std::exception&) {
        // The database's own text stays the reason.
    }
    return false;
}

bool TKeyLookup::FindKey(const QString& procedure, const std::function<void(StoredProc&)>& fill)
{
    int found = 0;
    const bool ok = RunProcedure(procedure, fill, [&](StoredProc& proc) {
        found = proc.paramByName(QStringLiteral("ID")).asInteger();
    });
    ID = ok ? found : 0;
    return ok;
}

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
        proc.paramByName(QStringLiteral("PREFIX_ID")).setAsInteger(PrefixID);
        proc.paramByName(QStringLiteral("SUFFIX_ID")).setAsInteger(SuffixID);
        proc.paramByName(QStringLiteral("BUSINESS_FLAG"))
            .setAsInteger(DBA.trimmed().isEmpty() ? 0 : 1);
        proc.paramByName(QStringLiteral("LAST_NAME")).setAsString(LastName);
        proc.paramByName(QStringLiteral("FIRST_NAME")).setAsString(FirstName);
        proc.paramByName(QStringLiteral("E_MAIL_ADDRESS")).setAsString(EMailAddress);
        proc.paramByName(QStringLiteral("SOCIAL_SECURITY_NUMBER"))
            .setAsString(SocialSecurityNumber);
        proc.paramByName(QStringLiteral("DRIVERS_LICENSE_NUMBER"))
            .setAsString(DriversLicenseNumber);
        proc.paramByName(QStringLiteral("FEDERAL_ID_NUMBER")).setAsString(FederalIDNumber);
        proc.paramByName(QStringLiteral("MIDDLE_NAME")).setAsString(MiddleName);
        proc.paramByName(QStringLiteral("DBA")).setAsString(DBA);
        proc.paramByName(QStringLiteral("INCIDENTNO")).setAsInteger(IncidentNo);
        proc.paramByName(QStringLiteral("EXPOSURE")).setAsInteger(Exposure);
    });
}

namespace {

void setStreetParams(StoredProc& proc, const StreetParts& parts)
{
    proc.paramByName(QStringLiteral("PRIMARY_STREET_NUMBER")).setAsInteger(parts.StreetNumber);
    proc.paramByName(QStringLiteral("PRE_DIRECTIONAL")).setAsString(parts.PreDirectional);
    proc.paramByName(QStringLiteral("STREET_NAME")).setAsString(parts.StreetName);
    proc.paramByName(QStringLiteral("STREET_SUFFIX")).setAsString(parts.StreetSuffix);
    proc.paramByName(QStringLiteral("POST_DIRECTIONAL")).setAsString(parts.PostDirectional);
    proc.paramByName(QStringLiteral("UNIT_DESIGNATOR")).setAsString(parts.UnitDesignator);
    proc.paramByName(QStringLiteral("UNIT_NUMBER")).setAsString(parts.UnitNumber);
    proc.paramByName(QStringLiteral("APT_ROOM_NO")).setAsString(parts.AptRoomNo);
}

} // namespace

bool TPersonAddress::Execute()
{
    RequireDatabaseName();
    AddressOne = OneLineAddress(*this);
    return FindKey(QStringLiteral("SELECT_ADDRESSID"), [this](StoredProc& proc) {
        proc.paramByName(QStringLiteral("ADDRESS_TYPE_ID")).setAsInteger(AddressTypeID);
        proc.paramByName(QStringLiteral("NAME_ID")).setAsInteger(NameID);
        proc.paramByName(QStringLiteral("ZIP_CODE")).setValue(trimmedOrNull(ZipCode));
        proc.paramByName(QStringLiteral("INTERNATIONAL_FLAG")).setAsInteger(InternationalFlag);
        proc.paramByName(QStringLiteral("ADDRESS_ONE")).setAsString(AddressOne);
        proc.paramByName(QStringLiteral("ADDRESS_TWO")).setAsString(AddressTwo);
        proc.paramByName(QStringLiteral("ADDRESS_THREE")).setAsString(AddressThree);
        proc.paramByName(QStringLiteral("ADDRESS_FOUR")).setAsString(AddressFour);
        proc.paramByName(QStringLiteral("ZIP_PLUS_FOUR")).setAsInteger(ZipPlusFour);
        proc.paramByName(QStringLiteral("CARRIER_ROUTE")).setAsString(CarrierRoute);
        proc.paramByName(QStringLiteral("DPBC")).setAsString(DPBC);
        proc.paramByName(QStringLiteral("POSTAL_CODE")).setAsString(PostalCode);
        proc.paramByName(QStringLiteral("INCIDENTNO")).setAsInteger(0);
        proc.paramByName(QStringLiteral("EXPOSURE")).setAsInteger(0);
        setStreetParams(proc, *this);
    });
}

bool TLocation::Execute()
{
    RequireDatabaseName();
    LegalDescription = OneLineAddress(*this);
    if (LocationKeyText(*this).isEmpty()) {
        LastError.clear();
        ID = 0;
        return true;
    }
    return FindKey(QStringLiteral("SELECT_LOCATIONID"), [this](StoredProc& proc) {
        bool isNumber = false;
        const int parcel = ParcelNumber.trimmed().toInt(&isNumber);
        proc.paramByName(QStringLiteral("ZIP_CODE")).setValue(trimmedOrNull(ZipCode));
        proc.paramByName(QStringLiteral("PARCEL_NUMBER")).setAsInteger(isNumber ? parcel : 0);
        proc.paramByName(QStringLiteral("LEGAL_DESCRIPTION")).setAsString(LegalDescription);
        proc.paramByName(QStringLiteral("TAZ")).setAsString(TAZ);
        proc.paramByName(QStringLiteral("APN")).setAsString(APN);
        setStreetParams(proc, *this);
    });
}

bool TPersonPhone::Execute()
{
    RequireDatabaseName();
    return FindKey(QStringLiteral("SELECT_PHONEID"), [this](StoredProc& proc) {
        proc.paramByName(QStringLiteral("NAME_ID")).setAsInteger(NameID);
        proc.paramByName(QStringLiteral("INTERNATIONAL_FLAG")).setAsInteger(InternationalFlag);
        proc.paramByName(QStringLiteral("AREA_CODE")).setAsString(AreaCode);
        proc.paramByName(QStringLiteral("PHONE_NUMBER")).setAsString(PhoneNumber);
        proc.paramByName(QStringLiteral("EXTENSION")).setAsString(Extension);
        proc.paramByName(QStringLiteral("INTERNATION_NUMBER")).setAsString(InternationalNumber);
        proc.paramByName(QStringLiteral("PHONE_TYPE_ID")).setAsInteger(PhoneTypeID);
    });
}

bool TDescriptionLookup::FindDescription(const QString& procedure)
{
    RequireDatabaseName();
    return FindKey(procedure, [this](StoredProc& proc) {
        proc.paramByName(QStringLiteral("DESCRIPTION")).setAsString(Description);
    });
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
