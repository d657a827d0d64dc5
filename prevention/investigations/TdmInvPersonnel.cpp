/*
 * Keeps the personnel side of an investigation: department members, people from outside the
 * department with their addresses and phones, remarks, the site log and staff of other agencies.
 * The constructor defines the queries and hangs the work on their events, so opening a query binds
 * the current keys, a new row draws its own number, and closing a person, remark or log entry
 * saves it first. InvestigationId, InvPersNo, PersRemarkId and LogId are the shared state; a
 * caller sets them before it opens a query. Several list builders and name lookups also move
 * InvPersNo, so it needs setting again after them.
 */
#include "prevention/investigations/TdmInvPersonnel.h"

#include "core/remarks/TdmSystem.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvLists.h"
#include "prevention/investigations/InvRowsWriter.h"
#include "prevention/investigations/InvSharedRows.h"
#include "prevention/investigations/TdmInvestigation.h"

namespace fire {

// The constructor and destructor do not touch this pointer, so setting and clearing it is up to
// whoever creates the module. It stays null until then.
TdmInvPersonnel* dmInvPersonnel = nullptr;

namespace {

// Fills the two parameters that pick one person of one investigation. It is meant for the
// beforeOpen handlers, so the query must contain both names; the values are taken at that moment,
// and a later change of InvPersNo does not reach a query that is already open.
void bindPersonnelKey(Query& query, int investigationId, int invPersNo)
{
    query.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(investigationId);
    query.paramByName(QStringLiteral("INVPERSNO")).setValue(invPersNo);
}

} // namespace

TdmInvPersonnel::TdmInvPersonnel(QObject* parent)
    : QObject(parent), dsPersonnel(&tqPersonnel), dsOther(&tqOther),
      dsOtherAddresses(&tqOtherAddresses), dsOtherPhones(&tqOtherPhones), dsRemark(&tqRemark),
      dsLogList(&tqLogList), dsLogEntry(&tqLogEntry), dsAgencyPersonnel(&tqAgencyPersonnel)
{
    setObjectName(QStringLiteral("dmInvPersonnel"));

    defineCodeLists({{&tqPersonType, "tqInvPersonnelType", "FCIPERSONNELTYPE"},
                     {&tqRemarkType, "tqPersRemarkType", "FCIREMARKTYPE"},
                     {&tqLogActivity, "tqLogActivity", "FCILOGACTIVITY"}},
                    "DESCRIPTION");
    define(tqPrefix, fireDatabase, "tqPersPrefix", QStringLiteral("SELECT * FROM PREFIX;"));
    define(tqSuffix, fireDatabase, "tqPersSuffix", QStringLiteral("SELECT * FROM SUFFIX;"));
    define(tqAddressType, fireDatabase, "tqPersAddressType",
           QStringLiteral("SELECT * FROM ADDRESS_TYPE;"));
    define(tqPhoneType, fireDatabase, "tqPersPhoneType",
           QStringLiteral("SELECT * FROM PHONE_TYPE;"));

    // ---- members
    define(tqPersonnelList, fireDatabase, "tqPersonnelList",
           QStringLiteral("select * from VIEWINVPERSONNEL WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) ORDER BY INVESTIGATIONID, INVPERSNO"));
    // The key is bound here and not by the callers, so every open or reopen picks up the
    // InvestigationId of that moment.
    tqPersonnelList.beforeOpen = [this](DataSet&) {
        tqPersonnelList.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };
    // The columns of an outside person are read too: a row is rewritten or deleted only as
    // read in every column.
    define(tqPersonnel, fireDatabase, "tqPersonnel",
           QStringLiteral("SELECT V.*, I.NAME_ID, I.OTHERPERSON FROM VIEWINVPERSONNEL V JOIN "
                          "INVPERSONNEL I ON I.INVESTIGATIONID = V.INVESTIGATIONID AND "
                          "I.INVPERSNO = V.INVPERSNO WHERE (V.INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (V.INVPERSNO = :INVPERSNO)"),
           true);
    usqlPersonnel.describe({QStringLiteral("INVPERSONNEL"),
                            {QStringLiteral("INVESTIGATIONID"), QStringLiteral("INVPERSNO")},
                            {QStringLiteral("PERSONNELID"), QStringLiteral("DATEASSIGNED"),
                             QStringLiteral("PERSONTYPE"), QStringLiteral("ARRIVETIME"),
                             QStringLiteral("DEPARTTIME"), QStringLiteral("DURATION")},
                            QString(),
                            // A person from outside the department (tqOther) is kept in these.
                            EditedTable::Names("NAME_ID OTHERPERSON")});
    editable(tqPersonnel, usqlPersonnel);
    codeLookup(tqPersonnel, "PERSONTYPELU", "PERSONTYPE", tqPersonType);
    // PERSONTYPELU looks its text up in tqPersonType, so the code list is opened before the row
    // that needs it.
    tqPersonnel.beforeOpen = [this](DataSet&) {
        openIfClosed(tqPersonType);
        bindPersonnelKey(tqPersonnel, InvestigationId, InvPersNo);
    };
    // Closing writes whatever is pending. To leave the row without saving, CancelPersonnel has to
    // run before the close.
    tqPersonnel.beforeClose = [this](DataSet&) { SavePersonnel(); };
    // The remark texts go with the person by hand; links and remark rows by the cascade.
    tqPersonnel.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        // Runs before applyCurrent, while the person's remark rows still exist; once the cascade
        // has removed them, nothing would link the person to those texts. The keys come from
        // oldValue, the row as it was read.
        if (kind == UpdateKind::Delete)
            InvRowsWriter::DeletePersonTexts(field(row, "INVESTIGATIONID").oldValue().toInt(), 0,
                                             field(row, "INVPERSNO").oldValue().toInt());
        usqlPersonnel.applyCurrent(tqPersonnel.database(), kind, row);
        return true;
    };
    // The number is drawn at insert time and copied into InvPersNo, so that queries opened
    // afterwards, such as the remarks, bind to the new person, and a reopen after saving finds the
    // same row.
    tqPersonnel.onNewRecord = [this](DataSet& row) {
        InvPersNo = NextInvestigationId();
        field(row, "INVPERSNO").setValue(InvPersNo);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "PERSONTYPE").setValue(QStringLiteral("1"));
    };

    // ---- other people
    define(tqOtherList, fireDatabase, "tqOtherList",
           QStringLiteral("select * from VIEWOTHERINVPEOPLE WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) ORDER BY INVESTIGATIONID, INVPERSNO"));
    tqOtherList.beforeOpen = [this](DataSet&) {
        tqOtherList.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };
    // VIEWOTHERINVPEOPLE is a view over more than one table's worth of columns, and its
    // POSITIONTITLE has a different name in INVPERSONNEL. That is why the three statements are
    // written out below instead of being described by column names as for tqPersonnel.
    define(tqOther, fireDatabase, "tqOther",
           QStringLiteral("SELECT * FROM VIEWOTHERINVPEOPLE WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (INVPERSNO = :INVPERSNO)"),
           true);
    // The position title is kept in OTHERPERSON.
    usqlOther.insertSql = QStringLiteral(
        "INSERT INTO INVPERSONNEL (INVESTIGATIONID, INVPERSNO, PERSONNELID, OTHERPERSON, "
        "DATEASSIGNED, PERSONTYPE, NAME_ID) VALUES (:INVESTIGATIONID, :INVPERSNO, NULL, "
        ":POSITIONTITLE, :DATEASSIGNED, :PERSONTYPE, :NAME_ID)");
    // The row as read, so another workstation's change is neither written over nor deleted.
    const QString otherAsRead = QStringLiteral(
        " WHERE INVESTIGATIONID = :OLD_INVESTIGATIONID AND INVPERSNO = :OLD_INVPERSNO AND "
        "OTHERPERSON IS NOT DISTINCT FROM :OLD_POSITIONTITLE AND DATEASSIGNED IS NOT DISTINCT "
        "FROM :OLD_DATEASSIGNED AND PERSONTYPE IS NOT DISTINCT FROM :OLD_PERSONTYPE AND NAME_ID "
        "IS NOT DISTINCT FROM :OLD_NAME_ID");
    // The WHERE part uses IS NOT DISTINCT FROM because a plain equals sign never matches NULL.
    // With a person who had no DATEASSIGNED, "DATEASSIGNED = :OLD_DATEASSIGNED" would find no row
    // and the update would change nothing, while this form treats the two NULLs as equal. A column
    // added to the SET list belongs in otherAsRead too.
    usqlOther.modifySql = QStringLiteral("UPDATE INVPERSONNEL SET OTHERPERSON = :POSITIONTITLE, "
                                         "DATEASSIGNED = :DATEASSIGNED, PERSONTYPE = :PERSONTYPE, "
                                         "NAME_ID = :NAME_ID") +
                          otherAsRead;
    usqlOther.deleteSql = QStringLiteral("DELETE FROM INVPERSONNEL") + otherAsRead;
    editable(tqOther, usqlOther);
    codeLookup(tqOther, "PERSONTYPELU", "PERSONTYPE", tqPersonType);
    tqOther.beforeOpen = [this](DataSet&) {
        for (Query* codes : {&tqPersonType, &tqPrefix, &tqSuffix})
            openIfClosed(*codes);
        bindPersonnelKey(tqOther, InvestigationId, InvPersNo);
    };
    // SaveOther covers the address and phone links as well. CloseOther closes those two first, so
    // on that path only the person's own row is left to write.
    tqOther.beforeClose = [this](DataSet&) { SaveOther(); };
    tqOther.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        if (kind == UpdateKind::Delete)
            InvRowsWriter::DeletePersonTexts(field(row, "INVESTIGATIONID").oldValue().toInt(), 0,
                                             field(row, "INVPERSNO").oldValue().toInt());
        usqlOther.applyCurrent(tqOther.database(), kind, row);
        return true;
    };
    // As with members, InvPersNo moves to the new number, which the address and phone links then
    // take over as their own key. The starting type differs: "4" here, "1" for a member.
    tqOther.onNewRecord = [this](DataSet& row) {
        InvPersNo = NextInvestigationId();
        field(row, "INVPERSNO").setValue(InvPersNo);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "PERSONTYPE").setValue(QStringLiteral("4"));
    };
    // Posting turns the typed name into a NAME_ID. A result of 0 leaves the NAME_ID already in the
    // row as it is. The address and phone rows read this NAME_ID when they are posted, which is
    // why the person is saved ahead of them.
    tqOther.beforePost = [](DataSet& row) {
        if (const int nameId = InvSharedRows::FindName(row))
            setChanged(row, "NAME_ID", nameId);
    };

    define(tqOtherAddresses, fireDatabase, "tqOtherAddresses",
           QStringLiteral("select * from VIEWOTHERINVADDR WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (INVPERSNO = :INVPERSNO) ORDER BY ADDRESS_ID"),
           true);
    // The link has no columns beyond its three keys, so editing an address means pointing the link
    // at another ADDRESS_ID, not changing the shared address text through this statement.
    usqlOtherAddresses.describe({QStringLiteral("INVPERSADDRESS"),
                                 {QStringLiteral("INVESTIGATIONID"), QStringLiteral("INVPERSNO"),
                                  QStringLiteral("ADDRESS_ID")},
                                 {}});
    editable(tqOtherAddresses, usqlOtherAddresses);
    InvSharedRows::AddAddressTexts(tqOtherAddresses);
    tqOtherAddresses.beforeOpen = [this](DataSet&) {
        openIfClosed(tqAddressType);
        bindPersonnelKey(tqOtherAddresses, InvestigationId, InvPersNo);
    };
    tqOtherAddresses.onNewRecord = [this](DataSet& row) {
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "INVPERSNO").setValue(InvPersNo);
    };
    // Needs the NAME_ID of the person in tqOther, so tqOther has to be open on that person and
    // already posted. SaveOther and SaveOtherAddress list tqOther first for this reason.
    tqOtherAddresses.beforePost = [this](DataSet& row) {
        InvSharedRows::ResolveAddress(row, integer(tqOther, "NAME_ID"));
    };

    define(tqOtherPhones, fireDatabase, "tqOtherPhones",
           QStringLiteral("select * from VIEWOTHERINVPHONE WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (INVPERSNO = :INVPERSNO) ORDER BY "
                          "PHONE_NUMBER_ID"),
           true);
    // Built like the address link: only keys, with PHONE_NUMBER_ID settled in beforePost from the
    // typed phone and the person's NAME_ID.
    usqlOtherPhones.describe({QStringLiteral("INVPERSPHONE"),
                              {QStringLiteral("INVESTIGATIONID"), QStringLiteral("INVPERSNO"),
                               QStringLiteral("PHONE_NUMBER_ID")},
                              {}});
    editable(tqOtherPhones, usqlOtherPhones);
    tqOtherPhones.beforeOpen = [this](DataSet&) {
        openIfClosed(tqPhoneType);
        bindPersonnelKey(tqOtherPhones, InvestigationId, InvPersNo);
    };
    tqOtherPhones.onNewRecord = [this](DataSet& row) {
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "INVPERSNO").setValue(InvPersNo);
    };
    tqOtherPhones.beforePost = [this](DataSet& row) {
        InvSharedRows::ResolvePhone(row, integer(tqOther, "NAME_ID"));
    };

    // ---- remarks
    define(tqRemarkList, fireDatabase, "tqPersRemarkList",
           QStringLiteral("SELECT * FROM VIEWINVPERSREMARKS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (INVPERSNO = :INVPERSNO) ORDER BY PERSREMARKID"));
    tqRemarkList.beforeOpen = [this](DataSet&) {
        bindPersonnelKey(tqRemarkList, InvestigationId, InvPersNo);
    };
    define(tqRemark, fireDatabase, "tqPersRemark",
           QStringLiteral("SELECT * FROM VIEWINVPERSREMARKS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (INVPERSNO = :INVPERSNO) AND (PERSREMARKID = "
                          ":PERSREMARKID)"),
           true);
    usqlPersRemarks.describe({QStringLiteral("INVPERSREMARKS"),
                              {QStringLiteral("INVESTIGATIONID"), QStringLiteral("INVPERSNO"),
                               QStringLiteral("PERSREMARKID")},
                              {QStringLiteral("REMARKID"), QStringLiteral("REMARKTYPE")}});
    usqlSystemRemarks.describe({QStringLiteral("SYSTEMREMARKS"),
                                {QStringLiteral("REMARKID")},
                                {QStringLiteral("REMARK")}});
    // One row of the view spans two tables, so each change is applied twice: to INVPERSREMARKS,
    // which ties the remark to the person, and to SYSTEMREMARKS, which holds the text under
    // REMARKID. On a delete the tie goes before the text it points to.
    tqRemark.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        Database& db = tqRemark.database();
        usqlPersRemarks.applyCurrent(db, kind, row);
        usqlSystemRemarks.applyCurrent(db, kind, row);
        return true;
    };
    codeLookup(tqRemark, "REMARKTYPEDESC", "REMARKTYPE", tqRemarkType);
    tqRemark.beforeOpen = [this](DataSet&) {
        openIfClosed(tqRemarkType);
        bindPersonnelKey(tqRemark, InvestigationId, InvPersNo);
        tqRemark.paramByName(QStringLiteral("PERSREMARKID")).setValue(PersRemarkId);
    };
    tqRemark.beforeClose = [this](DataSet&) { SaveRemark(); };
    // PersRemarkId follows the new row so that a later reopen of tqRemark finds it. REMARKID is
    // not set here; NewRemark fills it once the text's number is known.
    tqRemark.onNewRecord = [this](DataSet& row) {
        PersRemarkId = NextInvestigationId();
        field(row, "INVPERSNO").setValue(InvPersNo);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "PERSREMARKID").setValue(PersRemarkId);
        field(row, "REMARKTYPE").setValue(QStringLiteral("0"));
    };

    // ---- site log
    define(tqLogList, fireDatabase, "tqLogList",
           QStringLiteral("select * from VIEWINVLOG A WHERE (INVESTIGATIONID = :INVESTIGATIONID) "
                          "ORDER BY INVESTIGATIONID, LOGSTAMP, LOGID;"));
    tqLogList.beforeOpen = [this](DataSet&) {
        tqLogList.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };
    // An entry is found by its own number; its person may change while it is edited.
    define(tqLogEntry, fireDatabase, "tqLogEntry",
           QStringLiteral("SELECT * FROM INVLOG WHERE (INVESTIGATIONID = :INVESTIGATIONID) AND "
                          "(LOGID = :LOGID)"),
           true);
    usqlLogEntry.describe(
        {QStringLiteral("INVLOG"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("LOGID")},
         {QStringLiteral("INVPERSNO"), QStringLiteral("SECURITYOFFICER"),
          QStringLiteral("ACTIVITY"), QStringLiteral("REMARK"), QStringLiteral("LOGSTAMP")}});
    editable(tqLogEntry, usqlLogEntry);
    codeLookup(tqLogEntry, "ACTIVITYLU", "ACTIVITY", tqLogActivity);
    tqLogEntry.beforeOpen = [this](DataSet&) {
        openIfClosed(tqLogActivity);
        tqLogEntry.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
        tqLogEntry.paramByName(QStringLiteral("LOGID")).setValue(LogId);
    };
    // Leaving an entry saves it; CancelLogEntry has to come first when the changes should be
    // dropped.
    tqLogEntry.beforeClose = [this](DataSet&) { SaveLogEntry(); };
    // LogId takes the new number for the same reason as InvPersNo and PersRemarkId above:
    // reopening after the save must land on this entry.
    tqLogEntry.onNewRecord = [this](DataSet& row) {
        LogId = NextInvestigationId();
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "LOGID").setValue(LogId);
        field(row, "ACTIVITY").setValue(QStringLiteral("1"));
        field(row, "REMARK").setValue(QString());
    };

    // ---- other agencies
    define(tqAgencyPersonnel, fireDatabase, "tqAgencyPersonnel",
           QStringLiteral("Select * from InvPers_OtherAgency where InvestigationID = "
                          ":InvestigationID ORDER BY OTHERPERSONNELID"),
           true);
    usqlAgencyPersonnel.describe(
        {QStringLiteral("INVPERS_OTHERAGENCY"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("OTHERPERSONNELID")},
         {QStringLiteral("OTHERNAME"), QStringLiteral("OTHERAGENCY")}});
    editable(tqAgencyPersonnel, usqlAgencyPersonnel);
    // This query holds all agency people of the investigation at once, so only the investigation
    // is bound. It has no beforeClose handler that saves, unlike the person, remark and log rows;
    // changes must go through SaveAgencyPersonnel before the query is closed.
    tqAgencyPersonnel.beforeOpen = [this](DataSet&) {
        tqAgencyPersonnel.paramByName(QStringLiteral("InvestigationID")).setValue(InvestigationId);
    };
    tqAgencyPersonnel.onNewRecord = [this](DataSet& row) {
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "OTHERPERSONNELID").setValue(NextInvestigationId());
    };

    define(tqPersonnelName, fireDatabase, "tqPersonnelName",
           QStringLiteral("Select * from ViewPersonnel where PersonnelID = :PersonnelID"));
}

TdmInvPersonnel::~TdmInvPersonnel()
{
    // Closing can still write to the database, because the beforeClose handlers save pending rows.
    // An exception leaving a destructor would end the program, so the work is run as a user action
    // and not called directly.
    RunUserAction([this] { CloseQueries(); });
}

// One key source numbers members, other people, remarks, log entries and agency people alike. The
// numbers of any one kind therefore have gaps, and nothing may rely on them being consecutive.
int TdmInvPersonnel::NextInvestigationId()
{
    return nextKey(fireDatabase, "GET_INVESTIGATIONID");
}

void TdmInvPersonnel::ClosePersonnelList()
{
    tqPersonnelList.close();
}

void TdmInvPersonnel::OpenPersonnel()
{
    // Does nothing when the row is already open, even if InvPersNo has changed since. To show
    // another person, call ClosePersonnel, which saves the old row, then set InvPersNo and open
    // again.
    openIfClosed(tqPersonnel);
}

void TdmInvPersonnel::ClosePersonnel()
{
    tqPersonnel.close();
}

void TdmInvPersonnel::EditPersonnel()
{
    InvRowsWriter::Edit(tqPersonnel);
}

void TdmInvPersonnel::NewPersonnel()
{
    openIfClosed(tqPersonnel);
    tqPersonnel.insert();
}

void TdmInvPersonnel::SavePersonnel()
{
    InvRowsWriter::Save(this, {&tqPersonnel});
}

// After a dropped insert InvPersNo still holds the number drawn for that row, which was never
// stored. Set it to an existing person before opening again.
void TdmInvPersonnel::CancelPersonnel()
{
    dropPendingChanges(tqPersonnel);
}

// The member's remarks go by the cascade.
void TdmInvPersonnel::DeletePersonnel()
{
    InvRowsWriter::Remove(tqPersonnel);
}

bool TdmInvPersonnel::PersonnelEditing() const
{
    return InvRowsWriter::Editing(tqPersonnel);
}

// Works for a row being inserted as well as for a stored one: after NewPersonnel the query is
// open, InvPersNo is the new number, and the row gets its PERSONNELID here. Name, call number and
// rank are not among the columns written, so the final reopen is what brings in those of the newly
// assigned member.
void TdmInvPersonnel::AssignPersonnel(int personnelId)
{
    OpenPersonnel();
    setChanged(tqPersonnel, "PERSONNELID", personnelId);
    SavePersonnel();
    reopen(tqPersonnel);
}

// ---- other people -----------------------------------------------------------------------

void TdmInvPersonnel::CloseOtherList()
{
    tqOtherList.close();
}

void TdmInvPersonnel::OpenOther()
{
    openIfClosed(tqOther);
}

void TdmInvPersonnel::CloseOther()
{
    // The links go first, and closing them drops their unsaved changes instead of writing them.
    // Only then does closing tqOther save the person, so address or phone edits that should be
    // kept need SaveOther beforehand.
    CloseOtherAddresses();
    CloseOtherPhones();
    tqOther.close();
    otherDeletePending_ = false;
}

void TdmInvPersonnel::EditOther()
{
    InvRowsWriter::Edit(tqOther);
}

void TdmInvPersonnel::NewOther()
{
    openIfClosed(tqOther);
    tqOther.insert();
}

void TdmInvPersonnel::SaveOther()
{
    // The order depends on the direction. A new or changed person is written before its links,
    // which need the person's row and its NAME_ID; a deleted person is written after them, so no
    // link is left pointing at a missing row. The flag is cleared only after Save returns, so if
    // Save throws, the next attempt uses the same order.
    if (otherDeletePending_)
        InvRowsWriter::Save(this, {&tqOtherAddresses, &tqOtherPhones, &tqOther});
    else
        InvRowsWriter::Save(this, {&tqOther, &tqOtherAddresses, &tqOtherPhones});
    otherDeletePending_ = false;
}

void TdmInvPersonnel::CancelOther()
{
    for (Query* query : {&tqOtherAddresses, &tqOtherPhones, &tqOther})
        dropPendingChanges(*query);
    otherDeletePending_ = false;
}

// Only marks the person and its links as deleted; SaveOther makes it final and CancelOther takes
// it back. The flag set at the end tells SaveOther to write the links first.
void TdmInvPersonnel::DeleteOther()
{
    if (!onRow(tqOther))
        return;
    // A person still being inserted has no stored row to delete, so dropping the pending changes
    // is enough.
    if (tqOther.state() == DataSetState::Insert) {
        CancelOther();
        return;
    }
    // Half-entered links are dropped first, so that the loop meets only stored rows, and a closed
    // query is opened so that its links are found at all. It opens by InvPersNo, which must
    // therefore still name the person in tqOther. Each pass removes the first row until the set is
    // empty; stepping with next as well would skip rows.
    for (Query* links : {&tqOtherAddresses, &tqOtherPhones}) {
        dropPendingChanges(*links);
        openIfClosed(*links);
        while (!links->isEmpty()) {
            links->first();
            links->remove();
        }
    }
    tqOther.remove();
    otherDeletePending_ = true;
}

bool TdmInvPersonnel::OtherEditing() const
{
    return InvRowsWriter::Editing(tqOther);
}

void TdmInvPersonnel::OpenOtherAddresses()
{
    openIfClosed(tqOtherAddresses);
}

void TdmInvPersonnel::CloseOtherAddresses()
{
    dropPendingChanges(tqOtherAddresses);
    tqOtherAddresses.close();
}

void TdmInvPersonnel::EditOtherAddress()
{
    InvRowsWriter::Edit(tqOtherAddresses);
}

void TdmInvPersonnel::NewOtherAddress()
{
    openIfClosed(tqOtherAddresses);
    tqOtherAddresses.append();
}

void TdmInvPersonnel::SaveOtherAddress()
{
    // The person is included because a new address needs a stored person to hang on and that
    // person's NAME_ID. Saving an address thus also saves pending edits of the person.
    InvRowsWriter::Save(this, {&tqOther, &tqOtherAddresses});
}

void TdmInvPersonnel::CancelOtherAddress()
{
    dropPendingChanges(tqOtherAddresses);
}

void TdmInvPersonnel::DeleteOtherAddress()
{
    InvRowsWriter::Remove(tqOtherAddresses);
}

void TdmInvPersonnel::OpenOtherPhones()
{
    openIfClosed(tqOtherPhones);
}

// Unsaved phone changes are dropped before the close, since there is no handler here that would
// save them.
void TdmInvPersonnel::CloseOtherPhones()
{
    dropPendingChanges(tqOtherPhones);
    tqOtherPhones.close();
}

void TdmInvPersonnel::EditOtherPhone()
{
    InvRowsWriter::Edit(tqOtherPhones);
}

void TdmInvPersonnel::NewOtherPhone()
{
    openIfClosed(tqOtherPhones);
    tqOtherPhones.append();
}

void TdmInvPersonnel::SaveOtherPhone()
{
    InvRowsWriter::Save(this, {&tqOther, &tqOtherPhones});
}

void TdmInvPersonnel::CancelOtherPhone()
{
    dropPendingChanges(tqOtherPhones);
}

void TdmInvPersonnel::DeleteOtherPhone()
{
    InvRowsWriter::Remove(tqOtherPhones);
}

// ---- remarks ----------------------------------------------------------------------------

void TdmInvPersonnel::OpenRemarkList()
{
    openIfClosed(tqRemarkList);
}

void TdmInvPersonnel::CloseRemarkList()
{
    tqRemarkList.close();
}

void TdmInvPersonnel::OpenRemark()
{
    openIfClosed(tqRemark);
}

void TdmInvPersonnel::CloseRemark()
{
    tqRemark.close();
}

void TdmInvPersonnel::EditRemark()
{
    InvRowsWriter::Edit(tqRemark);
}

void TdmInvPersonnel::NewRemark()
{
    openIfClosed(tqRemark);
    tqRemark.insert();
    // The text's number comes from dmSystem, so dmSystem must exist by now. AddRemark has to run
    // before RemarkID is read, otherwise the new remark would be tied to whichever text was
    // handled before.
    dmSystem->AddRemark();
    field(tqRemark, "REMARKID").setValue(dmSystem->RemarkID);
}

void TdmInvPersonnel::SaveRemark()
{
    InvRowsWriter::Save(this, {&tqRemark});
}

void TdmInvPersonnel::DeleteRemark()
{
    InvRowsWriter::Remove(tqRemark);
}

bool TdmInvPersonnel::RemarkEditing() const
{
    return InvRowsWriter::Editing(tqRemark);
}

// ---- site log ---------------------------------------------------------------------------

void TdmInvPersonnel::OpenLogList()
{
    openIfClosed(tqLogList);
}

void TdmInvPersonnel::CloseLogList()
{
    tqLogList.close();
}

void TdmInvPersonnel::OpenLogEntry()
{
    openIfClosed(tqLogEntry);
}

void TdmInvPersonnel::CloseLogEntry()
{
    tqLogEntry.close();
}

void TdmInvPersonnel::EditLogEntry()
{
    InvRowsWriter::Edit(tqLogEntry);
}

void TdmInvPersonnel::NewLogEntry()
{
    openIfClosed(tqLogEntry);
    tqLogEntry.insert();
}

void TdmInvPersonnel::SaveLogEntry()
{
    InvRowsWriter::Save(this, {&tqLogEntry});
}

void TdmInvPersonnel::CancelLogEntry()
{
    dropPendingChanges(tqLogEntry);
}

void TdmInvPersonnel::DeleteLogEntry()
{
    InvRowsWriter::Remove(tqLogEntry);
}

bool TdmInvPersonnel::LogEntryEditing() const
{
    return InvRowsWriter::Editing(tqLogEntry);
}

// ---- other agencies ---------------------------------------------------------------------

void TdmInvPersonnel::OpenAgencyPersonnel()
{
    openIfClosed(tqAgencyPersonnel);
}

void TdmInvPersonnel::CloseAgencyPersonnel()
{
    if (tqAgencyPersonnel.isOpen())
        tqAgencyPersonnel.close();
}

void TdmInvPersonnel::NewAgencyPerson()
{
    openIfClosed(tqAgencyPersonnel);
    tqAgencyPersonnel.append();
}

void TdmInvPersonnel::EditAgencyPerson()
{
    InvRowsWriter::Edit(tqAgencyPersonnel);
}

void TdmInvPersonnel::SaveAgencyPersonnel()
{
    InvRowsWriter::Save(this, {&tqAgencyPersonnel});
}

void TdmInvPersonnel::CancelAgencyPersonnel()
{
    dropPendingChanges(tqAgencyPersonnel);
}

// Unlike the other deletes here, this one is written at once. Saving covers the whole query, so
// pending edits of other agency rows go along with it. If the save fails, all pending changes are
// dropped, which brings the row back, and the error is passed on to the caller.
void TdmInvPersonnel::DeleteAgencyPerson()
{
    if (!onRow(tqAgencyPersonnel))
        return;
    InvRowsWriter::Remove(tqAgencyPersonnel);
    try {
        SaveAgencyPersonnel();
    } catch (...) {
        CancelAgencyPersonnel();
        throw;
    }
}

// ---- texts ------------------------------------------------------------------------------

QString TdmInvPersonnel::PersonnelName() const
{
    return onRow(tqPersonnel) ? InvSharedRows::NameText(tqPersonnel) : QString();
}

QString TdmInvPersonnel::PersonnelCallNo() const
{
    return onRow(tqPersonnel) ? text(tqPersonnel, "CALLNO") : QString();
}

QString TdmInvPersonnel::PersonnelRank() const
{
    return onRow(tqPersonnel) ? text(tqPersonnel, "RANKDESC") : QString();
}

QString TdmInvPersonnel::ListedPersonnelName() const
{
    return onRow(tqPersonnelList) ? InvSharedRows::NameText(tqPersonnelList) : QString();
}

QString TdmInvPersonnel::OtherName() const
{
    return onRow(tqOther) ? InvSharedRows::NameText(tqOther) : QString();
}

// Closes the query first, because a new parameter value takes effect only on the next open, and
// closes it again afterwards so no old member lingers. A number without a row gives an empty
// string.
QString TdmInvPersonnel::memberName(int personnelId)
{
    tqPersonnelName.close();
    tqPersonnelName.paramByName(QStringLiteral("PersonnelID")).setValue(personnelId);
    tqPersonnelName.open();
    const QString name =
        onRow(tqPersonnelName) ? InvSharedRows::NameText(tqPersonnelName) : QString();
    tqPersonnelName.close();
    return name;
}

// Here InvPersNo is taken as a PERSONNELID, not as a person's number within the investigation.
// That fits the log, whose INVPERSNO and SECURITYOFFICER columns hold such values, and the two
// methods below load it accordingly.
QString TdmInvPersonnel::PersonnelNameById()
{
    return memberName(InvPersNo);
}

// Needs tqLogList open on the wanted entry. It overwrites InvPersNo with the entry's value, so the
// key must be set again before a person is opened.
QString TdmInvPersonnel::LogPersonName()
{
    InvPersNo = integer(tqLogList, "INVPERSNO");
    return PersonnelNameById();
}

QString TdmInvPersonnel::LogSecurityOfficerName()
{
    InvPersNo = integer(tqLogList, "SECURITYOFFICER");
    return PersonnelNameById();
}

// Reads the lines made by BuildLogPersonList, so that has to run first. With the line "Doe,
// Jane=42", the typed name "Doe, Jane" gives the prefix "Doe, Jane=" and the result 42; "Doe"
// alone gives "Doe=", which matches nothing, and the result is 0. Upper and lower case count, and
// of two members with the same name the first listed wins.
int TdmInvPersonnel::LoggedPersonnelId(const QString& typedName) const
{
    const QString prefix = typedName + QLatin1Char('=');
    for (const QString& line : InvPersList.List)
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).toInt();
    return 0;
}

// ---- lists ------------------------------------------------------------------------------

TSafeNamedStringList& TdmInvPersonnel::BuildPersonList()
{
    PersRespList.List.clear();
    reopen(tqPersonnelList);
    // The digit after the comma tells the two kinds of person apart: member 57 gets "57,1", an
    // outside person 58 gets "58,2". Whoever reads the list needs it to choose between tqPersonnel
    // and tqOther. The label callbacks also move InvPersNo along, so it ends on the last person
    // listed.
    InvLists::Named(
        PersRespList, tqPersonnelList,
        [this](const Query& row) {
            InvPersNo = integer(row, "INVPERSNO");
            return text(row, "CALLNO") + QLatin1Char(' ') + InvSharedRows::NameText(row);
        },
        [](const Query& row) { return QStringLiteral("%1,1").arg(integer(row, "INVPERSNO")); });
    tqPersonnelList.close();
    reopen(tqOtherList);
    InvLists::Named(
        PersRespList, tqOtherList,
        [this](const Query& row) {
            InvPersNo = integer(row, "INVPERSNO");
            return InvSharedRows::NameText(row);
        },
        [](const Query& row) { return QStringLiteral("%1,2").arg(integer(row, "INVPERSNO")); });
    tqOtherList.close();
    // The placeholder is added without a number or kind, so a selection must be checked before it
    // is read as a person.
    if (PersRespList.List.isEmpty())
        PersRespList.List.append(QStringLiteral("No assigned investigator"));
    return PersRespList;
}

// Members only: the log's person numbers are PERSONNEL.ID values, which other people lack.
TSafeNamedStringList& TdmInvPersonnel::BuildLogPersonList()
{
    InvPersList.List.clear();
    reopen(tqPersonnelList);
    // The value after the equals sign is PERSONNELID, not INVPERSNO, because that is what a log
    // entry stores. InvPersNo is moved along with the rows and ends on the last member.
    for (tqPersonnelList.first(); !tqPersonnelList.eof(); tqPersonnelList.next()) {
        InvPersNo = integer(tqPersonnelList, "INVPERSNO");
        InvPersList.List.append(ListedPersonnelName() + QLatin1Char('=') +
                                QString::number(integer(tqPersonnelList, "PERSONNELID")));
    }
    tqPersonnelList.close();
    return InvPersList;
}

TSafeNamedStringList& TdmInvPersonnel::BuildRemarkList()
{
    RemarksList.List.clear();
    reopen(tqRemarkList);
    InvLists::Numbered(RemarksList, tqRemarkList, "PERSREMARKID", QStringLiteral("Remark"));
    // Selects the newest remark, since the list is sorted by PERSREMARKID. Without remarks
    // PersRemarkId keeps its old value. The list stays open, unlike the two person lists, which
    // are closed after building.
    if (!tqRemarkList.isEmpty()) {
        tqRemarkList.last();
        PersRemarkId = integer(tqRemarkList, "PERSREMARKID");
    }
    return RemarksList;
}

TdmInvPersonnel::PickerStart TdmInvPersonnel::PersonnelPickerStart()
{
    PickerStart start;
    TdmInvestigation* investigation = InvRowsWriter::OwnerOf(this);
    if (!investigation)
        return start;
    // Closed and opened again so the incident is read afresh for the current investigation.
    // Without an owner or an incident row, the caller gets a PickerStart with its default values.
    investigation->CloseFullIncident();
    investigation->OpenFullIncident();
    if (onRow(investigation->tqFullIncident)) {
        start.fdid = trimmedText(investigation->tqFullIncident, "FDID");
        start.date = field(investigation->tqFullIncident, "ALARMDATE").value().toDate();
    }
    investigation->CloseFullIncident();
    return start;
}

void TdmInvPersonnel::ReloadCodeLists()
{
    InvRowsWriter::ReopenOpen({&tqPersonType, &tqRemarkType, &tqLogActivity, &tqPrefix, &tqSuffix,
                               &tqAddressType, &tqPhoneType});
}

void TdmInvPersonnel::CloseQueries()
{
    // Queries that save on closing go first, while the code lists their lookups use are still
    // open; the plain lists and code lists follow. If one of the saves throws, the queries after
    // it stay open.
    CloseRemark();
    ClosePersonnel();
    CloseOther();
    CloseLogEntry();
    CloseAgencyPersonnel();
    for (Query* query : {&tqPersonnelList, &tqOtherList, &tqRemarkList, &tqLogList,
                         &tqPersonnelName, &tqPersonType, &tqRemarkType, &tqLogActivity, &tqPrefix,
                         &tqSuffix, &tqAddressType, &tqPhoneType})
        query->close();
}

} // namespace fire
