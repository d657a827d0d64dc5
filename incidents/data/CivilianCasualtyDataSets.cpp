// The civilian casualty module's datasets of the incident data module: the exposure's
// casualties (people of type "C"), the casualty row of one of them with its four lists and
// the person's name, set up, listed and closed here.
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleList.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

namespace {

} // namespace

void TdmNewFireAdmin::setUpCivilianCasualty()
{
    define(tqCivCasView, fireDatabase, "tqCivCasView",
           QStringLiteral("SELECT * FROM VIEWINCIDENTPEOPLE "
                          "WHERE ( VIEWINCIDENTPEOPLE.ID = :ID ) AND "
                          "( VIEWINCIDENTPEOPLE.PERSONTYPE = 'C' ) ORDER BY SEQUENCE"));
    tqCivCasView.setMasterSource(&dsIncident);
    dsCivCasView.setDataSet(&tqCivCasView);

    // Not linked to the people list: the casualty is read for the person chosen when it
    // opens, and a list that moves meanwhile must not take it away.
    define(tqCivilian, fireDatabase, "tqCivilian",
           QStringLiteral("SELECT * FROM CIVILIAN_CASUALTY "
                          "WHERE ( ID = :ID ) AND ( NAME_ID = :NAME_ID )"),
           true);
    const ModuleTable& casualty = ModuleTables::Get(QStringLiteral("CIVILIAN_CASUALTY"));
    const IncidentTable casualtyRow{
        QStringLiteral("CIVILIAN_CASUALTY"), casualty.keyColumns(),
        IncidentTable::Names("NAME_ID INCIDENTNO EXPOSURE GENDER AGE AGEINMONTHSFLAG DOB RACE "
                             "ETHNICITY AFFILIATION DATEOFINJURY TIMEOFINJURY SEVERITY "
                             "CAUSEOFINJURY HAZMATFATALITIES HAZMATINJURIES "
                             "ACTIVITYWHENINJURED LOCATIONWHENINJURED FLOORATSTART "
                             "FLOORWHENINJURED FLOORATSTARTBELOWGRADE FLOORWHENINJBELOWGRADE "
                             "SPECIFICLOCATION PRIMARYSYMPTOM PRIMARYBODYPART DISPOSITION")};
    casualtyRow.attach(tqCivilian, usqlCivilian);
    dsCivilian.setDataSet(&tqCivilian);
    tqCivilian.beforeOpen = [this](DataSet&) {
        tqCivilian.paramByName(QStringLiteral("ID"))
            .setValue(onRow(tqIncident) ? baseId() : QVariant());
        tqCivilian.paramByName(QStringLiteral("NAME_ID"))
            .setValue(onRow(tqCivCasView) ? field(tqCivCasView, "NAME_ID").value() : QVariant());
    };
    tqCivilian.onNewRecord = [this, procedure = casualty.procedure](DataSet& ds) {
        field(ds, "CASUALTYNO").setValue(nextKey(fireDatabase, procedure));
        field(ds, "ID").setValue(baseId());
        if (onRow(tqCivCasView))
            field(ds, "NAME_ID").setValue(field(tqCivCasView, "NAME_ID").value());
        // Most civilians are hurt before the first unit arrives; the arrival is a start.
        if (onRow(tqAlarms))
            field(ds, "DATEOFINJURY").setValue(field(tqAlarms, "ARRIVALDATE").value());
    };
    // A cancelled casualty takes the changes of its lists with it.
    tqCivilian.beforeCancel = [this](DataSet&) {
        for (Query* list : CivilianDetailDataSets())
            if (list->isOpen())
                list->cancelUpdates();
    };
    codeLookups(
        tqCivilian,
        {
            {"RaceDesc", "RACE", &dmFireCodes->tqFCRace},
            {"EthnicityDesc", "ETHNICITY", &dmFireCodes->tqFCEthnicity},
            {"AffiliationDesc", "AFFILIATION", &dmFireCodes->tqFCAffiliation},
            {"SeverityDesc", "SEVERITY", &dmFireCodes->tqFCSeverity},
            {"CauseofInjuryDesc", "CAUSEOFINJURY", &dmFireCodes->tqFCCauseInj},
            {"ActivityWhenInjuredDesc", "ACTIVITYWHENINJURED", &dmFireCodes->tqFCActivityInj},
            {"LocationWhenInjuredDesc", "LOCATIONWHENINJURED", &dmFireCodes->tqFCLocAtInjury},
            {"SpecificLocationDesc", "SPECIFICLOCATION", &dmFireCodes->tqFCSpecLocatInjury},
            {"PrimarySymptomDesc", "PRIMARYSYMPTOM", &dmFireCodes->tqFCPrimarySymptom},
            {"PrimaryBodyPartDesc", "PRIMARYBODYPART", &dmFireCodes->tqFCPrimaryArea},
            {"DispositionDesc", "DISPOSITION", &dmFireCodes->tqFCDisposition},
        });

    const ModuleList lists[] = {
        {&tqCasHumFact, &usqlCasHumFact, "tqCasHumFact", "HUMANFACTORSINVINCASUALTY", "CODE",
         &dmFireCodes->tqFCHFContInj},
        {&tqCasFactors, &usqlCasFactors, "tqCasFactors", "FACTORSCONTRIBUTINGTOINJURY", "CODE",
         &dmFireCodes->tqFCFactorsInjury},
        {&tqCasRemarks, &usqlCasRemarks, "tqCasRemarks", "CIVILIANCASUALTYREMARKS", "REMARKS",
         nullptr},
        {&tqCasLocation, &usqlCasLocation, "tqCasLocation", "LOCATIONATTIMEOFINCIDENT", "CODE",
         &dmFireCodes->tqFCLocatIncident},
    };
    for (const ModuleList& list : lists)
        list.define(tqCivilian);

    define(tqCivCasName, fireDatabase, "tqCivCasName",
           QStringLiteral("SELECT * FROM NAME WHERE NAME_ID = :NAME_ID"));
    // Read when the casualty window has its row, new or stored.
    tqCivCasName.beforeOpen = [this](DataSet&) {
        tqCivCasName.paramByName(QStringLiteral("NAME_ID"))
            .setValue(onRow(tqCivilian) ? field(tqCivilian, "NAME_ID").value() : QVariant());
    };

    define(tqtmpCivilian, fireDatabase, "tqtmpCivilian",
           QStringLiteral("SELECT * FROM CIVILIAN_CASUALTY WHERE ID = :ID ORDER BY CASUALTYNO"));
    tqtmpCivilian.setMasterSource(&dsIncident);
}

QList<Query*> TdmNewFireAdmin::CivilianDetailDataSets()
{
    return {&tqCasHumFact, &tqCasFactors, &tqCasRemarks, &tqCasLocation};
}

void TdmNewFireAdmin::closeCivilianCasualty()
{
    tqCivCasName.close();
    for (Query* query : CivilianDetailDataSets())
        query->close();
    tqCivilian.close();
    tqCivCasView.close();
    tqtmpCivilian.close();
}

} // namespace fire
