// The fire module's datasets of the incident data module: the fire row on the base row and
// its six lists, set up, listed and closed here.
#include "incidents/data/ExposureDetail.h"
#include "incidents/data/ExposureModuleList.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

// Defines the fire row first, then the six lists in one loop, then the lookups on them. The
// handler for new materials comes last because it wraps the one the loop has set. dmFireCodes is
// used here directly, so it has to be set before this runs.
void TdmNewFireAdmin::setUpFire()
{
    ExposureDetail::Define(tqFireSpecifics, "tqFireSpecifics", "FIRESPECIFICS", dsIncident);
    // The key columns come from ModuleTables and only the others are named here. The DESC fields
    // looked up below are not columns of the table and must stay out of this text, or the
    // statements would name them.
    const IncidentTable fireRow{
        QStringLiteral("FIRESPECIFICS"),
        ModuleTables::Get(QStringLiteral("FIRESPECIFICS")).keyColumns(),
        IncidentTable::Names("INCIDENTNO EXPOSURE NOTRESIDENTIALFLAG NUMBERRESIDENTIAL "
                             "NOTBUILDINGFLAG NUMBERBUILDINGS ACRESBURNED LESSTHANONEACRE "
                             "AREAOFORIGIN HEATSOURCE ITEMFIRSTIGNITED "
                             "CONFINEDTOOBJECTOFORIGIN TYPEOFMATERIALIGNITED "
                             "CAUSEOFIGNITION EXPOSUREREPORT AGEOFPERSON SEXOFPERSON "
                             "EQUIPINVOLVEDFLAG MOBILEPROPERTYINVFLAG")};
    fireRow.attach(tqFireSpecifics, usqlFireSpecifics);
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
            // Exposure "0" leaves the cause unset, while exposure "1" starts with cause "0". The
            // ID is set before the try, so a failed read here still leaves the new row with its
            // key.
            if (text(tqFireIncidentMaster, "EXPOSURE") != QLatin1String("0"))
                field(ds, "CAUSEOFIGNITION").setAsString(QStringLiteral("0"));
        } catch (const std::exception&) {
        }
    };

    // One list's arguments for ExposureModuleList::Define. The entries last only as long as this
    // method, and the handlers keep none of them.
    struct List {
        Query* query;
        UpdateSql* updates;
        const char* name;
        const char* table;
        const char* columns;
    };
    const List lists[] = {
        {&tqSuppression, &usqlSuppression, "tqSuppression", "SUPPRESSIONFACTORS", "CODE"},
        {&tqHumanFactors, &usqlHumanFactors, "tqHumanFactors", "HUMANFACTORS", "CODE"},
        {&tqFactContIgn, &usqlFactContIgn, "tqFactContIgn", "FACTORSCONTRIBUTINGTOIGNITION",
         "CODE"},
        {&tqEquipInv, &usqlEquipInv, "tqEquipInv", "EQUIPMENTINVOLVED",
         "EQUIPMENTTYPE EQUIPMENTPOWER EQUIPMENTPORTABILITY BRAND MODEL SERIALNO EQUIPMENTYEAR "
         "EQUIPMENTINVOLVEDRECTYPE"},
        {&tqMobile, &usqlMobile, "tqMobile", "MOBILEPROPERTY",
         "PROPERTYTYPE MAKE MODEL MOBILEYEAR PLATE STATE VIN"},
        {&tqOnSiteMat, &usqlOnSiteMat, "tqOnSiteMat", "ONSITEMATERIALS",
         "MATERIALCODE MATERIALBULDSTORAGEFLAG MATERIALPROCESSINGFLAG MATERIALPACKAGEDFLAG "
         "MATERIALREPAIRFLAG"},
    };
    // The lists follow dsIncident, but a new list row takes its ID from the fire row. That ID is
    // read when the row is added, not during set-up, so tqFireSpecifics must be on its row by
    // then.
    for (const List& list : lists)
        ExposureModuleList::Define(*list.query, *list.updates, list.name, list.table, list.columns,
                                   dsIncident,
                                   [this]() { return field(tqFireSpecifics, "ID").value(); });
    // CODEDESC is the name the multi-code picker reads a stored code's description by.
    codeLookup(tqSuppression, "CODEDESC", "CODE", dmFireCodes->tqFCSuppression);
    codeLookup(tqHumanFactors, "CODEDESC", "CODE", dmFireCodes->tqFCHF);
    codeLookup(tqFactContIgn, "CODEDESC", "CODE", dmFireCodes->tqFCFactor);
    codeLookup(tqEquipInv, "EQUIPMENTINVOLVEDDESC", "EQUIPMENTTYPE", dmFireCodes->tqFCEquipInv);
    codeLookup(tqEquipInv, "EQUIPMENTPOWERDESC", "EQUIPMENTPOWER", dmFireCodes->tqFCEquipPower);
    codeLookup(tqMobile, "PROPERTYTYPEDESC", "PROPERTYTYPE", dmFireCodes->tqFCMobileType);
    codeLookup(tqMobile, "MAKEDESC", "MAKE", dmFireCodes->tqFCMobileMke);
    codeLookup(tqOnSiteMat, "MATERIALCODEDESC", "MATERIALCODE", dmFireCodes->tqFCMatCde);
    // A second description of the same MATERIALCODE, under the name the picker reads;
    // MATERIALCODEDESC above stays beside it.
    codeLookup(tqOnSiteMat, "CODEDESC", "MATERIALCODE", dmFireCodes->tqFCMatCde);
    // Define has already set a handler that gives the number and the ID. It is copied before being
    // replaced and runs first, as without it a new material would have neither. The four flags
    // then start at 0 instead of being left unset.
    const auto onNewMaterial = tqOnSiteMat.onNewRecord;
    tqOnSiteMat.onNewRecord = [onNewMaterial](DataSet& ds) {
        onNewMaterial(ds);
        for (const char* flag : {"MATERIALBULDSTORAGEFLAG", "MATERIALPROCESSINGFLAG",
                                 "MATERIALPACKAGEDFLAG", "MATERIALREPAIRFLAG"})
            field(ds, flag).setValue(0);
    };
}

// The lists only: tqFireSpecifics is not among them, so a caller that needs the fire row too has
// to add it. The pointers are to members of this module and are not the caller's to delete.
QList<Query*> TdmNewFireAdmin::FireDetailDataSets()
{
    return {&tqSuppression, &tqHumanFactors, &tqFactContIgn, &tqEquipInv, &tqMobile, &tqOnSiteMat};
}

// The lists close before the fire row, so none stays open without the row that gives its new rows
// their ID.
void TdmNewFireAdmin::closeFire()
{
    for (Query* query : FireDetailDataSets())
        query->close();
    tqFireSpecifics.close();
}

} // namespace fire
