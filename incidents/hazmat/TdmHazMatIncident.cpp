/*
 * Holds the datasets behind one incident's chemicals and sets how their rows are found, numbered,
 * described and cancelled. The constructor gives the queries handlers that read IncidentId and the
 * list's current row at the moment they open. IncidentId therefore comes first, then tqViewHazMat,
 * then tqHazMatIncident, then the three code lists that follow the chemical row. Descriptions of
 * codes come from the shared lists of dmFireCodes, which has to exist before the constructor body
 * runs.
 */
#include "incidents/hazmat/TdmHazMatIncident.h"

#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleList.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

TdmHazMatIncident::TdmHazMatIncident(QObject* parent)
    : QObject(parent), dsViewHazMat(&tqViewHazMat), dsHazMatIncident(&tqHazMatIncident),
      dsHazMatAction(&tqHazMatAction), dsHazMatFactors(&tqHazMatFactors),
      dsHazMatMITFactors(&tqHazMatMITFactors)
{
    TdmFireCodes& codes = *dmFireCodes;
    define(tqChemicals, fireDatabase, "tqChemicals",
           QStringLiteral("SELECT * FROM CHEMICALS1 ORDER BY CHEMICALNAME"));

    define(tqViewHazMat, fireDatabase, "tqViewHazMat",
           QStringLiteral("SELECT * FROM VIEWHAZMATINCIDENT WHERE ID = :ID ORDER BY HAZMATNO"));
    // IncidentId is read at each open, so a changed value takes effect when the list is closed and
    // opened again.
    tqViewHazMat.beforeOpen = [this](DataSet&) {
        tqViewHazMat.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    };

    // Read for the list's current chemical when it opens, not linked: a list read again
    // meanwhile must not take the chemical away.
    define(tqHazMatIncident, fireDatabase, "tqHazMatIncident",
           QStringLiteral("SELECT * FROM HAZMATINCIDENT WHERE (ID = :ID) AND (HAZMATNO = "
                          ":HAZMATNO)"),
           true);
    const ModuleTable& chemical = ModuleTables::Get(QStringLiteral("HAZMATINCIDENT"));
    // HAZMATNO and ID are not among these names; a new row gets them in onNewRecord below.
    const IncidentTable chemicalRow{
        QStringLiteral("HAZMATINCIDENT"), chemical.keyColumns(),
        IncidentTable::Names(
            "CHEMICALID DOTCLASS CONTAINERTYPE CONTAINERCAPACITY CAPACITYUNITS ESTAMOUNTRELEASED "
            "RELEASEDUNITS PHYSSTATERELEASED RELEASEDINTOAIR RELEASEINSIDEOUTSIDE STORYOFRELEASE "
            "BELOWGRADEFLAG POPDENSITY AREAAFFECTED AREAAFFECTEDUNIT AREAEVACUATED "
            "AREAEVACUATEDUNIT AREAEVACUATEDNONE ESTNOPEOPLEEVAC ESTNOPEOPLEEVACNONE "
            "ESTNOBLDGEVAC ESTNOBLDGNONE FIREEXPFLAG CAUSEOFRELEASE NOEQUIPMENTFLAG "
            "NOMOBILEPROPERTYFLAG EQUIPMENTINVOLVED BRAND MODEL SERIALNO EQUIPYEAR "
            "MOBILEPROPERTYINVOLVED MOMAKE MOYEAR MOMODEL MOLICPLATE MOSTATE MOVIN "
            "MODISPOSITION HAZMATDEATHS HAZMATINJURIES")};
    chemicalRow.attach(tqHazMatIncident, usqlHazMatIncident);
    // With no current row in the list HAZMATNO is bound as null. An SQL comparison with null
    // matches no row, so the query opens empty instead of on some other chemical.
    tqHazMatIncident.beforeOpen = [this](DataSet&) {
        tqHazMatIncident.paramByName(QStringLiteral("ID")).setValue(IncidentId);
        tqHazMatIncident.paramByName(QStringLiteral("HAZMATNO"))
            .setValue(onRow(tqViewHazMat) ? field(tqViewHazMat, "HAZMATNO").value() : QVariant());
    };
    // The number is taken when the row is made, not when it is saved, so the action and factor
    // lists can open on the new chemical before it is stored. The procedure is copied into the
    // handler, which runs long after the constructor has returned.
    tqHazMatIncident.onNewRecord = [this, procedure = chemical.procedure](DataSet& row) {
        field(row, "HAZMATNO").setValue(nextKey(fireDatabase, procedure));
        field(row, "ID").setValue(IncidentId);
    };
    // A cancelled chemical takes the changes of its lists with it.
    tqHazMatIncident.beforeCancel = [this](DataSet&) {
        // A cancel can come while a list is closed; such a list has no pending changes to give up
        // and is skipped.
        for (Query* list : DetailDataSets())
            if (list->isOpen())
                list->cancelUpdates();
    };
    // Each entry gives the description field, the column that holds the code and the list that
    // explains it. CAPACITYUNITS and RELEASEDUNITS share one list, so a code reads the same in
    // both.
    codeLookups(tqHazMatIncident,
                {{"DotClassDesc", "DOTCLASS", &codes.tqFCHMDotClass},
                 {"ContainerTypeDesc", "CONTAINERTYPE", &codes.tqfchmContainerType},
                 {"CapacityUnitsDesc", "CAPACITYUNITS", &codes.tqfchmUnits},
                 {"ReleasedUnitsDesc", "RELEASEDUNITS", &codes.tqfchmUnits},
                 {"PhysStateDesc", "PHYSSTATERELEASED", &codes.tqfchmPhysicalState},
                 {"ReleasedIntoDesc", "RELEASEDINTOAIR", &codes.tqfchmReleasedInto},
                 {"PopDensityDesc", "POPDENSITY", &codes.tqfchmPopulationDensity},
                 {"AreaAffectedDesc", "AREAAFFECTEDUNIT", &codes.tqfchmAreaAffected},
                 {"AreaEvacuatedDesc", "AREAEVACUATEDUNIT", &codes.tqfchmAreaEvacuated},
                 {"ReleaseSequenceDesc", "FIREEXPFLAG", &codes.tqfchmreleasesequence},
                 {"CauseOfReleaseDesc", "CAUSEOFRELEASE", &codes.tqfchmCauseRelease},
                 {"EquipInvolvedDesc", "EQUIPMENTINVOLVED", &codes.tqfchmEquipInvolved},
                 {"MobilePropDesc", "MOBILEPROPERTYINVOLVED", &codes.tqfchmMobileProp},
                 {"MobilePropMakeDesc", "MOMAKE", &codes.tqfchmMobilePropMake},
                 {"DispositionDesc", "MODISPOSITION", &codes.tqfchmDisposition}});
    // Three display fields hang on one CHEMICALID: choosing chemical 12 changes name, CASNo and
    // UNNo together, from the same CHEMICALS1 row. They depend on tqChemicals being open.
    lookup(tqHazMatIncident, "ChemicalNameDesc", "CHEMICALID", tqChemicals, "CHEMICALID",
           "CHEMICALNAME");
    lookup(tqHazMatIncident, "CASNo", "CHEMICALID", tqChemicals, "CHEMICALID", "CASNO");
    lookup(tqHazMatIncident, "UNNo", "CHEMICALID", tqChemicals, "CHEMICALID", "UNNO");

    const ModuleList lists[] = {
        {&tqHazMatAction, &usqlHazMatAction, "tqHazMatAction", "HAZMATACTIONSTAKEN", "CODE",
         &codes.tqfchmActions},
        {&tqHazMatFactors, &usqlHazMatFactors, "tqHazMatFactors", "HAZMATFACTORS", "CODE",
         &codes.tqfchmFactors},
        {&tqHazMatMITFactors, &usqlHazMatMITFactors, "tqHazMatMITFactors", "HAZMATMITFACTORS",
         "CODE", &codes.tqfchmMITFactors},
    };
    // The lists follow the chemical row as it stands when they open, a new one too.
    for (const ModuleList& list : lists)
        list.define(tqHazMatIncident);
}

// The lists close before the chemical they follow. The code lists outlast these queries, since
// codes_ is declared first and members are destroyed in reverse order.
TdmHazMatIncident::~TdmHazMatIncident()
{
    for (Query* list : DetailDataSets())
        list->close();
    tqHazMatIncident.close();
    tqViewHazMat.close();
    tqChemicals.close();
}

// The cancel handler, the destructor and the chemical window all work from this list, so another
// detail list has to be added here to be opened, cancelled and closed with the rest.
QList<Query*> TdmHazMatIncident::DetailDataSets()
{
    return {&tqHazMatMITFactors, &tqHazMatFactors, &tqHazMatAction};
}

// Needs dmFireCodes to exist when called. The unit list is named once although two columns use it.
// A code lookup added in the constructor needs its list here too, or the chemical window does not
// open it.
QList<Query*> TdmHazMatIncident::CodeLists()
{
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCHMDotClass,       &c.tqfchmContainerType, &c.tqfchmUnits,
            &c.tqfchmPhysicalState,  &c.tqfchmReleasedInto,  &c.tqfchmPopulationDensity,
            &c.tqfchmAreaAffected,   &c.tqfchmAreaEvacuated, &c.tqfchmreleasesequence,
            &c.tqfchmCauseRelease,   &c.tqfchmEquipInvolved, &c.tqfchmMobileProp,
            &c.tqfchmMobilePropMake, &c.tqfchmDisposition,   &c.tqfchmActions,
            &c.tqfchmFactors,        &c.tqfchmMITFactors};
}

} // namespace fire
