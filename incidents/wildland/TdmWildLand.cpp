/*
 * Defines the datasets of the wildland fire record: one row, the five lists hanging on it and the
 * federal agency codes. The constructor only sets them up, and dmFireCodes must exist by then,
 * because both setup steps take its queries for the descriptions. IncidentId() ties the parts
 * together: new rows take their ID from it, and reading for a later delete starts from it. The
 * window calls ReadAsShown() after opening and after saving, and DeleteWildlandRecord() works
 * against that reading before it closes the datasets.
 */
#include "incidents/wildland/TdmWildLand.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/audit/IncidentVerified.h"
#include "incidents/data/ExposureDetail.h"
#include "incidents/data/ExposureModuleList.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

#include <algorithm>

namespace fire {

// The constructor does not set this pointer; the destructor resets it if it still points at the
// object being destroyed.
TdmWildLand* dmWildLand = nullptr;

namespace {

} // namespace

TdmWildLand::TdmWildLand(TdmNewFireAdmin& dm, QObject* parent) : QObject(parent), dm_(dm)
{
    setObjectName(QStringLiteral("dmWildLand"));
    setUpRow();
    setUpLists();
    define(tqWildlandFederalAgencyCde, fireDatabase, "tqWildlandFederalAgencyCde",
           QStringLiteral("SELECT * FROM WILDLANDFEDERALAGENCYCODES ORDER BY CODE"));
    dsWildlandFederalAgencyCde.setDataSet(&tqWildlandFederalAgencyCde);
    codeLookup(tqWildLand, "FederalCodeDESC", "FEDERALAGENCYCODE", tqWildlandFederalAgencyCde);
}

TdmWildLand::~TdmWildLand()
{
    // Another instance may be the registered one, so the pointer is cleared only by the object it
    // names.
    if (dmWildLand == this)
        dmWildLand = nullptr;
}

// Declares the row's columns, limits, descriptions and handlers. It runs from the constructor, so
// all of this is in place before the query is first opened.
void TdmWildLand::setUpRow()
{
    ExposureDetail::Define(tqWildLand, "tqWildLand", "WILDLANDINCIDENT", dm_.dsIncident);
    const IncidentTable row{
        QStringLiteral("WILDLANDINCIDENT"),
        ModuleTables::Get(QStringLiteral("WILDLANDINCIDENT")).keyColumns(),
        IncidentTable::Names(
            "LATITUDE LONGITUDE TOWNSHIP NORTHSOUTHFLAG RANGE EASTWESTFLAG SECTION SUBSECTION "
            "MERIDIAN AREATYPE FIRECAUSE HEATSOURCE MOBILETYPE EQUIPINV NFDRSWEATHERID "
            "WEATHERTYPE WINDDIRECTION WINDSPEED AIRTEMP RELHUMIDITY FUELMOISTURE "
            "FIREDANGERRATING NOBLDGSINV NOBLDGSTHREATENED TOTALACRESBURNED NFDRSFUELMODEL "
            "RESPONSIBLEPERSON GENDER AGE DOB PERSONACTIVITY RIGHTOFWAYDISTANCE TYPERIGHTOFWAY "
            "ELEVATION RELATIVEPOSITIONSLOPE ASPECT FLAMELENGTH RATEOFSPREAD FEDERALAGENCYCODE")};
    row.attach(tqWildLand, usqlWildLand);
    dsWildLand.setDataSet(&tqWildLand);

    // What NFIRS can hold: a value outside is refused when typed.
    const struct {
        const char* column;
        FieldType type;
        const char* label;
        double maximum;
    } ranges[] = {
        {"LATITUDE", FieldType::Double, "Latitude", 90},
        {"LONGITUDE", FieldType::Double, "Longitude", 180},
        {"TOWNSHIP", FieldType::Double, "TownShip", 99.9},
        {"SECTION", FieldType::Integer, "Section", 99},
        {"RIGHTOFWAYDISTANCE", FieldType::Integer, "Distance", 99},
        {"TOTALACRESBURNED", FieldType::Double, "Total Acres Burned", 999'999'999.9},
    };
    for (const auto& r : ranges) {
        Field& f = tqWildLand.addField(QString::fromLatin1(r.column), r.type);
        f.displayLabel = QString::fromLatin1(r.label);
        // The lower limit is 0 for each of these fields, so a longitude of 95.5 is taken while
        // -95.5 or 180.5 is refused.
        refuseOutside(f, 0, r.maximum);
    }

    TdmFireCodes& codes = *dmFireCodes;
    codeLookups(tqWildLand,
                {{"AreaTypeDesc", "AREATYPE", &codes.tqfcwlAreaType},
                 {"FireCauseDesc", "FIRECAUSE", &codes.tqfcwlFireCause},
                 {"HeatSourceDesc", "HEATSOURCE", &codes.tqfcwlHeatSource},
                 {"MobileTypeDesc", "MOBILETYPE", &codes.tqfcwlMoType},
                 {"EquipInvDesc", "EQUIPINV", &codes.tqfcwlEquipInv},
                 {"WeatherTypeDesc", "WEATHERTYPE", &codes.tqfcwlWeatherType},
                 {"WindDirDesc", "WINDDIRECTION", &codes.tqfcwlWindDir},
                 {"FireDangerDesc", "FIREDANGERRATING", &codes.tqfcwlFireDanger},
                 {"FuelModelDesc", "NFDRSFUELMODEL", &codes.tqfcwlFuelModel},
                 {"ResponsiblePersonDesc", "RESPONSIBLEPERSON", &codes.tqfcwlRespPerson},
                 {"PersonActivityDesc", "PERSONACTIVITY", &codes.tqfcwlPersonAct},
                 {"TypeRightofWayDesc", "TYPERIGHTOFWAY", &codes.tqfcwlTypeROW},
                 {"RelativePositionSlopeDesc", "RELATIVEPOSITIONSLOPE", &codes.tqfcwlSlopePos},
                 {"AspectDesc", "ASPECT", &codes.tqfcwlAspect},
                 {"SubsectionDesc", "SUBSECTION", &codes.tqfcWLSubsection},
                 {"MeridianDesc", "MERIDIAN", &codes.tqfcWLMeridian}});

    // A new wildland row takes over the base row's ID, which is how the two rows belong together;
    // without a base row it gets 0.
    tqWildLand.onNewRecord = [this](DataSet& ds) { field(ds, "ID").setValue(IncidentId()); };
    // The lists hang on the row: an edit of it given up takes their changes along.
    tqWildLand.beforeCancel = [this](DataSet&) {
        // Posted list rows wait in the cache, so it takes cancelUpdates() to drop them; cancelling
        // an edit would not reach them.
        for (Query* list : DetailDataSets())
            if (list->isOpen() && list->updatesPending())
                list->cancelUpdates();
    };
}

void TdmWildLand::setUpLists()
{
    TdmFireCodes& codes = *dmFireCodes;
    // The lists differ in two points: crops keep their code in CROP instead of CODE, and a
    // property row stores an owner flag and a percentage beside its code.
    const struct {
        Query* query;
        UpdateSql* updates;
        DataSource* source;
        const char* name;
        const char* table;
        const char* columns;
        const char* codeColumn;
        Query& codes;
    } lists[] = {
        {&tqWLHF, &usqlWLHF, &dsWLHF, "tqWLHF", "WILDLANDHUMANFACTORS", "CODE", "CODE",
         codes.tqfcwlHF},
        {&tqWLFactor, &usqlWLFactor, &dsWLFactor, "tqWLFactor", "WILDLANDFACTORS", "CODE", "CODE",
         codes.tqfcwlFactors},
        {&tqWLSuppr, &usqlWLSuppr, &dsWLSuppr, "tqWLSuppr", "WILDLANDSUPPRESSION", "CODE", "CODE",
         codes.tqfcwlSuppr},
        {&tqWLCrops, &usqlWLCrops, &dsWLCrops, "tqWLCrops", "WILDLANDCROPS", "CROP", "CROP",
         codes.tqfcwlcrops},
        {&tqWLProperty, &usqlWLProperty, &dsWLProperty, "tqWLProperty", "WILDLANDPROPERTY",
         "OWNERSHIPFLAG CODE TOTALACRESPERCENTAGE", "CODE", codes.tqfcwlPropOwn},
    };
    for (const auto& list : lists) {
        ExposureModuleList::Define(*list.query, *list.updates, list.name, list.table, list.columns,
                                   dm_.dsIncident, [this]() {
                                       // A list takes its ID from the wildland row when there is
                                       // one, otherwise from the base row. Both give the same
                                       // number, since a new wildland row copies the base row's
                                       // ID.
                                       return onRow(tqWildLand) ? field(tqWildLand, "ID").value()
                                                                : QVariant(IncidentId());
                                   });
        list.source->setDataSet(list.query);
        // CODEDESC is the name the multi-code picker reads a stored code's description by.
        codeLookup(*list.query, "CODEDESC", list.codeColumn, list.codes);
    }
    // A new property row is no owner until "Owner?" is ticked.
    const auto onNewProperty = tqWLProperty.onNewRecord;
    // The handler left by Define() was copied before this assignment and runs first, so its work
    // is kept. Calling tqWLProperty.onNewRecord in here instead would call this same lambda again
    // without end.
    tqWLProperty.onNewRecord = [onNewProperty](DataSet& ds) {
        onNewProperty(ds);
        field(ds, "OWNERSHIPFLAG").setAsString(QStringLiteral("0"));
    };
}

// Read afresh on each call, so the answer changes when the incident dataset moves to another row.
int TdmWildLand::IncidentId() const
{
    return onRow(dm_.tqIncident) ? field(dm_.tqIncident, "ID").asInteger() : 0;
}

QList<Query*> TdmWildLand::DetailDataSets()
{
    return {&tqWLHF, &tqWLFactor, &tqWLSuppr, &tqWLCrops, &tqWLProperty};
}

// The lists close before the row, because their ID function reads that row while it is there. The
// code lists of dmFireCodes are not touched; the window closes those itself.
void TdmWildLand::CloseDataSets()
{
    for (Query* list : DetailDataSets())
        list->close();
    tqWildLand.close();
    tqWildlandFederalAgencyCde.close();
}

// Must be repeated after each save: otherwise a delete would compare the saved rows with what
// stood there before and be refused.
void TdmWildLand::ReadAsShown()
{
    wildlandAsRead_.Read(IncidentId());
}

// An error in either removal leaves before commit() and before CloseDataSets(), so the datasets
// stay open with what they hold. The INCIDENTVERIFIED row is dropped only when a wildland row was
// really removed. The ID passed should be the one ReadAsShown() read.
void TdmWildLand::DeleteWildlandRecord(int incidentId)
{
    Database& db = Database::byName(fireDatabase);
    Transaction transaction(db);
    // The row with its lists (they cascade from it), only as read.
    if (wildlandAsRead_.Delete(incidentId))
        IncidentVerified::Drop(incidentId, fireDatabase);
    // Reached also when there was no wildland row; then the commit has nothing to write, but the
    // datasets still close.
    transaction.commit();
    CloseDataSets();
}

} // namespace fire
