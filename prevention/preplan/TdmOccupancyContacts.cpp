/*
 * Keeps the contact rows of an occupancy and turns what is typed in them into keys. The
 * constructor sets up the queries, lookups and event handlers; Attach then ties the rows to the
 * occupancy's master row, and Detach unties them. The handlers and GetCitySt work through
 * occupancy_, which is null while detached, and skip whatever needs it then. The occupancy is held
 * by address only, so Detach must run before it is destroyed.
 */
#include "prevention/preplan/TdmOccupancyContacts.h"

#include "core/lookups/StreetParts.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"

#include <QScopedValueRollback>

namespace fire {

TdmOccupancyContacts* dmOccupancyContacts = nullptr;

namespace {

// The edits show brackets and a dash; only the digits are kept.
const QString contactAreaCodeMask = QStringLiteral("(999);_");
const QString contactNumberMask = QStringLiteral("999-9999;_");

// Writes a key only when the search found one and it differs. With 12 stored, found 30 writes 30,
// found 12 leaves the field alone, and a failed search keeps 12.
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
    UOccupancyContacts.describe(
        {QStringLiteral("OCCUPANCYCONTACTS"),
         {QStringLiteral("OCCUP_ID"), QStringLiteral("CONTACT_ID")},
         QStringLiteral("CONTACTTYPE NAME_ID ADDRESS_ID PHONE_NUMBER_ID FAX_ID").split(u' ')});
    editable(tqViewOccupancyContacts, UOccupancyContacts);
    dsViewOccupancyContacts.setObjectName(QStringLiteral("dsViewOccupancyContacts"));
    define(tqPrefix, fireDatabase, "tqPrefix", QStringLiteral("SELECT * FROM PREFIX;"));
    define(tqSuffix, fireDatabase, "tqSuffix", QStringLiteral("select * from SUFFIX;"));

    Query& contacts = tqViewOccupancyContacts;
    codeLookup(contacts, "PEOPLETYPEDESC", "CONTACTTYPE", codes_.tafcPeopletype);
    // PREFIXDESC is filled by matching the contact's PREFIX_ID to ID in tqPrefix and taking
    // PREFIX; the suffix works the same way.
    lookup(contacts, "PREFIXDESC", "PREFIX_ID", tqPrefix, "ID", "PREFIX");
    lookup(contacts, "SUFFIXDESC", "SUFFIX_ID", tqSuffix, "ID", "SUFFIX");
    contacts.setDisplayLabels({{"PEOPLETYPEDESC", "Contact Type"},
                               {"LAST_NAME", "Last Name"},
                               {"FIRST_NAME", "First Name"},
                               {"DBA", "DBA"},
                               {"AREA_CODE", "Area Code"},
                               {"PHONE_NUMBER", "Phone Number"}});
    // City and state are not columns of the view; onCalcFields derives them from ZIP_CODE.
    contacts.addCalculatedField(QStringLiteral("CITYCALC"), FieldType::VarChar, 30);
    contacts.addCalculatedField(QStringLiteral("STCALC"), FieldType::VarChar, 2);
    // The three lists behind the lookup fields must be open before the contact rows are read, or
    // the descriptions would have nothing to match.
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
    // A new contact gets its own key at once and takes OCCUP_ID from the current master row, the
    // column the query filters on.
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
    // The global is cleared only if it points here, so destroying one instance leaves another's
    // registration in place.
    if (dmOccupancyContacts == this)
        dmOccupancyContacts = nullptr;
}

void TdmOccupancyContacts::Attach(TdmOccupancy& occupancy)
{
    // Attaching again first leaves the former occupancy, so the query is never registered with two
    // of them.
    Detach();
    occupancy_ = &occupancy;
    tqViewOccupancyContacts.setMasterSource(&occupancy.dsViewOccupancy);
    occupancy.AddDetailDataSet(&tqViewOccupancyContacts);
}

void TdmOccupancyContacts::Detach()
{
    if (!occupancy_)
        return;
    // The rows are closed before the master source goes, since the query's OCCUP_ID parameter has
    // nothing to follow afterwards. Calling Detach twice is harmless because occupancy_ is null
    // the second time.
    tqViewOccupancyContacts.close();
    tqViewOccupancyContacts.setMasterSource(nullptr);
    occupancy_->RemoveDetailDataSet(&tqViewOccupancyContacts);
    occupancy_ = nullptr;
}

void TdmOccupancyContacts::GetCitySt()
{
    Query& contact = tqViewOccupancyContacts;
    const QString zip = trimmedText(contact, "ZIP_CODE");
    // The question about an unknown code takes the focus from the edit, which leaves it again.
    if (!occupancy_ || zip.size() != 5 || askingZip_)
        return;
    // The guard puts the flag back on leaving the method, even when ConfirmZip throws, so later
    // codes can still be asked about.
    const QScopedValueRollback<bool> asking(askingZip_, true);
    // Asks for an unknown code and adds it; the calculated city and state then read it.
    if (occupancy_->ZipCityState(zip).first.isEmpty())
        occupancy_->ConfirmZip(zip);
    // Looked up again because ConfirmZip may just have added the code. Outside edit mode the
    // fields are not written.
    const QPair<QString, QString> place = occupancy_->ZipCityState(zip);
    if (contact.isEditing()) {
        field(contact, "CITYCALC").setValue(place.first);
        field(contact, "STCALC").setValue(place.second);
    }
}

// Resolves the name first, because the address and both numbers are searched under its key. If
// NAME_ID is 12 and the typed name is found as 30, all three searches use 30, and 30 then replaces
// 12; if no name is found they use 12.
void TdmOccupancyContacts::beforePost(DataSet& contact)
{
    if (!occupancy_)
        return;
    TdmOccupancy& dm = *occupancy_;
    const bool nameFound = dm.FindName(contact, QString());
    // The address and numbers go under the name this post found.
    const int nameId = nameFound ? dm.PersonName.ID : integer(contact, "NAME_ID");

    const QString typed = trimmedText(contact, "ZIP_CODE");
    // A blank ZIP is not asked about. When ConfirmZip returns nothing, the address search falls
    // back on the code as typed.
    const QString confirmed = typed.isEmpty() ? QString() : dm.ConfirmZip(typed);
    const bool addressFound = dm.FindAddress(nameId, QStringLiteral("Home"), StreetPartsOf(contact),
                                             confirmed.isEmpty() ? typed : confirmed);

    bool phoneFound = false;
    bool faxFound = false;
    const int phoneId =
        dm.FindPhone(nameId, text(contact, "AREA_CODE"), text(contact, "PHONE_NUMBER"),
                     QStringLiteral("Home"), phoneFound);
    const int faxId = dm.FindPhone(nameId, text(contact, "FAX_AREA_CODE"),
                                   text(contact, "FAX_NUMBER"), QStringLiteral("Fax"), faxFound);

    // The keys are written after all the searches, so a search that throws leaves these four
    // assignments undone.
    replaceContactKey(contact, "NAME_ID", nameFound, dm.PersonName.ID);
    replaceContactKey(contact, "ADDRESS_ID", addressFound, dm.PersonAddress.ID);
    replaceContactKey(contact, "PHONE_NUMBER_ID", phoneFound, phoneId);
    replaceContactKey(contact, "FAX_ID", faxFound, faxId);
}

} // namespace fire
