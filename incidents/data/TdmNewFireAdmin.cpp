/*
 * Builds the datasets of one incident exposure and keeps them in step as rows are opened, edited,
 * posted and closed. A caller sets the three Current key strings and opens the master, whose
 * beforeOpen hands them to the query; OpenIncidentDataSets then opens the base row and what hangs
 * on it. Most links are master-detail, but the location is followed by hand from the base row's
 * events, because typing an address must not reread it. Posting the base row turns a typed address
 * into the ID of a shared LOCATION row. Saving, deleting and discarding are handed to
 * IncidentSave, which works on these same datasets.
 */
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"

#include "core/codes/TCodeHeadingPair.h"
#include "core/lookups/TLocation.h"
#include "incidents/audit/TAuditReporter.h"
#include "incidents/data/ExposureDetail.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TIncidentNumbering.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"

#include <QCoreApplication>

namespace fire {

// Not set by the constructor, so making a temporary instance leaves the program-wide pointer as it
// is.
TdmNewFireAdmin* dmNewFireAdmin = nullptr;

namespace {

} // namespace

// By the time the body runs, codes_ (the first member) has seen to it that dmFireCodes exists. The
// set-up functions dereference it to wire the code lookups, so they would crash without it.
TdmNewFireAdmin::TdmNewFireAdmin(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmNewFireAdmin"));
    setUpServed();
    setUpMaster();
    setUpBase();
    setUpLocation();
    setUpDetails();
    setUpFire();
    setUpServiceCasualty();
    setUpStructure();
    setUpCivilianCasualty();
    // The copy module lives for the rest of the run; a temporary instance finds it made.
    if (!dmCopyIncident)
        dmCopyIncident = new TdmCopyIncident(QCoreApplication::instance());
}

// Defined in this file because the unique_ptr member needs the complete TAuditReporter to delete
// it, and the header only declares that class.
TdmNewFireAdmin::~TdmNewFireAdmin()
{
    // Details first, so that no master-detail link reopens one while the module goes.
    CloseIncidentDataSets();
    // The comparison matters for a temporary instance: when it goes, the pointer to the
    // program-wide one must survive.
    if (dmNewFireAdmin == this)
        dmNewFireAdmin = nullptr;
}

// tqFDID lists every department, and tqCompany and tqCompanyInfo follow whichever row is current
// there. tqVCompany reads the same table as tqCompany but is tied to the incident's own department
// instead, so the two can show different departments at the same time.
void TdmNewFireAdmin::setUpServed()
{
    define(tqFDID, fireDatabase, "tqFDID", QStringLiteral("SELECT * FROM FDID ORDER BY FDID"),
           true);
    IncidentTable::Department().attach(tqFDID, usqlFDID);
    dsFDID.setDataSet(&tqFDID);
    define(tqCompany, fireDatabase, "tqCompany",
           QStringLiteral("SELECT * FROM COMPANY WHERE FDID = :FDID ORDER BY COMPANYID"), true);
    tqCompany.setMasterSource(&dsFDID);
    define(tqCompanyInfo, fireDatabase, "tqCompanyInfo",
           QStringLiteral("SELECT * FROM STATION WHERE FDID = :FDID ORDER BY COMPANYID"), true);
    IncidentTable::Station().attach(tqCompanyInfo, usqlCompanyInfo);
    tqCompanyInfo.setMasterSource(&dsFDID);
    define(tqVCompany, fireDatabase, "tqVCompany",
           QStringLiteral("SELECT * FROM COMPANY WHERE FDID = :FDID ORDER BY COMPANYID"), true);
    // The parameter is filled only at the moment of opening. After CurrentFDID changes, an open
    // tqVCompany keeps the old department's rows until it is closed and opened again.
    tqVCompany.beforeOpen = [this](DataSet&) {
        tqVCompany.paramByName(QStringLiteral("FDID")).setAsString(CurrentFDID);
    };

    // tqSystem and tqIncidentAuditTrail are the two sets here that write at once, and the only
    // ones defined without the trailing true.
    define(tqSystem, fireDatabase, "tqSystem", QStringLiteral("SELECT * FROM SYSTEM"));
    IncidentTable::System().attach(tqSystem, usqlSystem);

    define(tqIncidentAuditTrail, fireDatabase, "tqIncidentAuditTrail",
           // Ordered by an expression: ordered by the key itself, the engine walks the key's
           // index over every incident's rows instead of sorting the few of this one.
           QStringLiteral("SELECT * FROM INCIDENT_AUDIT_TRAIL "
                          "WHERE INCIDENTNO = :INCIDENTNO AND FDID = :FDID "
                          "ORDER BY AUDIT_TRAIL_ID + 0"));
    IncidentTable::AuditTrail().attach(tqIncidentAuditTrail, usqlIncidentAuditTrail);
    // The key is drawn when the row is started, not when it is posted, so a cancelled row leaves a
    // gap in the numbers. INCIDENTNO is copied only while the base row's dataset is open;
    // otherwise the code adding the row has to supply it.
    tqIncidentAuditTrail.onNewRecord = [this](DataSet& ds) {
        field(ds, "AUDIT_TRAIL_ID").setValue(nextKey(fireDatabase, "GET_AUDIT_TRAIL_ID"));
        if (tqIncident.isOpen())
            field(ds, "INCIDENTNO").setValue(field(tqIncident, "INCIDENTNO").value());
    };

    define(tqE911ToIncident, fireDatabase, "tqE911ToIncident",
           QStringLiteral("SELECT * FROM E911TOINCIDENT WHERE ID = :ID"), true);
    define(tqCurrentUser, fireDatabase, "tqCurrentUser",
           QStringLiteral("SELECT USERID, USERNAME, LAST_NAME, FIRST_NAME, MI, ADMINLEVEL "
                          "FROM OVUSERS WHERE USERID = :USERID"),
           true);
    define(tqViewIncident, fireDatabase, "tqViewIncident",
           QStringLiteral("SELECT * FROM VIEWINCIDENT"), true);
    define(tqUsers, fireDatabase, "tqUsers",
           QStringLiteral("SELECT USERID, USERNAME, ADMINLEVEL FROM OVUSERS ORDER BY USERID"),
           true);
    spCountExposures.setObjectName(QStringLiteral("spCountExposures"));
    spCountExposures.setDatabaseName(fireDatabase);
    spCountExposures.setStoredProcName(QStringLiteral("COUNT_INCIDENTEXPOSURES"));
    spCountExposures.setReadsOnly(true);
}

// The WHERE clause takes the whole key of one exposure, so this set serves one incident at a time.
// The names it displays are lookup fields over tqVCompany, tqFDID and tqUsers, which is why its
// beforeOpen opens those sets.
void TdmNewFireAdmin::setUpMaster()
{
    define(tqFireIncidentMaster, fireDatabase, "tqFireIncidentMaster",
           QStringLiteral("SELECT * FROM FIRE_INCIDENT_MASTER "
                          "WHERE FDID = :FDID AND INCIDENTNO = :INCIDENTNO "
                          "AND EXPOSURE = :EXPOSURE"),
           true);
    IncidentTable::Master().attach(tqFireIncidentMaster, usqlFireIncidentMaster);
    dsFireIncidentMaster.setDataSet(&tqFireIncidentMaster);
    lookup(tqFireIncidentMaster, "COMPANYNAME", "COMPANY_ID", tqVCompany, "COMPANYID", "NAME");
    lookup(tqFireIncidentMaster, "FDIDNAME", "FDID", tqFDID, "FDID", "NAME");
    lookup(tqFireIncidentMaster, "USERNAME", "USERID", tqUsers, "USERID", "USERNAME");
    lookup(tqFireIncidentMaster, "ADMINLEVEL", "USERID", tqUsers, "USERID", "ADMINLEVEL");
    // Carries the current key into the query, so changing the Current strings has no effect until
    // the master is opened again. The count test skips this step when the SQL has no parameters.
    // tqFDID is opened before tqCompany, which takes its department from it, and tqVCompany is
    // reopened even if already open, because a different CurrentFDID would otherwise show the
    // previous department's names.
    tqFireIncidentMaster.beforeOpen = [this](DataSet&) {
        Params& params = tqFireIncidentMaster.params();
        if (params.count() > 0) {
            params.byName(QStringLiteral("FDID")).setAsString(CurrentFDID);
            params.byName(QStringLiteral("INCIDENTNO")).setAsString(CurrentIncidentNo);
            params.byName(QStringLiteral("EXPOSURE")).setAsString(CurrentExposure);
        }
        tqFDID.open();
        tqCompany.open();
        // The lookups of the station and the creator read these.
        tqVCompany.close();
        tqVCompany.open();
        tqUsers.open();
    };
    tqFireIncidentMaster.beforeCancel = [this](DataSet&) { discardPendingDetails(); };
    // Closes the follower before the set it follows. tqVCompany and tqUsers stay open; the first
    // is reread at the next open of the master anyway.
    tqFireIncidentMaster.afterClose = [this](DataSet&) {
        tqCompany.close();
        tqFDID.close();
    };
}

void TdmNewFireAdmin::setUpBase()
{
    define(tqIncident, fireDatabase, "tqIncident",
           QStringLiteral("SELECT * FROM FIRE_INCIDENT_BASE_INFORMATION "
                          "WHERE INCIDENTNO = :INCIDENTNO AND EXPOSURE = :EXPOSURE "
                          "AND FDID = :FDID"),
           true);
    IncidentTable::BaseInformation().attach(tqIncident, usqlIncident);
    // The link works by name: the parameters INCIDENTNO, EXPOSURE and FDID take their values from
    // the master fields of the same names. Renaming a parameter in the SQL would break it.
    tqIncident.setMasterSource(&dsFireIncidentMaster);
    dsIncident.setDataSet(&tqIncident);
    codeLookup(tqIncident, "INCIDENTTYPEDESC", "INCIDENTTYPE", dmFireCodes->tqFCIncidentType);
    codeLookup(tqIncident, "HAZARDOUSMATERIALSRELEASEDDESC", "HAZARDOUSMATERIALSRELEASED",
               dmFireCodes->tqFCHazMat);
    codeLookup(tqIncident, "MIXEDPROPERTYUSEDESC", "MIXEDPROPERTYUSE", dmFireCodes->tqFCMixedUse);
    codeLookup(tqIncident, "PROPERTYUSEDESC", "PROPERTYUSE", dmFireCodes->tqFCPropertyUse);
    codeLookup(tqIncident, "JURISDICTIONLU", "JURISDICTION", dmFireCodes->tqfcJurisdiction);
    // Copying the master's key keeps the new row within the link that selects it. The ID is drawn
    // here rather than at save time because each detail row copies it when started, so details can
    // be entered before the base row is in the database.
    tqIncident.onNewRecord = [this](DataSet& ds) {
        for (const char* key : {"INCIDENTNO", "EXPOSURE", "FDID"})
            field(ds, key).setValue(field(tqFireIncidentMaster, key).value());
        field(ds, "ID").setValue(nextKey(fireDatabase, "GET_INCIDENTID"));
        field(ds, "HAZARDOUSMATERIALSRELEASED").setAsString(QStringLiteral("N"));
        field(ds, "MIXEDPROPERTYUSE").setAsString(QStringLiteral("NN"));
        field(ds, "TRANSACTIONTYPE").clear();
        field(ds, "JURISDICTION").setAsString(QStringLiteral("1"));
    };
    tqIncident.afterScroll = [this](DataSet&) { tqIncidentAfterScroll(); };
    // tqLocation has no master source, so nothing else would close it along with the base row.
    tqIncident.afterClose = [this](DataSet&) { tqLocation.close(); };
    tqIncident.beforePost = [this](DataSet&) { tqIncidentBeforePost(); };
}

void TdmNewFireAdmin::setUpLocation()
{
    // Not a master-detail link: clearing the base row's LOCATION_ID while the location is
    // typed must not reread the location.
    define(tqLocation, fireDatabase, "tqLocation",
           QStringLiteral("SELECT * FROM LOCATION WHERE LOCATION_ID = :LOCATION_ID"), true);
    dsLocation.setDataSet(&tqLocation);
    codeLookup(tqLocation, "PREDIRECTIONALDESC", "PRE_DIRECTIONAL", dmFireCodes->tqFCStreetPrefix);
    codeLookup(tqLocation, "POSTDIRECTIONALDESC", "POST_DIRECTIONAL",
               dmFireCodes->tqFCStreetPrefix);
    codeLookup(tqLocation, "STREETSUFFIXDESC", "STREET_SUFFIX", dmFireCodes->tqFCStreetType);
    // With no base row the parameter is null, and since an SQL comparison with null is never true
    // the set opens empty instead of failing.
    tqLocation.beforeOpen = [this](DataSet&) {
        const bool onRow = tqIncident.isOpen() && !tqIncident.isEmpty();
        tqLocation.paramByName(QStringLiteral("LOCATION_ID"))
            .setValue(onRow ? field(tqIncident, "LOCATION_ID").value() : QVariant());
    };
    // Starting to type an address also puts the base row into edit, since the typed address
    // reaches the incident only through the base row's beforePost.
    const auto baseIntoEdit = [this](DataSet&) {
        if (tqIncident.isOpen())
            tqIncident.edit();
    };
    tqLocation.beforeEdit = baseIntoEdit;
    tqLocation.beforeInsert = baseIntoEdit;
    // A null LOCATION_ID marks the address as typed, and tqIncidentBeforePost looks the location
    // up again when it finds that mark. For example, a base row linked to 57 goes to null here and
    // gets 57 back at post if the lookup still finds that row, or another ID if the address now
    // differs.
    tqLocation.afterEdit = [this](DataSet&) {
        if (tqIncident.isEditing())
            field(tqIncident, "LOCATION_ID").clear();
    };
    // This key only identifies the row in the entry buffer. The incident is linked to the ID that
    // ResolveLocationId answers, which may be a different one.
    tqLocation.onNewRecord = [](DataSet& ds) {
        field(ds, "LOCATION_ID").setValue(nextKey(fireDatabase, "GET_LOCID"));
    };

    define(tqLocZC, fireDatabase, "tqLocZC",
           QStringLiteral("SELECT * FROM ZIP_CODE WHERE ZIP_CODE = :ZIP_CODE"), true);
    IncidentTable::ZipCode().attach(tqLocZC, usqlLocZC);
    // Follows the ZIP_CODE of the location on display, whether it was read from the database or
    // typed.
    tqLocZC.setMasterSource(&dsLocation);
}

void TdmNewFireAdmin::setUpDetails()
{
    // For details that need nothing but their parent's ID. Kinds with a key column of their own
    // use a longer handler that draws that key too.
    const auto takeBaseId = [this](DataSet& ds) { field(ds, "ID").setValue(baseId()); };

    ExposureDetail::Define(tqIncidentAddress, "tqIncidentAddress", "INCIDENTADDRESS", dsIncident);
    IncidentTable::Address().attach(tqIncidentAddress, usqlIncidentAddress);
    tqIncidentAddress.onNewRecord = takeBaseId;

    ExposureDetail::Define(tqIncidentAid, "tqIncidentAid", "INCIDENTAID", dsIncident,
                           "INCIDENTAIDID");
    IncidentTable::Aid().attach(tqIncidentAid, usqlIncidentAid);
    tqIncidentAid.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        field(ds, "INCIDENTAIDID").setValue(nextKey(fireDatabase, "GET_INCIDENTAIDID"));
    };

    ExposureDetail::Define(tqCallSummary, "tqCallSummary", "CALL_SUMMARY", dsIncident);
    IncidentTable::CallSummary().attach(tqCallSummary, usqlCallSummary);
    tqCallSummary.onNewRecord = takeBaseId;

    ExposureDetail::Define(tqAlarms, "tqAlarms", "ALARM_STATISTICS", dsIncident);
    IncidentTable::Alarms().attach(tqAlarms, usqlAlarms);
    tqAlarms.onNewRecord = takeBaseId;

    define(tqViewSpecialStudies, fireDatabase, "tqViewSpecialStudies",
           QStringLiteral("SELECT C.TITLE_ID, C.CODE, C.DESCRIPTION FROM FIRECODES C "
                          "JOIN FIRECODEHEADING H ON H.TITLE_ID = C.TITLE_ID "
                          "WHERE H.TITLE = :TITLE ORDER BY C.DESCRIPTION"),
           true);
    // There is no master source to supply the title, so it is set once here and holds for every
    // later open.
    tqViewSpecialStudies.paramByName(QStringLiteral("TITLE"))
        .setAsString(QStringLiteral("SPECIAL STUDIES"));
    ExposureDetail::Define(tqSpecialStudies, "tqSpecialStudies", "SPECIALSTUDIES", dsIncident,
                           "SPECIALSTUDYSEQNO");
    IncidentTable::SpecialStudies().attach(tqSpecialStudies, usqlSpecialStudies);
    codeLookup(tqSpecialStudies, "SPECIALSTUDYDESC", "SPECIALSTUDYCODE", tqViewSpecialStudies);
    tqSpecialStudies.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        // One drawn number fills both columns: a draw of 41 gives SPECIALSTUDYSEQNO 41 and
        // SPECIALSTUDYID 41. Drawing twice would make them differ.
        const int seqNo = nextKey(fireDatabase, "GET_SPECIALSTUDYSEQNO");
        field(ds, "SPECIALSTUDYSEQNO").setValue(seqNo);
        field(ds, "SPECIALSTUDYID").setValue(seqNo);
    };

    ExposureDetail::Define(tqActionsTaken, "tqActionsTaken", "ACTION_TAKEN", dsIncident,
                           "ACTIONTAKEN");
    IncidentTable::ActionsTaken().attach(tqActionsTaken, usqlActionsTaken);
    codeLookup(tqActionsTaken, "ACTIONTAKENDESC", "ACTIONTAKEN", dmFireCodes->tqFCActionTaken);
    // The name the multi-code picker reads the stored actions' descriptions by.
    codeLookup(tqActionsTaken, "CODEDESC", "ACTIONTAKEN", dmFireCodes->tqFCActionTaken);
    tqActionsTaken.onNewRecord = takeBaseId;

    ExposureDetail::Define(tqApproval, "tqApproval", "INCIDENTAPPR", dsIncident,
                           "INCIDENTAPPROVALID");
    IncidentTable::Approval().attach(tqApproval, usqlApproval);
    dsApproval.setDataSet(&tqApproval);
    tqApproval.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        field(ds, "INCIDENTAPPROVALID").setValue(nextKey(fireDatabase, "GET_INCIDENTAPPROVALID"));
    };
    // Linked by parameter name: a new PERSONNEL_ID or OFFICERINCHARGE on the approval row
    // closes and reopens the matching person, and only that one.
    define(tqReportingPersonnel, fireDatabase, "tqReportingPersonnel",
           QStringLiteral("SELECT * FROM VIEWPERSONNEL WHERE PERSONNELID = :PERSONNEL_ID"), true);
    tqReportingPersonnel.setMasterSource(&dsApproval);
    define(tqOfficerInCharge, fireDatabase, "tqOfficerInCharge",
           QStringLiteral("SELECT * FROM VIEWPERSONNEL WHERE PERSONNELID = :OFFICERINCHARGE"),
           true);
    tqOfficerInCharge.setMasterSource(&dsApproval);

    ExposureDetail::Define(tqIncidentVer, "tqIncidentVer", "INCIDENTVERIFIED", dsIncident);
    IncidentTable::Verified().attach(tqIncidentVer, usqlIncidentVer);
    tqIncidentVer.onNewRecord = takeBaseId;

    // tqPeople reads a view for display and has no update SQL, while changes go through
    // tqIncidentPeople on the table itself. They are separate queries, so a change made in one
    // shows in the other only after that one is reread.
    ExposureDetail::Define(tqPeople, "tqPeople", "VIEWINCIDENTPEOPLE", dsIncident, "SEQUENCE");
    ExposureDetail::Define(tqIncidentPeople, "tqIncidentPeople", "INCIDENTPEOPLE", dsIncident,
                           "SEQUENCE");
    IncidentTable::People().attach(tqIncidentPeople, usqlIncidentPeople);
    tqIncidentPeople.onNewRecord = [this](DataSet& ds) {
        field(ds, "SEQUENCE").setValue(nextKey(fireDatabase, "GET_INCPEOPLESEQ"));
        field(ds, "ID").setValue(baseId());
    };
}

// Reads the current base row, so tqIncident must be open and on a row when a detail is started.
// For a base row not yet saved this is already its final ID.
QVariant TdmNewFireAdmin::baseId() const
{
    return field(tqIncident, "ID").value();
}

// The order follows the dependencies: the base row before the location and details that read it,
// the location before its ZIP code, and the approval before its two persons. tqIncidentVer and
// tqIncidentPeople are left out, so code that needs them opens them itself.
QList<Query*> TdmNewFireAdmin::IncidentDataSets()
{
    return {&tqIncident,        &tqLocation,           &tqLocZC,
            &tqIncidentAddress, &tqIncidentAid,        &tqCallSummary,
            &tqActionsTaken,    &tqSpecialStudies,     &tqAlarms,
            &tqApproval,        &tqReportingPersonnel, &tqOfficerInCharge,
            &tqPeople,          &tqViewSpecialStudies};
}

void TdmNewFireAdmin::OpenIncidentDataSets()
{
    for (Query* query : IncidentDataSets())
        query->open();
    for (Query* codes :
         {&dmFireCodes->tqFCPeopleType, &dmFireCodes->tqFCIncidentType, &dmFireCodes->tqFCHazMat,
          &dmFireCodes->tqFCMixedUse, &dmFireCodes->tqFCPropertyUse, &dmFireCodes->tqFCActionTaken,
          &dmFireCodes->tqfcJurisdiction})
        codes->open();
}

void TdmNewFireAdmin::CloseIncidentDataSets()
{
    // The base row first: its details then close with it instead of following it.
    tqIncident.close();
    // Also names sets that OpenIncidentDataSets does not open, since a window may have opened
    // them. A set added to this class and opened by a window belongs here too, or it keeps the
    // last incident's rows.
    for (Query* query :
         {&tqLocZC, &tqIncidentAddress, &tqIncidentAid, &tqCallSummary, &tqActionsTaken,
          &tqSpecialStudies, &tqAlarms, &tqApproval, &tqReportingPersonnel, &tqOfficerInCharge,
          &tqIncidentVer, &tqPeople, &tqIncidentPeople, &tqViewSpecialStudies, &tqViewIncident,
          &tqE911ToIncident})
        query->close();
    closeFire();
    closeServiceCasualty();
    closeStructure();
    closeCivilianCasualty();
    // Through its afterClose this closes tqCompany and tqFDID as well.
    tqFireIncidentMaster.close();
    // The base row's afterClose normally did this already; the call covers a location that was
    // opened while the base row was closed.
    tqLocation.close();
}

// Opens the list if necessary, leaves it open and moves its current row, so a caller sharing the
// list loses its place. An empty answer can mean either no match or a matching row whose CODE is
// empty.
QString TdmNewFireAdmin::CodeFromDescription(const QString& description, DataSet& codes)
{
    codes.open();
    codes.first();
    if (!codes.locate(QStringLiteral("DESCRIPTION"), description))
        return QString();
    return codes.fieldByName(QStringLiteral("CODE")).asString();
}

void TdmNewFireAdmin::RevertDeletedRecords(DataSet& dataSet)
{
    // The namespace qualifier is essential: without it the name would resolve to this member
    // function, which would then call itself forever.
    fire::RevertDeletedRecords(dataSet);
}

// The base row goes into edit as soon as it becomes current. The Browse test leaves a row alone
// that is already being inserted or edited, and the Deleting flag keeps a row that is about to be
// removed from being put into edit.
void TdmNewFireAdmin::tqIncidentAfterScroll()
{
    followLocation();
    if (!deleting_ && tqIncident.state() == DataSetState::Browse && !tqIncident.isEmpty())
        tqIncident.edit();
}

void TdmNewFireAdmin::followLocation()
{
    // Reopening now would throw away the address being typed.
    if (tqLocation.isEditing())
        return;
    const QVariant id =
        tqIncident.isEmpty() ? QVariant() : field(tqIncident, "LOCATION_ID").value();
    const QVariant shown = tqLocation.paramByName(QStringLiteral("LOCATION_ID")).value();
    // The parameter still holds the ID of the last open, so an unchanged link costs no query: with
    // 12 shown, a move to another base row at 12 returns here, and a move to one at 15 rereads.
    // Nullness is compared separately because QVariant can treat a typed null as equal to 0, and 0
    // is a possible LOCATION_ID.
    if (tqLocation.isOpen() && shown == id && shown.isNull() == id.isNull())
        return;
    // Both steps are needed, since the new LOCATION_ID is picked up in beforeOpen.
    tqLocation.close();
    tqLocation.open();
}

// Last step before the base row enters the cache: it settles LOCATION_ID and then the department.
// If the location lookup raises, the exception leaves before either has been set.
void TdmNewFireAdmin::tqIncidentBeforePost()
{
    if (deleting_)
        return;
    // Only a typed location is looked up again: a stored row that the user left alone
    // stays linked even when it was not made by the lookup (other columns, duplicates).
    Field& location = field(tqIncident, "LOCATION_ID");
    if (tqLocation.isOpen() && (tqLocation.isEditing() || location.isNull())) {
        const int id = ResolveLocationId();
        // The null test makes sure that a null is replaced even when the lookup answers 0, the
        // result for a location without a key text. An ID that already matches is not assigned
        // again.
        if (location.isNull() || location.asInteger() != id)
            location.setValue(id);
    }
    // The department can be changed on the master after the base row took its copy, so FDID is
    // brought into line here. Without this the base row would no longer match the link to its
    // master.
    if (!tqFireIncidentMaster.isOpen() || tqFireIncidentMaster.isEmpty())
        return;
    const QString masterFdid = field(tqFireIncidentMaster, "FDID").asString();
    Field& fdid = field(tqIncident, "FDID");
    if (fdid.asString() != masterFdid)
        fdid.setAsString(masterFdid);
}

// Copies the address parts into a TLocation, which finds the matching shared row or makes one. A
// new row is written at once, apart from the cached changes, so it can exist before the incident
// is saved.
int TdmNewFireAdmin::ResolveLocationId()
{
    tqLocation.updateRecord();
    TLocation location;
    location.DataBaseName = fireDatabase;
    location.ZipCode = text(tqLocation, "ZIP_CODE");
    location.ParcelNumber = text(tqLocation, "PARCEL_NUMBER");
    // QString::toInt answers 0 for text that is not a whole number, so a blank street number is
    // looked up as 0.
    location.StreetNumber = text(tqLocation, "PRIMARY_STREET_NUMBER").toInt();
    location.PreDirectional = text(tqLocation, "PRE_DIRECTIONAL");
    location.StreetName = text(tqLocation, "STREET_NAME");
    location.StreetSuffix = text(tqLocation, "STREET_SUFFIX");
    location.PostDirectional = text(tqLocation, "POST_DIRECTIONAL");
    location.UnitDesignator = text(tqLocation, "UNIT_DESIGNATOR");
    location.UnitNumber = text(tqLocation, "UNIT_NUMBER");
    location.AptRoomNo = text(tqLocation, "APT_ROOM_NO");
    location.TAZ = text(tqLocation, "TAZ");
    location.APN = text(tqLocation, "APN");
    // The ID counts only after a successful Execute; raising here keeps a failed lookup from
    // linking the incident to a meaningless ID.
    if (!location.Execute())
        throw DatabaseError(location.LastError);
    return location.ID;
}

bool TdmNewFireAdmin::UpdatesPending() const
{
    return IncidentSave::UpdatesPending(*this);
}

void TdmNewFireAdmin::PostDetails()
{
    // Closed sets are skipped, since a window need not have opened every module. If one post
    // raises, the sets before it stay posted and those after it are untouched.
    for (Query* query : IncidentSave::DetailDataSets(*this))
        if (query->isOpen())
            query->post();
}

void TdmNewFireAdmin::PostMaster()
{
    if (tqFireIncidentMaster.isOpen())
        tqFireIncidentMaster.post();
}

bool TdmNewFireAdmin::SaveIncident()
{
    return IncidentSave::SaveIncident(*this);
}

bool TdmNewFireAdmin::SaveMaster()
{
    return IncidentSave::SaveMaster(*this);
}

bool TdmNewFireAdmin::EnsureIncidentStored()
{
    return IncidentSave::EnsureIncidentStored(*this);
}

bool TdmNewFireAdmin::AskToCommitPending()
{
    return IncidentSave::AskToCommitPending(*this);
}

// Works from the bottom up, details before base row and master, so no detail follows a parent that
// is closing. The location and the department lists close too, through the afterClose handlers of
// the base row and the master.
void TdmNewFireAdmin::CloseCoreDataSets()
{
    for (Query* query : IncidentSave::DetailDataSets(*this))
        query->close();
    tqIncident.close();
    tqFireIncidentMaster.close();
}

// The key is read again on opening, so this also moves the module to another exposure once the
// Current strings have changed. Closing first is required, because beforeOpen is where they are
// read.
void TdmNewFireAdmin::ReopenMaster()
{
    tqFireIncidentMaster.close();
    tqFireIncidentMaster.open();
}

void TdmNewFireAdmin::DeleteIncident()
{
    IncidentSave::DeleteIncident(*this);
}

// Runs from the master's beforeCancel, while the master is still in edit or insert.
void TdmNewFireAdmin::discardPendingDetails()
{
    IncidentSave::DiscardPendingDetails(*this);
}

QString TdmNewFireAdmin::NextIncidentNumber()
{
    return TIncidentNumbering::NextIncidentNumber(*this);
}

// Made on first use and owned by this module, so the reference is valid only as long as the module
// lives.
TAuditReporter& TdmNewFireAdmin::AuditReporter()
{
    if (!auditReporter_)
        auditReporter_ = std::make_unique<TAuditReporter>();
    return *auditReporter_;
}

} // namespace fire
