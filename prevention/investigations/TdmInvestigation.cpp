#include "prevention/investigations/TdmInvestigation.h"

#include "core/remarks/TdmSystem.h"
#include "core/util/DataHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TdmInvWarrants.h"

#include <QPointer>

namespace fire {

TdmInvestigation* dmInvestigation = nullptr;

namespace {

// An import step that failed, named, with the database's message.
void showImportFailure(const QString& part, const std::exception& e)
{
    Messages::error(QStringLiteral("%1 could not be restored from the original Incident.\n%2")
                        .arg(part, QString::fromUtf8(e.what())));
}

// Frees a sub-module this investigation module made and clears its global.
template <typename Module> void freeOwned(Module*& global, const QObject* owner)
{
    if (global && global->parent() == owner) {
        delete global;
        global = nullptr;
    }
}

const char* const restoreArsonQuestion =
    "This will overwrite \"CaseStatus, IgnitionSource, Container, \r\nDelayDevice, EntryMethod, "
    "ExtentofInvolvement, Fuel, and \r\nPropertyOwnership fields.  Is this OK?";

QStringList investigationColumns()
{
    return {QStringLiteral("CONFESSIONOBTAINED"),
            QStringLiteral("CASESTATUS"),
            QStringLiteral("CASEDISPOSITION"),
            QStringLiteral("IGNITIONSOURCE"),
            QStringLiteral("CONTAINER"),
            QStringLiteral("DELAYDEVICE"),
            QStringLiteral("ENTRYMETHOD"),
            QStringLiteral("EXTENTOFINVOLVEMENT"),
            QStringLiteral("FUEL"),
            QStringLiteral("PROPERTYOWNERSHIP"),
            QStringLiteral("WEATHER"),
            QStringLiteral("WIND"),
            QStringLiteral("TEMPERATURE"),
            QStringLiteral("REPORTNO"),
            QStringLiteral("OLD_ID_NO"),
            QStringLiteral("CAUSE"),
            QStringLiteral("BLDGTYPE"),
            QStringLiteral("BLDGSIZE"),
            QStringLiteral("PRIMARYCAUSE"),
            QStringLiteral("JUVENILE"),
            QStringLiteral("JUVINVESTIGATION"),
            QStringLiteral("PHOTOSTAKEN"),
            QStringLiteral("PHOTOS")};
}

void setParam(Query& query, const char* name, const QVariant& value)
{
    query.paramByName(QString::fromLatin1(name)).setValue(value);
}

// Numbers each row of a list "<caption> n" = key, n from 1 in the order read.
void fillNumberedList(TSafeNamedStringList& list, Query& rows, const char* key,
                      const std::function<QString(const Query&)>& caption)
{
    list.List.clear();
    int n = 0;
    for (rows.first(); !rows.eof(); rows.next())
        list.List.append(
            QStringLiteral("%1 %2=%3").arg(caption(rows)).arg(++n).arg(integer(rows, key)));
}

// A sub-module this investigation module made.
bool ownedBy(const QObject* module, const QObject* owner)
{
    return module && module->parent() == owner;
}

void dropAll(std::initializer_list<Query*> rows)
{
    for (Query* row : rows)
        dropPendingChanges(*row);
}

} // namespace

TdmInvestigation::TdmInvestigation(QObject* parent)
    : QObject(parent), dsFullIncident(&tqFullIncident), dsInvestigation(&tqInvestigation),
      dsReferral(&tqReferral), dsRemark(&tqRemark), dsNote(&tqNote)
{
    setObjectName(QStringLiteral("dmInvestigation"));

    // Sub-modules, each replacing one left in its global. The people, juvenile and
    // personnel modules slot in after the remark service, then warrants and evidence.
    delete dmSystem;
    dmSystem = new TdmSystem(fireDatabase, this);
    delete dmInvJuvenile;
    dmInvJuvenile = new TdmInvJuvenile(this);
    delete dmInvPeople;
    dmInvPeople = new TdmInvPeople(this);
    delete dmInvPersonnel;
    dmInvPersonnel = new TdmInvPersonnel(this);
    delete dmInvWarrants;
    dmInvWarrants = new TdmInvWarrants(*this);
    delete dmInvEvidence;
    dmInvEvidence = new TdmInvEvidence(*this);

    define(tqFullIncident, fireDatabase, "tqFullIncident",
           QStringLiteral("SELECT ID, FDID, INCIDENTNO, EXPOSURE, FULLADDRESS, ALARMDATE, "
                          "ARRIVALDATE, CONTROLLEDDATE, CLEAREDDATE, INCIDENTTYPEDESC, "
                          "PROPERTYUSEDESC, MIXEDPROPERTYUSEDESC , PROPERTYLOSS, CONTENTSLOSS, "
                          "PROPERTYVALUE, CONTENTSVALUE FROM VIEWFULLINCIDENTBYID WHERE ID = :ID"));
    define(tqIncidentAppr, fireDatabase, "tqIncidentAppr",
           QStringLiteral("select A.ID, A.DateReported, A.OfficerInCharge, B.Name_ID from "
                          "IncidentAppr A join Personnel B on (B.ID=A.OfficerInCharge) where "
                          "A.ID=:ID"));

    define(tqCaseStatus, fireDatabase, "tqCaseStatus",
           QStringLiteral("SELECT * FROM FIRECODESCASESTATUS"));
    defineCodeLists({{&tqCaseDisposition, "tqCaseDisposition", "FCICASEDISPOSITION"},
                     {&tqIgnitionSource, "tqIgnitionSource", "FIRECODESAVAILABILITY"},
                     {&tqContainer, "tqContainer", "FIRECODESCONTAINER"},
                     {&tqDelayDevice, "tqDelayDevice", "FIRECODESDELAYDEVICE"},
                     {&tqEntryMethod, "tqEntryMethod", "FIRECODESENTRYMETHOD"},
                     {&tqExtentOfInvolvement, "tqExtentOfInvolvement", "FIRECODESEXTENTOFINV"},
                     {&tqFuel, "tqFuel", "FIRECODESFUEL"},
                     {&tqPropertyOwnership, "tqPropertyOwnership", "FIRECODESPROPERTYOWNERSHIP"}},
                    "DESCRIPTION");

    define(tqInvestigation, fireDatabase, "tqInvestigation",
           QStringLiteral("SELECT * FROM INVESTIGATION WHERE ( ID = :ID ) and (INVESTIGATIONID "
                          "= :INVESTIGATIONID)"),
           true);
    usqlInvestigation.describe({QStringLiteral("INVESTIGATION"),
                                {QStringLiteral("ID"), QStringLiteral("INVESTIGATIONID")},
                                investigationColumns()});
    editable(tqInvestigation, usqlInvestigation);
    codeLookups(tqInvestigation,
                {{"CaseStatusLookup", "CASESTATUS", &tqCaseStatus},
                 {"CaseDispositionLookup", "CASEDISPOSITION", &tqCaseDisposition},
                 {"IgnitionSourceLookup", "IGNITIONSOURCE", &tqIgnitionSource},
                 {"ContainerLookup", "CONTAINER", &tqContainer},
                 {"DelayDeviceLookup", "DELAYDEVICE", &tqDelayDevice},
                 {"EntryMethodLookup", "ENTRYMETHOD", &tqEntryMethod},
                 {"ExtentLookup", "EXTENTOFINVOLVEMENT", &tqExtentOfInvolvement},
                 {"FuelLookup", "FUEL", &tqFuel},
                 {"PropertyOwnershipLookup", "PROPERTYOWNERSHIP", &tqPropertyOwnership}});
    tqInvestigation.beforeOpen = [this](DataSet&) {
        for (Query* codes :
             {&tqCaseStatus, &tqCaseDisposition, &tqIgnitionSource, &tqContainer, &tqDelayDevice,
              &tqEntryMethod, &tqExtentOfInvolvement, &tqFuel, &tqPropertyOwnership})
            openIfClosed(*codes);
        setParam(tqInvestigation, "ID", IncidentId);
        setParam(tqInvestigation, "INVESTIGATIONID", InvestigationId);
    };
    tqInvestigation.onNewRecord = [this](DataSet& row) {
        InvestigationId = NextInvestigationId();
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "ID").setValue(IncidentId);
    };

    // Both lists read in key order, so that the numbers they give stay the same.
    define(tqReferralList, fireDatabase, "tqReferralList",
           QStringLiteral("SELECT * FROM INVAGENCYREFERRAL WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) ORDER BY AGENCYID"));
    tqReferralList.beforeOpen = [this](DataSet&) {
        setParam(tqReferralList, "INVESTIGATIONID", InvestigationId);
    };
    define(tqReferral, fireDatabase, "tqReferral",
           QStringLiteral("SELECT * FROM INVAGENCYREFERRAL WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (AGENCYID = :AGENCYID)"),
           true);
    usqlReferral.describe(
        {QStringLiteral("INVAGENCYREFERRAL"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("AGENCYID")},
         {QStringLiteral("AGENCYNAME"), QStringLiteral("STREETNO"), QStringLiteral("STREETPREFIX"),
          QStringLiteral("STREETNAME"), QStringLiteral("STREETTYPE"),
          QStringLiteral("STREETSUFFIX"), QStringLiteral("APTNO"), QStringLiteral("CITY"),
          QStringLiteral("ST"), QStringLiteral("ZIP"), QStringLiteral("PHONENUMBER"),
          QStringLiteral("CASENUMBER"), QStringLiteral("ORI"), QStringLiteral("FID"),
          QStringLiteral("FDID")}});
    editable(tqReferral, usqlReferral);
    tqReferral.beforeOpen = [this](DataSet&) {
        setParam(tqReferral, "INVESTIGATIONID", InvestigationId);
        setParam(tqReferral, "AGENCYID", AgencyId);
    };
    tqReferral.beforeClose = [this](DataSet&) { SaveReferral(); };
    tqReferral.onNewRecord = [this](DataSet& row) {
        AgencyId = NextInvestigationId();
        field(row, "AGENCYID").setValue(AgencyId);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
    };

    define(tqRemarkList, fireDatabase, "tqRemarkList",
           QStringLiteral("SELECT * FROM VIEWINVESTIGATIONREMARKS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) ORDER BY INVREMARKID"));
    tqRemarkList.beforeOpen = [this](DataSet&) {
        setParam(tqRemarkList, "INVESTIGATIONID", InvestigationId);
    };
    define(tqRemark, fireDatabase, "tqRemark",
           QStringLiteral("SELECT * FROM VIEWINVESTIGATIONREMARKS WHERE (INVESTIGATIONID = "
                          ":INVESTIGATIONID) AND (INVREMARKID = :INVREMARKID)"),
           true);
    usqlInvRemarks.describe({QStringLiteral("INVREMARKS"),
                             {QStringLiteral("INVESTIGATIONID"), QStringLiteral("INVREMARKID")},
                             {QStringLiteral("REMARKID"), QStringLiteral("MODULE")}});
    usqlSystemRemarks.describe({QStringLiteral("SYSTEMREMARKS"),
                                {QStringLiteral("REMARKID")},
                                {QStringLiteral("REMARK")}});
    tqRemark.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        Database& db = tqRemark.database();
        usqlInvRemarks.applyCurrent(db, kind, row);
        usqlSystemRemarks.applyCurrent(db, kind, row);
        return true;
    };
    tqRemark.beforeOpen = [this](DataSet&) {
        setParam(tqRemark, "INVESTIGATIONID", InvestigationId);
        setParam(tqRemark, "INVREMARKID", InvRemarkId);
    };
    tqRemark.beforeClose = [this](DataSet&) { SaveInvRemark(); };
    tqRemark.onNewRecord = [this](DataSet& row) {
        InvRemarkId = NextInvestigationId();
        field(row, "INVREMARKID").setValue(InvRemarkId);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        dmSystem->AddRemark();
        field(row, "REMARKID").setValue(dmSystem->RemarkID);
    };

    // The note's own number is drawn by the database; the type finds it.
    define(tqNote, fireDatabase, "tqNote",
           QStringLiteral("Select * from InvestRemarks where INVESTIGATIONID = "
                          ":INVESTIGATIONID and REMARKTYPE = :REMARKTYPE"),
           true);
    usqlNote.describe({QStringLiteral("INVESTREMARKS"),
                       {QStringLiteral("INVESTIGATIONID"), QStringLiteral("REMARKTYPE")},
                       {QStringLiteral("REMARK")},
                       QString(),
                       {},
                       // Numbered by the table's trigger when the note is first saved.
                       EditedTable::Names("INVESTREMARKID")});
    editable(tqNote, usqlNote);
    tqNote.beforeOpen = [this](DataSet&) { setParam(tqNote, "INVESTIGATIONID", InvestigationId); };

    spTransArsonToInv.setDatabaseName(fireDatabase);
    spTransArsonToInv.setStoredProcName(QStringLiteral("TRANS_ARSONTOINV"));

    CodeBrowser.ReadOnly = false;
    CodeBrowser.Searchable = true;
    CodeBrowser.AutomaticCode = false;
    runCodeBrowser = [](TCodeBrowser& browser) { return browser.Execute(); };
}

TdmInvestigation::~TdmInvestigation()
{
    if (dmInvestigation == this)
        dmInvestigation = nullptr;
    RunUserAction([this] { CloseQueries(); });
    // Evidence, warrants, personnel, juvenile and people modules go first, when present.
    freeOwned(dmInvEvidence, this);
    freeOwned(dmInvWarrants, this);
    freeOwned(dmInvPersonnel, this);
    freeOwned(dmInvJuvenile, this);
    freeOwned(dmInvPeople, this);
    freeOwned(dmSystem, this);
}

int TdmInvestigation::NextInvestigationId()
{
    return nextKey(fireDatabase, "GET_INVESTIGATIONID");
}

void TdmInvestigation::saveQuery(Query& query)
{
    if (!query.isOpen())
        return;
    DataSource source(&query);
    PostAndApply(&source);
}

// ---- investigation row ------------------------------------------------------------------

void TdmInvestigation::OpenFullIncident()
{
    setParam(tqFullIncident, "ID", IncidentId);
    openIfClosed(tqFullIncident);
}

void TdmInvestigation::CloseFullIncident()
{
    tqFullIncident.close();
}

void TdmInvestigation::OpenInvestigation()
{
    openIfClosed(tqInvestigation);
}

void TdmInvestigation::CloseInvestigation()
{
    dropPendingChanges(tqInvestigation);
    tqInvestigation.close();
}

void TdmInvestigation::NewInvestigation()
{
    openIfClosed(tqInvestigation);
    tqInvestigation.insert();
}

void TdmInvestigation::EditInvestigation()
{
    if (onRow(tqInvestigation) && !tqInvestigation.isEditing())
        tqInvestigation.edit();
}

void TdmInvestigation::SaveInvestigation()
{
    saveQuery(tqInvestigation);
}

bool TdmInvestigation::InvestigationEditing() const
{
    return tqInvestigation.isOpen() && tqInvestigation.isEditing();
}

bool TdmInvestigation::InvestigationIsNew() const
{
    return tqInvestigation.isOpen() && (tqInvestigation.state() == DataSetState::Insert ||
                                        (!tqInvestigation.isEmpty() &&
                                         tqInvestigation.updateStatus() == UpdateStatus::Inserted));
}

void TdmInvestigation::CancelInvestigation()
{
    dropPendingChanges(tqInvestigation);
}

namespace {

const RecordKind investigationsOfAnIncident("investigations of an exposure with their people "
                                            "and evidence",
                                            {QStringLiteral("ID")},
                                            TdmInvestigation::DescribeInvestigations);

} // namespace

void TdmInvestigation::DescribeInvestigations(RecordAsRead& listed)
{
    listed
        .rows(QStringLiteral("INVESTIGATION"), {QStringLiteral("INVESTIGATIONID")},
              QStringLiteral("ID = :ID"))
        .withCascades();
}

void TdmInvestigation::DeleteInvestigation(RecordAsRead& listed)
{
    const int investigation = InvestigationId;
    if (ownedBy(dmInvWarrants, this))
        dmInvWarrants->DropQueries();
    if (ownedBy(dmInvEvidence, this))
        dmInvEvidence->CloseQueries();
    // What the people modules hold unsaved would be written, as they close, into an
    // investigation that is gone.
    if (ownedBy(dmInvJuvenile, this)) {
        dropAll({&dmInvJuvenile->tqJuvenile, &dmInvJuvenile->tqRisks});
        dmInvJuvenile->CloseQueries();
    }
    if (ownedBy(dmInvPeople, this)) {
        dropAll({&dmInvPeople->tqPerson, &dmInvPeople->tqPeopleRemark, &dmInvPeople->tqAddresses,
                 &dmInvPeople->tqPhones});
        dmInvPeople->CloseQueries();
    }
    if (ownedBy(dmInvPersonnel, this)) {
        dmInvPersonnel->CancelOther();
        dropAll({&dmInvPersonnel->tqPersonnel, &dmInvPersonnel->tqRemark,
                 &dmInvPersonnel->tqLogEntry, &dmInvPersonnel->tqAgencyPersonnel});
        dmInvPersonnel->CloseQueries();
    }
    for (Query* sub : {&tqReferral, &tqRemark, &tqNote}) {
        dropPendingChanges(*sub);
        sub->beforeClose = nullptr;
        sub->close();
    }
    tqReferral.beforeClose = [this](DataSet&) { SaveReferral(); };
    tqRemark.beforeClose = [this](DataSet&) { SaveInvRemark(); };
    Database& db = Database::byName(fireDatabase);
    Transaction transaction(db);
    if (!listed.holds(0, {investigation}))
        throw DatabaseError(UpdateSql::recordChangedText());
    listed.lockAsRead();
    StoredProc texts(fireDatabase, QStringLiteral("DELETE_INVESTIGATIONTEXTS"));
    texts.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(investigation);
    texts.execProc();
    // The sub-rows go with the row (ON DELETE CASCADE).
    Query row(fireDatabase, QStringLiteral("DELETE FROM INVESTIGATION WHERE ID = :ID AND "
                                           "INVESTIGATIONID = :INVESTIGATIONID"));
    setParam(row, "ID", IncidentId);
    setParam(row, "INVESTIGATIONID", investigation);
    row.execSql();
    transaction.commit();
    CloseInvestigation();
}

void TdmInvestigation::StoreNewInvestigation(Database& db)
{
    if (!InvestigationIsNew())
        return;
    if (tqInvestigation.isEditing())
        tqInvestigation.post();
    QVariantList values;
    for (const QString& column : investigationColumns())
        values.append(tqInvestigation.fieldByName(column).value());
    Query key(fireDatabase, QStringLiteral("INSERT INTO INVESTIGATION (ID, INVESTIGATIONID) "
                                           "VALUES (:ID, :INVESTIGATIONID)"));
    setParam(key, "ID", integer(tqInvestigation, "ID"));
    setParam(key, "INVESTIGATIONID", integer(tqInvestigation, "INVESTIGATIONID"));
    key.execSql();
    if (reshapePending_)
        return;
    reshapePending_ = true;
    db.afterCommit([guarded = QPointer<TdmInvestigation>(this), values]() {
        if (guarded)
            guarded->reopenInvestigationWith(values);
    });
}

// The stored key row with the edits made so far pending on it.
void TdmInvestigation::reopenInvestigationWith(const QVariantList& values)
{
    reshapePending_ = false;
    dropPendingChanges(tqInvestigation);
    reopen(tqInvestigation);
    if (tqInvestigation.isEmpty())
        return;
    const QStringList columns = investigationColumns();
    for (int i = 0; i < columns.size(); ++i)
        if (!values.at(i).isNull())
            setChanged(tqInvestigation, columns.at(i).toLatin1().constData(), values.at(i));
    EditInvestigation();
}

void TdmInvestigation::SaveWithInvestigation(Query& subRows)
{
    if (!subRows.isOpen())
        return;
    if (subRows.isEditing())
        subRows.post();
    if (!subRows.updatesPending())
        return;
    Database& db = subRows.database();
    Transaction transaction(db);
    StoreNewInvestigation(db);
    DataSource source(&subRows);
    ApplyIfQueryPending(&source);
    transaction.commit();
}

// ---- referrals --------------------------------------------------------------------------

void TdmInvestigation::CloseReferralList()
{
    tqReferralList.close();
}

void TdmInvestigation::OpenReferral()
{
    openIfClosed(tqReferral);
}

void TdmInvestigation::CloseReferral()
{
    tqReferral.close();
}

void TdmInvestigation::NewReferral()
{
    openIfClosed(tqReferral);
    tqReferral.insert();
}

void TdmInvestigation::SaveReferral()
{
    SaveWithInvestigation(tqReferral);
}

void TdmInvestigation::DeleteReferral()
{
    if (!onRow(tqReferral))
        return;
    tqReferral.remove();
    SaveReferral();
}

TSafeNamedStringList& TdmInvestigation::BuildReferralList()
{
    reopen(tqReferralList);
    fillNumberedList(ReferralList, tqReferralList, "AGENCYID",
                     [](const Query& row) { return text(row, "AGENCYNAME"); });
    return ReferralList;
}

// ---- remarks ----------------------------------------------------------------------------

void TdmInvestigation::OpenRemarkList()
{
    openIfClosed(tqRemarkList);
}

void TdmInvestigation::CloseRemarkList()
{
    tqRemarkList.close();
}

void TdmInvestigation::OpenRemark()
{
    openIfClosed(tqRemark);
}

void TdmInvestigation::CloseRemark()
{
    tqRemark.close();
}

void TdmInvestigation::NewInvRemark()
{
    openIfClosed(tqRemark);
    tqRemark.insert();
}

void TdmInvestigation::SaveInvRemark()
{
    SaveWithInvestigation(tqRemark);
}

void TdmInvestigation::DeleteInvRemark()
{
    if (!onRow(tqRemark))
        return;
    tqRemark.remove();
    SaveInvRemark();
}

TSafeNamedStringList& TdmInvestigation::BuildRemarkList()
{
    reopen(tqRemarkList);
    fillNumberedList(RemarksList, tqRemarkList, "INVREMARKID",
                     [](const Query&) { return QStringLiteral("Remark"); });
    if (!tqRemarkList.isEmpty()) {
        tqRemarkList.last();
        InvRemarkId = integer(tqRemarkList, "INVREMARKID");
    }
    return RemarksList;
}

// ---- notes ------------------------------------------------------------------------------

void TdmInvestigation::OpenNote(const QString& type)
{
    CloseNote();
    setParam(tqNote, "REMARKTYPE", type);
    tqNote.open();
    if (tqNote.isEmpty()) {
        tqNote.insert();
        field(tqNote, "INVESTIGATIONID").setValue(InvestigationId);
    } else {
        tqNote.edit();
    }
    field(tqNote, "REMARKTYPE").setValue(type);
}

void TdmInvestigation::SaveNote()
{
    SaveWithInvestigation(tqNote);
}

void TdmInvestigation::CancelNote()
{
    dropPendingChanges(tqNote);
}

void TdmInvestigation::DeleteNote()
{
    if (!tqNote.isOpen())
        return;
    if (tqNote.state() == DataSetState::Insert) {
        tqNote.cancel();
        return;
    }
    dropPendingChanges(tqNote);
    if (tqNote.isEmpty())
        return;
    tqNote.remove();
    saveQuery(tqNote);
}

void TdmInvestigation::CloseNote()
{
    dropPendingChanges(tqNote);
    tqNote.close();
}

// ---- incident ---------------------------------------------------------------------------

bool TdmInvestigation::HasIncidentApproval()
{
    tqIncidentAppr.close();
    setParam(tqIncidentAppr, "ID", IncidentId);
    tqIncidentAppr.open();
    return !tqIncidentAppr.isEmpty();
}

QString TdmInvestigation::BrowseCode(const QString& title)
{
    CodeBrowser.CodeTitle = title;
    CodeBrowser.Code.clear();
    if (!runCodeBrowser(CodeBrowser))
        return {};
    return CodeBrowser.Code;
}

void TdmInvestigation::RestoreArsonData()
{
    bool copied = false;
    try {
        if (Messages::show(MessageKind::Warning, {}, QString::fromLatin1(restoreArsonQuestion),
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
            SaveInvestigation();
            spTransArsonToInv.paramByName(QStringLiteral("INPUTID")).setValue(IncidentId);
            spTransArsonToInv.paramByName(QStringLiteral("INPUTINVID")).setValue(InvestigationId);
            spTransArsonToInv.execProc();
            copied = true;
        }
    } catch (const std::exception& e) {
        // The import's later steps still run after the message.
        showImportFailure(QStringLiteral("The Arson Data"), e);
    }
    // The row is read again so the copied values show; edits not yet stored, a new row's
    // above all, are kept when nothing was copied.
    const bool keepEdits = !copied && (InvestigationIsNew() || tqInvestigation.updatesPending() ||
                                       (tqInvestigation.isEditing() && tqInvestigation.modified()));
    if (!keepEdits) {
        CloseInvestigation();
        OpenInvestigation();
    }
    EditInvestigation();
}

// Juveniles, this module's rows, people, personnel and warrants close in that order; each
// row saves itself as it closes. The investigation row closes last, as a sub-row's save
// stores a new investigation's key row first.
void TdmInvestigation::CloseQueries()
{
    if (ownedBy(dmInvJuvenile, this))
        dmInvJuvenile->CloseQueries();
    for (Query* query : {&tqReferral, &tqRemark})
        query->close();
    CloseNote();
    for (Query* query : {&tqFullIncident, &tqIncidentAppr, &tqReferralList, &tqRemarkList})
        query->close();
    if (ownedBy(dmInvPeople, this))
        dmInvPeople->CloseQueries();
    if (ownedBy(dmInvPersonnel, this))
        dmInvPersonnel->CloseQueries();
    if (ownedBy(dmInvWarrants, this))
        dmInvWarrants->CloseQueries();
    if (ownedBy(dmInvEvidence, this))
        dmInvEvidence->CloseQueries();
    CloseInvestigation();
    for (Query* codes :
         {&tqCaseStatus, &tqCaseDisposition, &tqIgnitionSource, &tqContainer, &tqDelayDevice,
          &tqEntryMethod, &tqExtentOfInvolvement, &tqFuel, &tqPropertyOwnership})
        codes->close();
}

// ---- import of the incident's data ------------------------------------------------------

namespace {

const char* const importQuestion =
    "Are you sure that you wish to Restore the Data from the original Arson \r\nInvestigation?";
const char* const restoreAgenciesQuestion =
    "Are you sure that you wish to restore \r\nthe Agency Information from the original "
    "Incident. ";
const char* const restoreJuvenilesQuestion =
    "Are you sure that you wish to restore \r\nthe Juvenile Information from the original "
    "Incident. ";
const char* const restorePeopleQuestion =
    "Are you sure that you wish to restore \r\nthe People from the original Incident. ";
const char* const restoreInvestigatorQuestion =
    "Are you sure that you wish to restore \n\rthe Investigator from the original Incident. ";

void runImportProcedure(const char* procedure, int incidentId, int investigationId)
{
    StoredProc copy(fireDatabase, QString::fromLatin1(procedure));
    copy.paramByName(QStringLiteral("INPUTID")).setValue(incidentId);
    copy.paramByName(QStringLiteral("INPUTINVID")).setValue(investigationId);
    copy.execProc();
}

} // namespace

void TdmInvestigation::ImportIncidentData()
{
    if (Messages::show(MessageKind::Warning, {}, QString::fromLatin1(importQuestion),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    RestoreArsonData();
    RestoreAgencies();
    RestoreJuveniles();
    RestorePeople();
    RestoreInvestigator();
}

void TdmInvestigation::runImportStep(const char* question, const QString& part,
                                     const std::function<void()>& copy,
                                     const std::function<void()>& closing)
{
    try {
        if (Messages::show(MessageKind::Warning, {}, QString::fromLatin1(question),
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
            SaveInvestigation();
            Database& db = Database::byName(fireDatabase);
            Transaction transaction(db);
            copy();
            transaction.commit();
        }
    } catch (const std::exception& e) {
        showImportFailure(part, e);
    }
    RunUserAction(closing);
}

void TdmInvestigation::RestoreAgencies()
{
    runImportStep(
        restoreAgenciesQuestion, QStringLiteral("The Agency Information"),
        [this] { runImportProcedure("TRANS_AGENCYTOINVAGENCY", IncidentId, InvestigationId); },
        [this] { CloseReferralList(); });
}

void TdmInvestigation::RestoreJuveniles()
{
    runImportStep(
        restoreJuvenilesQuestion, QStringLiteral("The Juvenile Information"),
        [this] {
            runImportProcedure("TRANS_ARSONJUVTOINVJUV", IncidentId, InvestigationId);
            runImportProcedure("TRANS_ARSONJUVRISKTOINVJUVRISK", IncidentId, InvestigationId);
        },
        [] {
            if (!dmInvJuvenile)
                return;
            dmInvJuvenile->CloseRisks();
            dmInvJuvenile->CloseJuvenile();
            dmInvJuvenile->CloseJuvenileList();
        });
}

void TdmInvestigation::RestorePeople()
{
    runImportStep(
        restorePeopleQuestion, QStringLiteral("The People"),
        [this] {
            runImportProcedure("TRANS_INCIDENTPEOPLETOINVPEOPLE", IncidentId, InvestigationId);
        },
        [] {
            if (!dmInvPeople)
                return;
            dmInvPeople->ClosePeopleList();
            dmInvPeople->ClosePhones();
            dmInvPeople->CloseAddresses();
            dmInvPeople->ClosePerson();
        });
}

void TdmInvestigation::RestoreInvestigator()
{
    runImportStep(
        restoreInvestigatorQuestion, QStringLiteral("The Investigator"),
        [this] {
            if (!HasIncidentApproval())
                return;
            const int officer = integer(tqIncidentAppr, "OFFICERINCHARGE");
            Query known(fireDatabase, QStringLiteral("SELECT COUNT(*) AS N FROM INVPERSONNEL "
                                                     "WHERE INVESTIGATIONID = :INVESTIGATIONID "
                                                     "AND PERSONNELID = :PERSONNELID"));
            setParam(known, "INVESTIGATIONID", InvestigationId);
            setParam(known, "PERSONNELID", officer);
            known.open();
            if (integer(known, "N") > 0)
                return;
            Query investigator(
                fireDatabase,
                QStringLiteral("INSERT INTO INVPERSONNEL (INVESTIGATIONID, INVPERSNO, "
                               "PERSONNELID, OTHERPERSON, DATEASSIGNED, PERSONTYPE, NAME_ID) "
                               "VALUES (:INVESTIGATIONID, :INVPERSNO, :PERSONNELID, '', "
                               ":DATEASSIGNED, '1', :NAME_ID)"));
            setParam(investigator, "INVESTIGATIONID", InvestigationId);
            setParam(investigator, "INVPERSNO", NextInvestigationId());
            setParam(investigator, "PERSONNELID", officer);
            setParam(investigator, "DATEASSIGNED", field(tqIncidentAppr, "DATEREPORTED").value());
            setParam(investigator, "NAME_ID", field(tqIncidentAppr, "NAME_ID").value());
            investigator.execSql();
        },
        [] {
            if (dmInvPersonnel)
                dmInvPersonnel->ClosePersonnelList();
        });
}

} // namespace fire
