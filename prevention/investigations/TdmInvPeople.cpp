/*
 * Manages the people of an investigation: one person at a time with addresses, phones and remarks,
 * plus lists to choose from. The queries bind InvestigationId and PersonId as they open, so after
 * a move to another person they have to be reopened. Person and remark save themselves when
 * closed; addresses and phones drop unsaved changes instead. Just before posting, names, addresses
 * and phones are resolved through InvSharedRows, and the address and phone steps need the person's
 * NAME_ID, so their saves pass the person first.
 */
#include "prevention/investigations/TdmInvPeople.h"

#include "core/remarks/TdmSystem.h"
#include "core/util/DataHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvLists.h"
#include "prevention/investigations/InvRowsWriter.h"
#include "prevention/investigations/InvSharedRows.h"
#include "prevention/investigations/TdmInvestigation.h"

namespace fire {

TdmInvPeople* dmInvPeople = nullptr;

namespace {

void bindPersonKey(Query& query, int investigationId, int personId)
{
    query.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(investigationId);
    query.paramByName(QStringLiteral("PERSONID")).setValue(personId);
}

} // namespace

TdmInvPeople::TdmInvPeople(QObject* parent)
    : QObject(parent), dsPerson(&tqPerson), dsAddresses(&tqAddresses), dsPhones(&tqPhones),
      dsPeopleRemark(&tqPeopleRemark), dsOtherPeople(&tqOtherPeople)
{
    setObjectName(QStringLiteral("dmInvPeople"));

    defineCodeLists({{&tqPersonType, "tqPersonType", "FCINVESTIGATIONPEOPLETYPE"},
                     {&tqEthnicity, "tqEthnicity", "FIRECODESETHNICITY"},
                     {&tqRace, "tqRace", "FIRECODESRACE"},
                     {&tqHair, "tqHair", "FIRECODESHAIR"},
                     {&tqEyes, "tqEyes", "FIRECODESEYES"},
                     {&tqRemarkType, "tqRemarkType", "FCIREMARKTYPE"}},
                    "DESCRIPTION");
    defineCodeLists({{&tqCitizenship, "tqCitizenship", "FCCITIZENSHIPTYPE"}});
    define(tqAddressType, fireDatabase, "tqAddressType",
           QStringLiteral("SELECT * FROM ADDRESS_TYPE"));
    define(tqPhoneType, fireDatabase, "tqPhoneType", QStringLiteral("SELECT * FROM PHONE_TYPE"));
    define(tqPrefix, fireDatabase, "tqPrefix", QStringLiteral("SELECT * FROM PREFIX"));
    define(tqSuffix, fireDatabase, "tqSuffix", QStringLiteral("SELECT * FROM SUFFIX"));

    define(tqPeopleList, fireDatabase, "tqPeopleList",
           QStringLiteral("select INVESTIGATIONID, PERSONID, LAST_NAME, FIRST_NAME, MIDDLE_NAME, "
                          "DBA from VIEWINVESTIGATIONPEOPLE WHERE INVESTIGATIONID = "
                          ":INVESTIGATIONID ORDER BY PERSONID"));
    tqPeopleList.beforeOpen = [this](DataSet&) {
        tqPeopleList.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };

    // Reads from a view but writes to INVESTIGATIONPEOPLE. Name columns such as LAST_NAME are not
    // among the columns written below; the person's row refers to its name through NAME_ID.
    define(tqPerson, fireDatabase, "tqPerson",
           QStringLiteral("SELECT * FROM VIEWINVESTIGATIONPEOPLE WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (PERSONID = :PERSONID)"),
           true);
    usqlPerson.describe(
        {QStringLiteral("INVESTIGATIONPEOPLE"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("PERSONID")},
         {QStringLiteral("PERSONTYPE"), QStringLiteral("NONAME"), QStringLiteral("NAME_ID"),
          QStringLiteral("HEIGHT"), QStringLiteral("WEIGHT"), QStringLiteral("ETHNICITY"),
          QStringLiteral("SCARSMARKSTATTOOS"), QStringLiteral("RACE"), QStringLiteral("GENDER"),
          QStringLiteral("HAIR"), QStringLiteral("EYE"), QStringLiteral("SSN"),
          QStringLiteral("CITIZENSHIP"), QStringLiteral("DOB")}});
    editable(tqPerson, usqlPerson);
    codeLookups(tqPerson, {{"PersonTypeLookup", "PERSONTYPE", &tqPersonType},
                           {"EthnicityLookup", "ETHNICITY", &tqEthnicity},
                           {"RaceLookup", "RACE", &tqRace},
                           {"HairLookup", "HAIR", &tqHair},
                           {"EyeLookup", "EYE", &tqEyes},
                           {"CitizenshipLookup", "CITIZENSHIP", &tqCitizenship}});
    // The lookup columns draw on the code lists, so those are opened before the person.
    tqPerson.beforeOpen = [this](DataSet&) {
        openCodeLists();
        bindPersonKey(tqPerson, InvestigationId, PersonId);
    };
    // Closing is also saving: to leave without writing, call CancelPerson before ClosePerson.
    tqPerson.beforeClose = [this](DataSet&) { SavePerson(); };
    tqPerson.onNewRecord = [this](DataSet& row) {
        // PersonId moves to the new key at once. Address, phone and remark queries that are
        // already open stay bound to the earlier person until they are reopened.
        PersonId = nextKey(fireDatabase, "GET_INVESTIGATIONID");
        field(row, "PERSONID").setValue(PersonId);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        // A new person starts as unnamed, so the row can be posted before a name is typed;
        // beforePost looks for a name once NONAME is no longer 1.
        field(row, "NONAME").setValue(1);
        field(row, "PERSONTYPE").setValue(QStringLiteral("I"));
    };
    // Keeps NAME_ID in step with the NONAME flag. With NONAME at 1 the link is cleared, even if a
    // name was linked before. Otherwise the result of FindName is stored, say 812, while a result
    // of 0 leaves NAME_ID as it was.
    tqPerson.beforePost = [](DataSet& row) {
        if (integer(row, "NONAME") == 1) {
            setChanged(row, "NAME_ID", QVariant());
            return;
        }
        if (const int nameId = InvSharedRows::FindName(row))
            setChanged(row, "NAME_ID", nameId);
    };
    // The remark texts go with the person by hand; links and remark rows by the cascade.
    tqPerson.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        // The texts go before the person, because deleting the person cascades to the remark rows
        // that hold their REMARKIDs. Old values are used since they are the key under which the
        // row is stored.
        if (kind == UpdateKind::Delete)
            InvRowsWriter::DeletePersonTexts(field(row, "INVESTIGATIONID").oldValue().toInt(),
                                             field(row, "PERSONID").oldValue().toInt(), 0);
        usqlPerson.applyCurrent(tqPerson.database(), kind, row);
        return true;
    };

    define(tqAddresses, fireDatabase, "tqAddresses",
           QStringLiteral("SELECT * FROM VIEWINVPEOPLEADDRESS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (PERSONID = :PERSONID) ORDER BY ADDRESS_ID"),
           true);
    // No columns are listed beyond the key, so this row is a bare link between a person and an
    // address. The address fields shown come from the view and are not written by this statement.
    usqlAddresses.describe({QStringLiteral("INVPEOPLEADDRESS"),
                            {QStringLiteral("INVESTIGATIONID"), QStringLiteral("PERSONID"),
                             QStringLiteral("ADDRESS_ID")},
                            {}});
    editable(tqAddresses, usqlAddresses);
    InvSharedRows::AddAddressTexts(tqAddresses);
    tqAddresses.beforeOpen = [this](DataSet&) {
        openIfClosed(tqAddressType);
        bindPersonKey(tqAddresses, InvestigationId, PersonId);
    };
    tqAddresses.onNewRecord = [this](DataSet& row) {
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "PERSONID").setValue(PersonId);
    };
    // Runs before the link is written and works with the person's NAME_ID, so the person's own
    // post, which settles NAME_ID, has to come earlier.
    tqAddresses.beforePost = [this](DataSet& row) {
        InvSharedRows::ResolveAddress(row, integer(tqPerson, "NAME_ID"));
    };

    define(tqPhones, fireDatabase, "tqPhones",
           QStringLiteral("SELECT * FROM VIEWINVPEOPLEPHONE WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (PERSONID = :PERSONID) ORDER BY PHONE_NUMBER_ID"),
           true);
    // A bare link like the address one: the three key columns are all it writes, and the number
    // itself is dealt with in ResolvePhone.
    usqlPhones.describe({QStringLiteral("INVPEOPLEPHONE"),
                         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("PERSONID"),
                          QStringLiteral("PHONE_NUMBER_ID")},
                         {}});
    editable(tqPhones, usqlPhones);
    tqPhones.beforeOpen = [this](DataSet&) {
        openIfClosed(tqPhoneType);
        bindPersonKey(tqPhones, InvestigationId, PersonId);
    };
    tqPhones.onNewRecord = [this](DataSet& row) {
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "PERSONID").setValue(PersonId);
    };
    // Uses the current person's NAME_ID as the address step does, so tqPerson must be open on the
    // right person.
    tqPhones.beforePost = [this](DataSet& row) {
        InvSharedRows::ResolvePhone(row, integer(tqPerson, "NAME_ID"));
    };

    // Two queries read the same view: this one lists the person's remarks, while tqPeopleRemark
    // holds the single remark named by PeopleRemarkId for editing.
    define(tqRemarkList, fireDatabase, "tqRemarkList",
           QStringLiteral("SELECT * FROM VIEWINVPEOPLEREMARKS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (PERSONID = :PERSONID) ORDER BY PEOPLEREMARKID"));
    tqRemarkList.beforeOpen = [this](DataSet&) {
        bindPersonKey(tqRemarkList, InvestigationId, PersonId);
    };
    define(tqPeopleRemark, fireDatabase, "tqPeopleRemark",
           QStringLiteral("SELECT * FROM VIEWINVPEOPLEREMARKS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (PERSONID = :PERSONID) AND (PEOPLEREMARKID = "
                          ":PEOPLEREMARKID)"),
           true);
    usqlPeopleRemarks.describe({QStringLiteral("INVPEOPLEREMARKS"),
                                {QStringLiteral("INVESTIGATIONID"), QStringLiteral("PERSONID"),
                                 QStringLiteral("PEOPLEREMARKID")},
                                {QStringLiteral("REMARKID"), QStringLiteral("REMARKTYPE")}});
    usqlSystemRemarks.describe({QStringLiteral("SYSTEMREMARKS"),
                                {QStringLiteral("REMARKID")},
                                {QStringLiteral("REMARK")}});
    // One row of the view spans two tables, so each change is applied twice through the same
    // database: to the remark row that carries the type, then to the text in SYSTEMREMARKS.
    tqPeopleRemark.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        Database& db = tqPeopleRemark.database();
        usqlPeopleRemarks.applyCurrent(db, kind, row);
        usqlSystemRemarks.applyCurrent(db, kind, row);
        return true;
    };
    codeLookup(tqPeopleRemark, "RemarkTypeLookup", "REMARKTYPE", tqRemarkType);
    tqPeopleRemark.beforeOpen = [this](DataSet&) {
        openIfClosed(tqRemarkType);
        bindPersonKey(tqPeopleRemark, InvestigationId, PersonId);
        tqPeopleRemark.paramByName(QStringLiteral("PEOPLEREMARKID")).setValue(PeopleRemarkId);
    };
    // As with the person, a close writes what is pending.
    tqPeopleRemark.beforeClose = [this](DataSet&) { SavePeopleRemark(); };
    tqPeopleRemark.onNewRecord = [this](DataSet& row) {
        PeopleRemarkId = nextKey(fireDatabase, "GET_INVESTIGATIONID");
        field(row, "PEOPLEREMARKID").setValue(PeopleRemarkId);
        field(row, "PERSONID").setValue(PersonId);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        // AddRemark must run before RemarkID is read, since the id is taken from the module's
        // state and ties this row to its text. dmSystem has to be set by the time a remark is
        // added.
        dmSystem->AddRemark();
        field(row, "REMARKID").setValue(dmSystem->RemarkID);
    };

    // Defined without update statements, so these rows are for display. They belong to the
    // investigation as a whole and do not depend on PersonId.
    define(tqOtherPeople, fireDatabase, "tqOtherPeople",
           QStringLiteral("Select * from InvOtherPeople where InvestigationID = "
                          ":InvestigationID ORDER BY INVOTHERPEOPLEID"));
    codeLookup(tqOtherPeople, "PersonTypeLookup", "PERSONTYPE", tqPersonType);
    tqOtherPeople.beforeOpen = [this](DataSet&) {
        openIfClosed(tqPersonType);
        tqOtherPeople.paramByName(QStringLiteral("InvestigationID")).setValue(InvestigationId);
    };
}

TdmInvPeople::~TdmInvPeople()
{
    // CloseQueries can write the person and the remark, so it can fail, and an exception must not
    // leave a destructor.
    RunUserAction([this] { CloseQueries(); });
}

// Opens the lists the person's row needs, and the prefix and suffix lists with them. Remark,
// address and phone types are left out because their own queries open them when needed.
void TdmInvPeople::openCodeLists()
{
    for (Query* codes : {&tqPersonType, &tqEthnicity, &tqRace, &tqHair, &tqEyes, &tqCitizenship,
                         &tqPrefix, &tqSuffix})
        openIfClosed(*codes);
}

// ---- lists ------------------------------------------------------------------------------

TSafeNamedStringList& TdmInvPeople::BuildPeopleList()
{
    // The list is emptied before the query runs, so a failed read leaves it empty and not out of
    // date. Closing first forces a fresh read with the current InvestigationId. The reference
    // returned is to the member, so the next call changes what earlier callers hold.
    PeopleList.List.clear();
    tqPeopleList.close();
    tqPeopleList.open();
    InvLists::Named(
        PeopleList, tqPeopleList, [](const Query& row) { return InvSharedRows::NameText(row); },
        [](const Query& row) { return QString::number(integer(row, "PERSONID")); });
    return PeopleList;
}

// Follows the same steps as BuildPeopleList, but for the remarks of the current PersonId, with
// entries labelled by number because a remark has no name to show.
TSafeNamedStringList& TdmInvPeople::BuildPeopleRemarkList()
{
    RemarksList.List.clear();
    tqRemarkList.close();
    tqRemarkList.open();
    InvLists::Numbered(RemarksList, tqRemarkList, "PEOPLEREMARKID", QStringLiteral("Remark"));
    return RemarksList;
}

void TdmInvPeople::ClosePeopleList()
{
    tqPeopleList.close();
}

// ---- person -----------------------------------------------------------------------------

void TdmInvPeople::OpenPerson()
{
    openIfClosed(tqPerson);
}

void TdmInvPeople::ClosePerson()
{
    // Goes through beforeClose, so pending changes to the person and the open remark are saved on
    // the way.
    tqPerson.close();
}

void TdmInvPeople::EditPerson()
{
    InvRowsWriter::Edit(tqPerson);
}

void TdmInvPeople::AddPerson()
{
    openIfClosed(tqPerson);
    // Fires onNewRecord, which draws the key and sets PersonId.
    tqPerson.insert();
}

void TdmInvPeople::SavePerson()
{
    // The open remark is saved along with the person. Addresses and phones are not: they wait for
    // SaveAddresses and SavePhones.
    InvRowsWriter::Save(this, {&tqPerson, &tqPeopleRemark});
}

void TdmInvPeople::CancelPerson()
{
    // Drops the person's changes alone; an edited remark stays pending and goes out with the next
    // save.
    dropPendingChanges(tqPerson);
}

void TdmInvPeople::RemovePerson()
{
    if (!onRow(tqPerson))
        return;
    // A person still being inserted is not stored yet, so cancelling the row is all that is
    // needed.
    if (tqPerson.state() == DataSetState::Insert) {
        tqPerson.cancel();
        return;
    }
    // An unsaved remark must go first, or the next save would try to write it for a person who is
    // being deleted.
    dropPendingChanges(tqPeopleRemark);
    // The delete waits in the cache until SavePerson, or until closing the person triggers that
    // save.
    tqPerson.remove();
}

bool TdmInvPeople::PersonEditing() const
{
    return InvRowsWriter::Editing(tqPerson);
}

QString TdmInvPeople::PersonName() const
{
    // Gives an empty string when there is no current person, so it can be called at any time.
    return onRow(tqPerson) ? InvSharedRows::NameText(tqPerson) : QString();
}

// ---- addresses --------------------------------------------------------------------------

void TdmInvPeople::OpenAddresses()
{
    openIfClosed(tqAddresses);
}

void TdmInvPeople::CloseAddresses()
{
    // Unlike ClosePerson, this discards unsaved rows, so call SaveAddresses first to keep them.
    dropPendingChanges(tqAddresses);
    tqAddresses.close();
}

void TdmInvPeople::AddAddress()
{
    openIfClosed(tqAddresses);
    tqAddresses.append();
}

void TdmInvPeople::EditAddress()
{
    InvRowsWriter::Edit(tqAddresses);
}

void TdmInvPeople::SaveAddresses()
{
    // The person goes first so that NAME_ID is settled when ResolveAddress reads it.
    InvRowsWriter::Save(this, {&tqPerson, &tqAddresses});
}

void TdmInvPeople::CancelAddresses()
{
    dropPendingChanges(tqAddresses);
}

void TdmInvPeople::RemoveAddress()
{
    InvRowsWriter::Remove(tqAddresses);
}

bool TdmInvPeople::AddressEditing() const
{
    return InvRowsWriter::Editing(tqAddresses);
}

// ---- phones -----------------------------------------------------------------------------

void TdmInvPeople::OpenPhones()
{
    openIfClosed(tqPhones);
}

void TdmInvPeople::ClosePhones()
{
    // Unsaved phones are dropped here; SavePhones has to come before the close.
    dropPendingChanges(tqPhones);
    tqPhones.close();
}

void TdmInvPeople::AddPhone()
{
    openIfClosed(tqPhones);
    tqPhones.append();
}

void TdmInvPeople::EditPhone()
{
    InvRowsWriter::Edit(tqPhones);
}

void TdmInvPeople::SavePhones()
{
    // The same order as for addresses: ResolvePhone reads the NAME_ID that the person's post
    // settles.
    InvRowsWriter::Save(this, {&tqPerson, &tqPhones});
}

void TdmInvPeople::RemovePhone()
{
    InvRowsWriter::Remove(tqPhones);
}

// Saves a phone as soon as it is complete, when the user leaves a field. True means a save was
// made; an unchanged or incomplete number returns false and stays in edit.
bool TdmInvPeople::LeavePhoneField()
{
    if (!tqPhones.isOpen() || !tqPhones.isEditing())
        return false;
    // Brings what is still in the bound control into the row, so that the checks below see the
    // field being left.
    tqPhones.updateRecord();
    // A row being inserted counts as changed whatever modified() says.
    const bool changed = tqPhones.state() == DataSetState::Insert || tqPhones.modified();
    if (!changed || !InvSharedRows::PhoneComplete(tqPhones))
        return false;
    SavePhones();
    return true;
}

// ---- remarks ----------------------------------------------------------------------------

void TdmInvPeople::OpenRemarkList()
{
    openIfClosed(tqRemarkList);
}

void TdmInvPeople::CloseRemarkList()
{
    tqRemarkList.close();
}

void TdmInvPeople::OpenPeopleRemark()
{
    openIfClosed(tqPeopleRemark);
}

void TdmInvPeople::ClosePeopleRemark()
{
    // Saves through beforeClose, and that save includes pending changes to the person as well.
    tqPeopleRemark.close();
}

void TdmInvPeople::EditPeopleRemark()
{
    InvRowsWriter::Edit(tqPeopleRemark);
}

void TdmInvPeople::AddPeopleRemark()
{
    openIfClosed(tqPeopleRemark);
    // Fires onNewRecord, which draws PeopleRemarkId and creates the text the remark refers to.
    tqPeopleRemark.insert();
}

void TdmInvPeople::SavePeopleRemark()
{
    // The person is passed ahead of the remark, because a remark row depends on its person and a
    // new person may not be stored yet.
    InvRowsWriter::Save(this, {&tqPerson, &tqPeopleRemark});
}

void TdmInvPeople::RemovePeopleRemark()
{
    InvRowsWriter::Remove(tqPeopleRemark);
}

// ---- others -----------------------------------------------------------------------------

void TdmInvPeople::ReloadCodeLists()
{
    InvRowsWriter::ReopenOpen({&tqPersonType, &tqEthnicity, &tqRace, &tqHair, &tqEyes,
                               &tqRemarkType, &tqCitizenship, &tqAddressType, &tqPhoneType,
                               &tqPrefix, &tqSuffix});
}

bool TdmInvPeople::ShowsOtherPeople()
{
    // Reads again on each call, so the answer follows the current InvestigationId. The query is
    // left open for whoever shows the rows.
    tqOtherPeople.close();
    tqOtherPeople.open();
    return !tqOtherPeople.isEmpty();
}

void TdmInvPeople::CloseQueries()
{
    // Remark and person close first and save themselves, while addresses and phones then drop what
    // is unsaved. The code lists come last, because the lookup columns of the queries closed
    // before them draw on these lists.
    ClosePeopleRemark();
    ClosePerson();
    CloseAddresses();
    ClosePhones();
    for (Query* query : {&tqPeopleList, &tqRemarkList, &tqOtherPeople, &tqPersonType, &tqEthnicity,
                         &tqRace, &tqHair, &tqEyes, &tqRemarkType, &tqCitizenship, &tqAddressType,
                         &tqPhoneType, &tqPrefix, &tqSuffix})
        query->close();
}

} // namespace fire
