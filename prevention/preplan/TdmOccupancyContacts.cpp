#include "prevention/preplan/TdmOccupancyContacts.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"

namespace fire {

TdmOccupancyContacts* dmOccupancyContacts = nullptr;

namespace {

// The edits show brackets and a dash; only the digits are kept.
const QString contactAreaCodeMask = QStringLiteral("(999);_");
const QString contactNumberMask = QStringLiteral("999-9999;_");

QString contactDigits(const QString& value)
{
    QString digits;
    for (const QChar c : value)
        if (c.isDigit())
            digits += c;
    return digits;
}

void replaceContactKey(DataSet& contact, const char* name, bool found, int id)
{
    if (found && integer(contact, name) != id)
        field(contact, name).setValue(id);
}

} // namespace

TdmOccupancyContacts::TdmOccupancyContacts(TdmOccupancyCodes& codes, QObject* parent)
    : QObject(parent), dsViewOccupancyContacts(&tqViewOccupancyContacts), codes_(codes)
{
    define(tqViewOccupancyContacts, fireDatabase, "tqViewOccupancyContacts",
           QStringLiteral("SELECT * \nFROM VIEWOCCUPANCYCONTACTS VIEWOCCUPANCYCONTACTS\nWHERE ( "
                          "VIEWOCCUPANCYCONTACTS.OCCUP_ID = :OCCUP_ID )"),
           true);
    UOccupancyContacts.forTable(
        QStringLiteral("OCCUPANCYCONTACTS"),
        {QStringLiteral("OCCUP_ID"), QStringLiteral("CONTACT_ID")},
        QStringLiteral("CONTACTTYPE NAME_ID ADDRESS_ID PHONE_NUMBER_ID FAX_ID").split(u' '));
    editable(tqViewOccupancyContacts, UOccupancyContacts);
    dsViewOccupancyContacts.setObjectName(QStringLiteral("dsViewOccupancyContacts"));
    define(tqPrefix, fireDatabase, "tqPrefix", QStringLiteral("SELECT * FROM PREFIX;"));
    define(tqSuffix, fireDatabase, "tqSuffix", QStringLiteral("select * from SUFFIX;"));

    Query& contacts = tqViewOccupancyContacts;
    codeLookup(contacts, "PEOPLETYPEDESC", "CONTACTTYPE", codes_.tafcPeopletype);
    lookup(contacts, "PREFIXDESC", "PREFIX_ID", tqPrefix, "ID", "PREFIX");
    lookup(contacts, "SUFFIXDESC", "SUFFIX_ID", tqSuffix, "ID", "SUFFIX");
    contacts.addCalculatedField(QStringLiteral("CITYCALC"), FieldType::VarChar, 30);
    contacts.addCalculatedField(QStringLiteral("STCALC"), FieldType::VarChar, 2);
    contacts.beforeOpen = [this](DataSet&) {
        for (Query* list : {&codes_.tafcPeopletype, &tqPrefix, &tqSuffix})
            if (!list->isOpen())
                list->open();
    };
    contacts.afterOpen = [](DataSet& rows) {
        field(rows, "AREA_CODE").editMask = contactAreaCodeMask;
        field(rows, "FAX_AREA_CODE").editMask = contactAreaCodeMask;
        field(rows, "PHONE_NUMBER").editMask = contactNumberMask;
        field(rows, "FAX_NUMBER").editMask = contactNumberMask;
    };
    contacts.onCalcFields = [this](DataSet& row) {
        if (!occupancy_)
            return;
        const QPair<QString, QString> place = occupancy_->ZipCityState(text(row, "ZIP_CODE"));
        field(row, "CITYCALC").setValue(place.first);
        field(row, "STCALC").setValue(place.second);
    };
    contacts.onNewRecord = [this](DataSet& row) {
        field(row, "CONTACT_ID").setValue(nextKey(fireDatabase, "GET_OCCUPCONTACTID"));
        if (occupancy_)
            field(row, "OCCUP_ID").setValue(field(occupancy_->tqViewOccupancy, "OCCUP_ID").value());
    };
    contacts.beforePost = [this](DataSet& row) { beforePost(row); };
}

TdmOccupancyContacts::~TdmOccupancyContacts()
{
    Detach();
    if (dmOccupancyContacts == this)
        dmOccupancyContacts = nullptr;
}

void TdmOccupancyContacts::Attach(TdmOccupancy& occupancy)
{
    Detach();
    occupancy_ = &occupancy;
    tqViewOccupancyContacts.setMasterSource(&occupancy.dsViewOccupancy);
    occupancy.AddDetailDataSet(&tqViewOccupancyContacts);
}

void TdmOccupancyContacts::Detach()
{
    if (!occupancy_)
        return;
    tqViewOccupancyContacts.close();
    tqViewOccupancyContacts.setMasterSource(nullptr);
    occupancy_->RemoveDetailDataSet(&tqViewOccupancyContacts);
    occupancy_ = nullptr;
}

void TdmOccupancyContacts::GetCitySt()
{
    Query& contact = tqViewOccupancyContacts;
    const QString zip = trimmedText(contact, "ZIP_CODE");
    if (!occupancy_ || zip.size() != 5)
        return;
    // Asks for an unknown code and adds it; the calculated city and state then read it.
    if (occupancy_->ZipCityState(zip).first.isEmpty())
        occupancy_->ConfirmZip(zip);
    const QPair<QString, QString> place = occupancy_->ZipCityState(zip);
    if (contact.isEditing()) {
        field(contact, "CITYCALC").setValue(place.first);
        field(contact, "STCALC").setValue(place.second);
    }
}

void TdmOccupancyContacts::beforePost(DataSet& contact)
{
    if (!occupancy_)
        return;
    TdmOccupancy& dm = *occupancy_;
    TPersonName& name = dm.PersonName;
    name.PrefixID = integer(contact, "PREFIX_ID");
    name.SuffixID = integer(contact, "SUFFIX_ID");
    name.LastName = trimmedText(contact, "LAST_NAME");
    name.FirstName = trimmedText(contact, "FIRST_NAME");
    name.MiddleName = trimmedText(contact, "MIDDLE_NAME");
    name.DBA = trimmedText(contact, "DBA");
    name.EMailAddress.clear();
    name.SocialSecurityNumber = QStringLiteral("0");
    name.DriversLicenseNumber = QStringLiteral("0");
    name.FederalIDNumber = QStringLiteral("0");
    name.IncidentNo = 0;
    name.Exposure = 0;
    const bool nameFound = name.Execute();
    // The address and numbers go under the name this post found.
    const int nameId = nameFound ? name.ID : integer(contact, "NAME_ID");

    const QString typed = trimmedText(contact, "ZIP_CODE");
    const QString confirmed = typed.isEmpty() ? QString() : dm.ConfirmZip(typed);
    dm.PersonAddressType.Description = QStringLiteral("Home");
    const bool homeType = dm.PersonAddressType.Execute();
    TPersonAddress& address = dm.PersonAddress;
    address.StreetNumber = integer(contact, "PRIMARY_STREET_NUMBER");
    address.PreDirectional = trimmedText(contact, "PRE_DIRECTIONAL");
    address.StreetName = trimmedText(contact, "STREET_NAME");
    address.StreetSuffix = trimmedText(contact, "STREET_SUFFIX");
    address.PostDirectional = trimmedText(contact, "POST_DIRECTIONAL");
    address.UnitDesignator = trimmedText(contact, "UNIT_DESIGNATOR");
    address.UnitNumber = trimmedText(contact, "UNIT_NUMBER");
    address.AptRoomNo = trimmedText(contact, "APT_ROOM_NO");
    address.AddressTypeID = homeType ? dm.PersonAddressType.ID : 0;
    address.NameID = nameId;
    address.ZipCode = confirmed.isEmpty() ? typed : confirmed;
    address.InternationalFlag = 0;
    address.AddressTwo.clear();
    address.AddressThree.clear();
    address.AddressFour.clear();
    address.ZipPlusFour = 0;
    address.CarrierRoute.clear();
    address.DPBC.clear();
    address.PostalCode.clear();
    const bool addressFound = address.Execute();

    bool phoneFound = false;
    bool faxFound = false;
    const int phoneId = dm.FindPhone(nameId, contactDigits(text(contact, "AREA_CODE")),
                                     contactDigits(text(contact, "PHONE_NUMBER")),
                                     QStringLiteral("Home"), phoneFound);
    const int faxId =
        dm.FindPhone(nameId, contactDigits(text(contact, "FAX_AREA_CODE")),
                     contactDigits(text(contact, "FAX_NUMBER")), QStringLiteral("Fax"), faxFound);

    replaceContactKey(contact, "NAME_ID", nameFound, name.ID);
    replaceContactKey(contact, "ADDRESS_ID", addressFound, address.ID);
    replaceContactKey(contact, "PHONE_NUMBER_ID", phoneFound, phoneId);
    replaceContactKey(contact, "FAX_ID", faxFound, faxId);
}

} // namespace fire
