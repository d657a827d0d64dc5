#include "incidents/data/TdmNewFireAdmin.h"

#include "core/codes/TCodeHeadingPair.h"
#include "core/lookups/TLocation.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TIncidentNumbering.h"
#include "platform/data/DatabaseError.h"

#include <QCoreApplication>

namespace fire {

TdmNewFireAdmin* dmNewFireAdmin = nullptr;

namespace {

const QString fire = QStringLiteral("FIRE");

void define(Query& query, const char* name, const QString& sql, bool cached = true)
{
    query.setObjectName(QString::fromLatin1(name));
    query.setDatabaseName(fire);
    query.setSql(sql);
    query.setCachedUpdates(cached);
}

void editable(Query& query, UpdateSql& updates, const IncidentTable& table)
{
    table.setStatements(updates);
    query.setUpdateObject(&updates);
}

// A detail of the base row: the rows of one exposure, by the base ID.
void baseDetail(Query& query, const char* name, const char* table, DataSource& base,
                const char* order = nullptr)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID = :ID").arg(QLatin1String(table));
    if (order)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(order);
    define(query, name, sql);
    query.setMasterSource(&base);
}

void lookup(Query& query, const char* name, const char* key, DataSet& source, const char* sourceKey,
            const char* result)
{
    query.addLookupField(QString::fromLatin1(name), QString::fromLatin1(key), &source,
                         QString::fromLatin1(sourceKey), QString::fromLatin1(result));
}

void codeLookup(Query& query, const char* name, const char* key, Query& codes)
{
    lookup(query, name, key, codes, "CODE", "DESCRIPTION");
}

Field& field(const DataSet& dataSet, const char* name)
{
    return dataSet.fieldByName(QString::fromLatin1(name));
}

int nextKey(const char* procedure)
{
    return StoredProc::nextId(fire, QString::fromLatin1(procedure));
}

// The text of a column of the current row; empty when the dataset never opened.
QString text(const DataSet& dataSet, const char* name)
{
    const Field* f = dataSet.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

} // namespace

TdmNewFireAdmin::TdmNewFireAdmin(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmNewFireAdmin"));
    setUpServed();
    setUpMaster();
    setUpBase();
    setUpLocation();
    setUpDetails();
    setUpFire();
    // The copy module lives for the rest of the run; a temporary instance finds it made.
    if (!dmCopyIncident)
        dmCopyIncident = new TdmCopyIncident(QCoreApplication::instance());
}

TdmNewFireAdmin::~TdmNewFireAdmin()
{
    // Details first, so that no master-detail link reopens one while the module goes.
    CloseIncidentDataSets();
    if (dmNewFireAdmin == this)
        dmNewFireAdmin = nullptr;
}

void TdmNewFireAdmin::setUpServed()
{
    define(tqFDID, "tqFDID", QStringLiteral("SELECT * FROM FDID ORDER BY FDID"));
    editable(tqFDID, usqlFDID, IncidentTable::Department());
    dsFDID.setDataSet(&tqFDID);
    define(tqCompany, "tqCompany",
           QStringLiteral("SELECT * FROM COMPANY WHERE FDID = :FDID ORDER BY COMPANYID"));
    tqCompany.setMasterSource(&dsFDID);
    define(tqCompanyInfo, "tqCompanyInfo",
           QStringLiteral("SELECT * FROM STATION WHERE FDID = :FDID ORDER BY COMPANYID"));
    editable(tqCompanyInfo, usqlCompanyInfo, IncidentTable::Station());
    tqCompanyInfo.setMasterSource(&dsFDID);
    define(tqVCompany, "tqVCompany",
           QStringLiteral("SELECT * FROM COMPANY WHERE FDID = :FDID ORDER BY COMPANYID"));
    tqVCompany.beforeOpen = [this](DataSet&) {
        tqVCompany.paramByName(QStringLiteral("FDID")).setAsString(CurrentFDID);
    };

    define(tqSystem, "tqSystem", QStringLiteral("SELECT * FROM SYSTEM"), false);
    editable(tqSystem, usqlSystem, IncidentTable::System());

    define(tqIncidentAuditTrail, "tqIncidentAuditTrail",
           QStringLiteral("SELECT * FROM INCIDENT_AUDIT_TRAIL "
                          "WHERE INCIDENTNO = :INCIDENTNO AND FDID = :FDID "
                          "ORDER BY AUDIT_TRAIL_ID"),
           false);
    editable(tqIncidentAuditTrail, usqlIncidentAuditTrail, IncidentTable::AuditTrail());
    tqIncidentAuditTrail.onNewRecord = [this](DataSet& ds) {
        field(ds, "AUDIT_TRAIL_ID").setValue(nextKey("GET_AUDIT_TRAIL_ID"));
        if (tqIncident.isOpen())
            field(ds, "INCIDENTNO").setValue(field(tqIncident, "INCIDENTNO").value());
    };

    define(tqE911ToIncident, "tqE911ToIncident",
           QStringLiteral("SELECT * FROM E911TOINCIDENT WHERE ID = :ID"));
    define(tqCurrentUser, "tqCurrentUser",
           QStringLiteral("SELECT USERID, USERNAME, LAST_NAME, FIRST_NAME, MI, ADMINLEVEL "
                          "FROM OVUSERS WHERE USERID = :USERID"));
    define(tqViewIncident, "tqViewIncident", QStringLiteral("SELECT * FROM VIEWINCIDENT"));
    define(tqUsers, "tqUsers",
           QStringLiteral("SELECT USERID, USERNAME, ADMINLEVEL FROM OVUSERS ORDER BY USERID"));
    spCountExposures.setObjectName(QStringLiteral("spCountExposures"));
    spCountExposures.setDatabaseName(fire);
    spCountExposures.setStoredProcName(QStringLiteral("COUNT_INCIDENTEXPOSURES"));
}

void TdmNewFireAdmin::setUpMaster()
{
    define(tqFireIncidentMaster, "tqFireIncidentMaster",
           QStringLiteral("SELECT * FROM FIRE_INCIDENT_MASTER "
                          "WHERE FDID = :FDID AND INCIDENTNO = :INCIDENTNO "
                          "AND EXPOSURE = :EXPOSURE"));
    editable(tqFireIncidentMaster, usqlFireIncidentMaster, IncidentTable::Master());
    dsFireIncidentMaster.setDataSet(&tqFireIncidentMaster);
    lookup(tqFireIncidentMaster, "COMPANYNAME", "COMPANY_ID", tqVCompany, "COMPANYID", "NAME");
    lookup(tqFireIncidentMaster, "FDIDNAME", "FDID", tqFDID, "FDID", "NAME");
    lookup(tqFireIncidentMaster, "USERNAME", "USERID", tqUsers, "USERID", "USERNAME");
    lookup(tqFireIncidentMaster, "ADMINLEVEL", "USERID", tqUsers, "USERID", "ADMINLEVEL");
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
    tqFireIncidentMaster.afterClose = [this](DataSet&) {
        tqCompany.close();
        tqFDID.close();
    };
}

void TdmNewFireAdmin::setUpBase()
{
    define(tqIncident, "tqIncident",
           QStringLiteral("SELECT * FROM FIRE_INCIDENT_BASE_INFORMATION "
                          "WHERE INCIDENTNO = :INCIDENTNO AND EXPOSURE = :EXPOSURE "
                          "AND FDID = :FDID"));
    editable(tqIncident, usqlIncident, IncidentTable::BaseInformation());
    tqIncident.setMasterSource(&dsFireIncidentMaster);
    dsIncident.setDataSet(&tqIncident);
    codeLookup(tqIncident, "INCIDENTTYPEDESC", "INCIDENTTYPE", dmFireCodes->tqFCIncidentType);
    codeLookup(tqIncident, "HAZARDOUSMATERIALSRELEASEDDESC", "HAZARDOUSMATERIALSRELEASED",
               dmFireCodes->tqFCHazMat);
    codeLookup(tqIncident, "MIXEDPROPERTYUSEDESC", "MIXEDPROPERTYUSE", dmFireCodes->tqFCMixedUse);
    codeLookup(tqIncident, "PROPERTYUSEDESC", "PROPERTYUSE", dmFireCodes->tqFCPropertyUse);
    codeLookup(tqIncident, "JURISDICTIONLU", "JURISDICTION", dmFireCodes->tqfcJurisdiction);
    tqIncident.onNewRecord = [this](DataSet& ds) {
        for (const char* key : {"INCIDENTNO", "EXPOSURE", "FDID"})
            field(ds, key).setValue(field(tqFireIncidentMaster, key).value());
        field(ds, "ID").setValue(nextKey("GET_INCIDENTID"));
        field(ds, "HAZARDOUSMATERIALSRELEASED").setAsString(QStringLiteral("N"));
        field(ds, "MIXEDPROPERTYUSE").setAsString(QStringLiteral("NN"));
        field(ds, "TRANSACTIONTYPE").clear();
        field(ds, "JURISDICTION").setAsString(QStringLiteral("1"));
    };
    tqIncident.afterScroll = [this](DataSet&) { tqIncidentAfterScroll(); };
    tqIncident.afterClose = [this](DataSet&) { tqLocation.close(); };
    tqIncident.beforePost = [this](DataSet&) { tqIncidentBeforePost(); };
}

void TdmNewFireAdmin::setUpLocation()
{
    // Not a master-detail link: clearing the base row's LOCATION_ID while the location is
    // typed must not reread the location.
    define(tqLocation, "tqLocation",
           QStringLiteral("SELECT * FROM LOCATION WHERE LOCATION_ID = :LOCATION_ID"));
    dsLocation.setDataSet(&tqLocation);
    codeLookup(tqLocation, "PREDIRECTIONALDESC", "PRE_DIRECTIONAL", dmFireCodes->tqFCStreetPrefix);
    codeLookup(tqLocation, "POSTDIRECTIONALDESC", "POST_DIRECTIONAL",
               dmFireCodes->tqFCStreetPrefix);
    codeLookup(tqLocation, "STREETSUFFIXDESC", "STREET_SUFFIX", dmFireCodes->tqFCStreetType);
    tqLocation.beforeOpen = [this](DataSet&) {
        const bool onRow = tqIncident.isOpen() && !tqIncident.isEmpty();
        tqLocation.paramByName(QStringLiteral("LOCATION_ID"))
            .setValue(onRow ? field(tqIncident, "LOCATION_ID").value() : QVariant());
    };
    const auto baseIntoEdit = [this](DataSet&) {
        if (tqIncident.isOpen())
            tqIncident.edit();
    };
    tqLocation.beforeEdit = baseIntoEdit;
    tqLocation.beforeInsert = baseIntoEdit;
    tqLocation.afterEdit = [this](DataSet&) {
        if (tqIncident.isEditing())
            field(tqIncident, "LOCATION_ID").clear();
    };
    tqLocation.onNewRecord = [](DataSet& ds) {
        field(ds, "LOCATION_ID").setValue(nextKey("GET_LOCID"));
    };

    define(tqLocZC, "tqLocZC", QStringLiteral("SELECT * FROM ZIP_CODE WHERE ZIP_CODE = :ZIP_CODE"));
    editable(tqLocZC, usqlLocZC, IncidentTable::ZipCode());
    tqLocZC.setMasterSource(&dsLocation);
}

void TdmNewFireAdmin::setUpDetails()
{
    const auto takeBaseId = [this](DataSet& ds) { field(ds, "ID").setValue(baseId()); };

    baseDetail(tqIncidentAddress, "tqIncidentAddress", "INCIDENTADDRESS", dsIncident);
    editable(tqIncidentAddress, usqlIncidentAddress, IncidentTable::Address());
    tqIncidentAddress.onNewRecord = takeBaseId;

    baseDetail(tqIncidentAid, "tqIncidentAid", "INCIDENTAID", dsIncident, "INCIDENTAIDID");
    editable(tqIncidentAid, usqlIncidentAid, IncidentTable::Aid());
    tqIncidentAid.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        field(ds, "INCIDENTAIDID").setValue(nextKey("GET_INCIDENTAIDID"));
    };

    baseDetail(tqCallSummary, "tqCallSummary", "CALL_SUMMARY", dsIncident);
    editable(tqCallSummary, usqlCallSummary, IncidentTable::CallSummary());
    tqCallSummary.onNewRecord = takeBaseId;

    baseDetail(tqAlarms, "tqAlarms", "ALARM_STATISTICS", dsIncident);
    editable(tqAlarms, usqlAlarms, IncidentTable::Alarms());
    tqAlarms.onNewRecord = takeBaseId;

    define(tqViewSpecialStudies, "tqViewSpecialStudies",
           QStringLiteral("SELECT C.TITLE_ID, C.CODE, C.DESCRIPTION FROM FIRECODES C "
                          "JOIN FIRECODEHEADING H ON H.TITLE_ID = C.TITLE_ID "
                          "WHERE H.TITLE = :TITLE ORDER BY C.DESCRIPTION"));
    tqViewSpecialStudies.paramByName(QStringLiteral("TITLE"))
        .setAsString(QStringLiteral("SPECIAL STUDIES"));
    baseDetail(tqSpecialStudies, "tqSpecialStudies", "SPECIALSTUDIES", dsIncident,
               "SPECIALSTUDYSEQNO");
    editable(tqSpecialStudies, usqlSpecialStudies, IncidentTable::SpecialStudies());
    codeLookup(tqSpecialStudies, "SPECIALSTUDYDESC", "SPECIALSTUDYCODE", tqViewSpecialStudies);
    tqSpecialStudies.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        const int seqNo = nextKey("GET_SPECIALSTUDYSEQNO");
        field(ds, "SPECIALSTUDYSEQNO").setValue(seqNo);
        field(ds, "SPECIALSTUDYID").setValue(seqNo);
    };

    baseDetail(tqActionsTaken, "tqActionsTaken", "ACTION_TAKEN", dsIncident, "ACTIONTAKEN");
    editable(tqActionsTaken, usqlActionsTaken, IncidentTable::ActionsTaken());
    codeLookup(tqActionsTaken, "ACTIONTAKENDESC", "ACTIONTAKEN", dmFireCodes->tqFCActionTaken);
    // The name the multi-code picker reads the stored actions' descriptions by.
    codeLookup(tqActionsTaken, "CODEDESC", "ACTIONTAKEN", dmFireCodes->tqFCActionTaken);
    tqActionsTaken.onNewRecord = takeBaseId;

    baseDetail(tqApproval, "tqApproval", "INCIDENTAPPR", dsIncident, "INCIDENTAPPROVALID");
    editable(tqApproval, usqlApproval, IncidentTable::Approval());
    dsApproval.setDataSet(&tqApproval);
    tqApproval.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        field(ds, "INCIDENTAPPROVALID").setValue(nextKey("GET_INCIDENTAPPROVALID"));
    };
    // Linked by parameter name: a new PERSONNEL_ID or OFFICERINCHARGE on the approval row
    // closes and reopens the matching person, and only that one.
    define(tqReportingPersonnel, "tqReportingPersonnel",
           QStringLiteral("SELECT * FROM VIEWPERSONNEL WHERE PERSONNELID = :PERSONNEL_ID"));
    tqReportingPersonnel.setMasterSource(&dsApproval);
    define(tqOfficerInCharge, "tqOfficerInCharge",
           QStringLiteral("SELECT * FROM VIEWPERSONNEL WHERE PERSONNELID = :OFFICERINCHARGE"));
    tqOfficerInCharge.setMasterSource(&dsApproval);

    baseDetail(tqIncidentVer, "tqIncidentVer", "INCIDENTVERIFIED", dsIncident);
    editable(tqIncidentVer, usqlIncidentVer, IncidentTable::Verified());
    tqIncidentVer.onNewRecord = takeBaseId;

    baseDetail(tqPeople, "tqPeople", "VIEWINCIDENTPEOPLE", dsIncident, "SEQUENCE");
    baseDetail(tqIncidentPeople, "tqIncidentPeople", "INCIDENTPEOPLE", dsIncident, "SEQUENCE");
    editable(tqIncidentPeople, usqlIncidentPeople, IncidentTable::People());
    tqIncidentPeople.onNewRecord = [this](DataSet& ds) {
        field(ds, "SEQUENCE").setValue(nextKey("GET_INCPEOPLESEQ"));
        field(ds, "ID").setValue(baseId());
    };
}

void TdmNewFireAdmin::setUpFire()
{
    baseDetail(tqFireSpecifics, "tqFireSpecifics", "FIRESPECIFICS", dsIncident);
    editable(tqFireSpecifics, usqlFireSpecifics,
             {QStringLiteral("FIRESPECIFICS"),
              {QStringLiteral("ID")},
              IncidentTable::Names("INCIDENTNO EXPOSURE NOTRESIDENTIALFLAG NUMBERRESIDENTIAL "
                                   "NOTBUILDINGFLAG NUMBERBUILDINGS ACRESBURNED LESSTHANONEACRE "
                                   "AREAOFORIGIN HEATSOURCE ITEMFIRSTIGNITED "
                                   "CONFINEDTOOBJECTOFORIGIN TYPEOFMATERIALIGNITED "
                                   "CAUSEOFIGNITION EXPOSUREREPORT AGEOFPERSON SEXOFPERSON "
                                   "EQUIPINVOLVEDFLAG MOBILEPROPERTYINVFLAG")});
    dsFireSpecifics.setDataSet(&tqFireSpecifics);
    codeLookup(tqFireSpecifics, "AREAOFORIGINDESC", "AREAOFORIGIN", dmFireCodes->tqFCAreaofOrigin);
    codeLookup(tqFireSpecifics, "HEATSOURCEDESC", "HEATSOURCE", dmFireCodes->tqFCHeatSource);
    codeLookup(tqFireSpecifics, "ITEMFIRSTIGNITEDDESC", "ITEMFIRSTIGNITED",
               dmFireCodes->tqFCItemFirstIgnited);
    codeLookup(tqFireSpecifics, "TYPEOFMATERIALIGNITEDDESC", "TYPEOFMATERIALIGNITED",
               dmFireCodes->tqFCTypeMat);
    codeLookup(tqFireSpecifics, "CAUSEOFIGNITIONDESC", "CAUSEOFIGNITION",
               dmFireCodes->tqFCCauseIgn);
    tqFireSpecifics.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(baseId());
        // The cause of an exposure is the base incident's; a failure here is of no matter.
        try {
            if (text(tqFireIncidentMaster, "EXPOSURE") != QLatin1String("0"))
                field(ds, "CAUSEOFIGNITION").setAsString(QStringLiteral("0"));
        } catch (const std::exception&) {
        }
    };

    struct List {
        Query* query;
        UpdateSql* updates;
        const char* name;
        const char* table;
        const char* key;
        const char* procedure;
        const char* columns;
    };
    const List lists[] = {
        {&tqSuppression, &usqlSuppression, "tqSuppression", "SUPPRESSIONFACTORS", "SUPPRESSIONID",
         "GET_SUPPRESSIONID", "CODE"},
        {&tqHumanFactors, &usqlHumanFactors, "tqHumanFactors", "HUMANFACTORS", "HUMANFACTORID",
         "GET_HUMANFACTORSID", "CODE"},
        {&tqFactContIgn, &usqlFactContIgn, "tqFactContIgn", "FACTORSCONTRIBUTINGTOIGNITION",
         "FACTORID", "GET_FACTCONTIGNID", "CODE"},
        {&tqEquipInv, &usqlEquipInv, "tqEquipInv", "EQUIPMENTINVOLVED", "EQUIPMENTID",
         "GET_EQUIPINVID",
         "EQUIPMENTTYPE EQUIPMENTPOWER EQUIPMENTPORTABILITY BRAND MODEL SERIALNO EQUIPMENTYEAR "
         "EQUIPMENTINVOLVEDRECTYPE"},
        {&tqMobile, &usqlMobile, "tqMobile", "MOBILEPROPERTY", "MOBILEPROPERTYID", "GET_MOBILEID",
         "PROPERTYTYPE MAKE MODEL MOBILEYEAR PLATE STATE VIN"},
        {&tqOnSiteMat, &usqlOnSiteMat, "tqOnSiteMat", "ONSITEMATERIALS", "ONSITEMATERIALSID",
         "GET_ONSITEMATID",
         "MATERIALCODE MATERIALBULDSTORAGEFLAG MATERIALPROCESSINGFLAG MATERIALPACKAGEDFLAG "
         "MATERIALREPAIRFLAG"},
    };
    for (const List& list : lists) {
        baseDetail(*list.query, list.name, list.table, dsIncident, list.key);
        editable(*list.query, *list.updates,
                 {QString::fromLatin1(list.table),
                  {QStringLiteral("ID"), QString::fromLatin1(list.key)},
                  IncidentTable::Names(list.columns)});
        list.query->onNewRecord = [this, key = list.key, procedure = list.procedure](DataSet& ds) {
            field(ds, key).setValue(nextKey(procedure));
            field(ds, "ID").setValue(field(tqFireSpecifics, "ID").value());
        };
    }
    // CODEDESC is the name the multi-code picker reads a stored code's description by.
    codeLookup(tqSuppression, "CODEDESC", "CODE", dmFireCodes->tqFCSuppression);
    codeLookup(tqHumanFactors, "CODEDESC", "CODE", dmFireCodes->tqFCHF);
    codeLookup(tqFactContIgn, "CODEDESC", "CODE", dmFireCodes->tqFCFactor);
    codeLookup(tqEquipInv, "EQUIPMENTINVOLVEDDESC", "EQUIPMENTTYPE", dmFireCodes->tqFCEquipInv);
    codeLookup(tqEquipInv, "EQUIPMENTPOWERDESC", "EQUIPMENTPOWER", dmFireCodes->tqFCEquipPower);
    codeLookup(tqMobile, "PROPERTYTYPEDESC", "PROPERTYTYPE", dmFireCodes->tqFCMobileType);
    codeLookup(tqMobile, "MAKEDESC", "MAKE", dmFireCodes->tqFCMobileMke);
    codeLookup(tqOnSiteMat, "MATERIALCODEDESC", "MATERIALCODE", dmFireCodes->tqFCMatCde);
    codeLookup(tqOnSiteMat, "CODEDESC", "MATERIALCODE", dmFireCodes->tqFCMatCde);
    const auto onNewMaterial = tqOnSiteMat.onNewRecord;
    tqOnSiteMat.onNewRecord = [onNewMaterial](DataSet& ds) {
        onNewMaterial(ds);
        for (const char* flag : {"MATERIALBULDSTORAGEFLAG", "MATERIALPROCESSINGFLAG",
                                 "MATERIALPACKAGEDFLAG", "MATERIALREPAIRFLAG"})
            field(ds, flag).setValue(0);
    };
}

QList<Query*> TdmNewFireAdmin::FireDetailDataSets()
{
    return {&tqSuppression, &tqHumanFactors, &tqFactContIgn, &tqEquipInv, &tqMobile, &tqOnSiteMat};
}

QVariant TdmNewFireAdmin::baseId() const
{
    return field(tqIncident, "ID").value();
}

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
    for (Query* query :
         {&tqLocZC, &tqIncidentAddress, &tqIncidentAid, &tqCallSummary, &tqActionsTaken,
          &tqSpecialStudies, &tqAlarms, &tqApproval, &tqReportingPersonnel, &tqOfficerInCharge,
          &tqIncidentVer, &tqPeople, &tqIncidentPeople, &tqViewSpecialStudies, &tqViewIncident,
          &tqE911ToIncident})
        query->close();
    for (Query* query : FireDetailDataSets())
        query->close();
    tqFireSpecifics.close();
    tqFireIncidentMaster.close();
    tqLocation.close();
}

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
    fire::RevertDeletedRecords(dataSet);
}

void TdmNewFireAdmin::tqIncidentAfterScroll()
{
    followLocation();
    if (!deleting_ && tqIncident.state() == DataSetState::Browse && !tqIncident.isEmpty())
        tqIncident.edit();
}

void TdmNewFireAdmin::followLocation()
{
    if (tqLocation.isEditing())
        return;
    const QVariant id =
        tqIncident.isEmpty() ? QVariant() : field(tqIncident, "LOCATION_ID").value();
    const QVariant shown = tqLocation.paramByName(QStringLiteral("LOCATION_ID")).value();
    if (tqLocation.isOpen() && shown == id && shown.isNull() == id.isNull())
        return;
    tqLocation.close();
    tqLocation.open();
}

void TdmNewFireAdmin::tqIncidentBeforePost()
{
    if (deleting_)
        return;
    // Only a typed location is looked up again: a stored row that the user left alone
    // stays linked even when it was not made by the lookup (other columns, duplicates).
    Field& location = field(tqIncident, "LOCATION_ID");
    if (tqLocation.isOpen() && (tqLocation.isEditing() || location.isNull())) {
        const int id = ResolveLocationId();
        if (location.isNull() || location.asInteger() != id)
            location.setValue(id);
    }
    if (!tqFireIncidentMaster.isOpen() || tqFireIncidentMaster.isEmpty())
        return;
    const QString masterFdid = field(tqFireIncidentMaster, "FDID").asString();
    Field& fdid = field(tqIncident, "FDID");
    if (fdid.asString() != masterFdid)
        fdid.setAsString(masterFdid);
}

int TdmNewFireAdmin::ResolveLocationId()
{
    tqLocation.updateRecord();
    TLocation location;
    location.DataBaseName = fire;
    location.ZipCode = text(tqLocation, "ZIP_CODE");
    location.ParcelNumber = text(tqLocation, "PARCEL_NUMBER");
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
    for (Query* query : IncidentSave::DetailDataSets(*this))
        if (query->isOpen())
            query->post();
}

void TdmNewFireAdmin::PostBaseInformation()
{
    if (tqIncident.isOpen())
        tqIncident.post();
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

void TdmNewFireAdmin::CloseCoreDataSets()
{
    for (Query* query : IncidentSave::DetailDataSets(*this))
        query->close();
    tqIncident.close();
    tqFireIncidentMaster.close();
}

void TdmNewFireAdmin::ReopenMaster()
{
    tqFireIncidentMaster.close();
    tqFireIncidentMaster.open();
}

void TdmNewFireAdmin::DeleteIncident()
{
    IncidentSave::DeleteIncident(*this);
}

void TdmNewFireAdmin::discardPendingDetails()
{
    IncidentSave::DiscardPendingDetails(*this);
}

QString TdmNewFireAdmin::NextIncidentNumber()
{
    return TIncidentNumbering::NextIncidentNumber(*this);
}

} // namespace fire
