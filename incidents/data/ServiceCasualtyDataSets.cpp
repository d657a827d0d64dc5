// The fire service casualty module's datasets of the incident data module: the list of the
// exposure's casualties, the casualty shown with its equipment failures and remarks, and
// the member it names, set up and closed here.
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

namespace {

// The table's own number drawn, and the columns it takes from its parent row.
void numberRow(DataSet& row, const ModuleTable& described, const DataSet& parent)
{
    // The procedure is called without asking numbered(), so this is only for tables that have a
    // number, as both detail tables here do.
    field(row, described.number).setValue(nextKey(fireDatabase, described.procedure));
    const QStringList columns = described.parentKeyColumns();
    const QStringList sources = described.parentSourceKeyColumns();
    // Names and sources pair by position and must be equally long. For a remark, the single pair
    // writes the casualty's CASUALTYNO into the remark's ID.
    for (qsizetype c = 0; c < columns.size(); ++c)
        row.fieldByName(columns[c]).setValue(parent.fieldByName(sources[c]).value());
}

} // namespace

// Links the queries in a chain: the list drives the casualty through dsViewService, and the
// casualty drives its details and the member through dsService. dmFireCodes is dereferenced here,
// so the code lists must exist before this runs.
void TdmNewFireAdmin::setUpServiceCasualty()
{
    // The list reads the base row's ID when it opens; it follows no master, so opening an
    // incident does not read the module.
    define(tqViewService, fireDatabase, "tqViewService",
           QStringLiteral("SELECT * FROM VIEWSERVICECASUALTY VIEWSERVICECASUALTY WHERE ID = :ID "
                          "ORDER BY LAST_NAME ASC, FIRST_NAME ASC, MIDDLE_NAME ASC"));
    // The ID is fetched at each opening, so after a move to another exposure the list has to be
    // closed and opened again to show that one's casualties.
    tqViewService.beforeOpen = [this](DataSet&) {
        tqViewService.paramByName(QStringLiteral("ID")).setValue(baseId());
    };
    dsViewService.setDataSet(&tqViewService);

    define(tqService, fireDatabase, "tqService",
           QStringLiteral("SELECT * FROM SERVICE_CASUALTY_INCIDENT WHERE ( ID = :ID ) AND "
                          "( CASUALTYNO = :CASUALTYNO)"),
           true);
    // Supplies ID and CASUALTYNO from the list's current row, so moving in the list changes the
    // casualty shown.
    tqService.setMasterSource(&dsViewService);
    // Refers into the static module list, which is why the new-record handler below may capture it
    // by reference and use it after this method has returned.
    const ModuleTable& casualty = ModuleTables::Get(QStringLiteral("SERVICE_CASUALTY_INCIDENT"));
    IncidentTable{QString::fromLatin1(casualty.table), casualty.keyColumns(),
                  IncidentTable::Names(
                      "INCIDENTNO EXPOSURE PERSONNEL_ID DATETIMEOFINJURY RESPONSES "
                      "USUALASSIGNMENT CONDITIONPRIOR SEVERITY TAKENTO ACTIVITYATTIMEOFINJURY "
                      "PRIMARYAPPARENTSYMPTOM PRIMARYAREAOFBODYINJURED CAUSEOFFIREFIGHTERINJURY "
                      "FACTORCONTRIBUTINGTOINJURY OBJECTINVOLVEDININJURY WHEREINJURYOCCURRED "
                      "STORYOFINJURY STORYOFINJURYBELOWGRADE SPECIFICLOCATION VEHICLETYPE "
                      "PROTECTIVEEQUIPMENTFLAG")}
        .attach(tqService, usqlService);
    dsService.setDataSet(&tqService);
    TdmFireCodes& codes = *dmFireCodes;
    // Each entry gives the description field, the code column it is looked up by and the code
    // list. A further coded column needs an entry here to be described and a place in the column
    // list above to be stored.
    codeLookups(
        tqService,
        {
            {"UsualAssignmentDesc", "USUALASSIGNMENT", &codes.tqFCUsualAssign},
            {"ConditionPriorDesc", "CONDITIONPRIOR", &codes.tqFCConditionPrior},
            {"SeverityDesc", "SEVERITY", &codes.tqFCSeverity},
            {"TakenToDesc", "TAKENTO", &codes.tqFCTakenTo},
            {"ActivityatTimeofInjuryDesc", "ACTIVITYATTIMEOFINJURY", &codes.tqFCActivity},
            {"PrimaryApparentSymptomDesc", "PRIMARYAPPARENTSYMPTOM", &codes.tqFCPrimarySymptom},
            {"PrimaryAreaofBodyInjuredDesc", "PRIMARYAREAOFBODYINJURED", &codes.tqFCPrimaryAreaInj},
            {"CauseofFireFighterInjuryDesc", "CAUSEOFFIREFIGHTERINJURY", &codes.tqFCCauseInjury},
            {"FactorContributingtoInjuryDesc", "FACTORCONTRIBUTINGTOINJURY",
             &codes.tqFCFactorInjury},
            {"ObjectInvolvedInInjuryDesc", "OBJECTINVOLVEDININJURY", &codes.tqFCObjectInjury},
            {"WhereInjuryOccurredDesc", "WHEREINJURYOCCURRED", &codes.tqFCWhereInjured},
            {"SpecificLocationDesc", "SPECIFICLOCATION", &codes.tqFCSpecificLoc},
            {"VehicleTypeDesc", "VEHICLETYPE", &codes.tqFCVehicleType},
        });
    // Sets the keys itself instead of using numberRow, because the parent here is the base row,
    // reached through baseId().
    tqService.onNewRecord = [this, &casualty](DataSet& ds) {
        field(ds, casualty.number).setValue(nextKey(fireDatabase, casualty.procedure));
        field(ds, "ID").setValue(baseId());
        // The pointer is tested first so that the query is not touched when the personnel module
        // does not exist. With no member at hand PERSONNEL_ID is left as it was.
        if (dmFireMainPersonnel && dmFireMainPersonnel->tqJoinPersonneName.isOpen() &&
            !dmFireMainPersonnel->tqJoinPersonneName.isEmpty())
            field(ds, "PERSONNEL_ID")
                .setValue(field(dmFireMainPersonnel->tqJoinPersonneName, "PERSONNELNO").value());
        // Opened here so that the emptiness test has rows to judge. The injury time starts as the
        // arrival date of the current alarm row; without alarms it is not set.
        tqAlarms.open();
        if (!tqAlarms.isEmpty())
            field(ds, "DATETIMEOFINJURY").setValue(field(tqAlarms, "ARRIVALDATE").value());
    };

    const struct {
        Query* query;
        UpdateSql* updates;
        const char* name;
        const char* table;
        const char* columns;
    } details[] = {
        {&tqServiceEquip, &usqlServiceEquip, "tqServiceEquip", "SERVICE_EQUIPMENT_FAILURE",
         "ID ITEM PROBLEM MANUFACTURER MODEL SERIALNUMBER"},
        {&tqServiceRemarks, &usqlServiceRemarks, "tqServiceRemarks", "SERVICE_CASUALTY_REMARKS",
         "ID REMARKS"},
    };
    for (const auto& d : details) {
        const ModuleTable& table = ModuleTables::Get(QLatin1String(d.table));
        // The details keep the casualty's number in their ID column. The parameter is named
        // CASUALTYNO so that it is filled from the master's field of that name; :ID would bring in
        // the exposure's ID and match the wrong rows.
        define(
            *d.query, fireDatabase, d.name,
            QStringLiteral("SELECT * FROM %1 WHERE ID = :CASUALTYNO").arg(QLatin1String(d.table)),
            true);
        d.query->setMasterSource(&dsService);
        IncidentTable{QString::fromLatin1(d.table), table.keyColumns(),
                      IncidentTable::Names(d.columns)}
            .attach(*d.query, *d.updates);
        // Captures the table description and not d, whose array is gone once setup returns.
        // tqService is read when the row is added, so it must then stand on the casualty the row
        // belongs to.
        d.query->onNewRecord = [this, &table](DataSet& ds) { numberRow(ds, table, tqService); };
    }
    codeLookup(tqServiceEquip, "ItemDesc", "ITEM", codes.tqFCEquipItem);
    codeLookup(tqServiceEquip, "ProblemDesc", "PROBLEM", codes.tqFCEquipProblem);

    define(tqServPersonnel, fireDatabase, "tqServPersonnel",
           QStringLiteral("SELECT * FROM PERSONNELNAME WHERE FDID = :FDID AND "
                          "PERSONNELNO = :PERSONNEL_ID"));
    tqServPersonnel.setMasterSource(&dsService);
    // The casualty row supplies PERSONNEL_ID, while the department is set here: that of the open
    // incident, or CurrentFDID when no incident row is available.
    tqServPersonnel.beforeOpen = [this](DataSet&) {
        tqServPersonnel.paramByName(QStringLiteral("FDID"))
            .setValue(tqFireIncidentMaster.isOpen() && !tqFireIncidentMaster.isEmpty()
                          ? field(tqFireIncidentMaster, "FDID").value()
                          : QVariant(CurrentFDID));
    };
}

// Pointers to this module's own members, so the caller must not delete them. The member query is
// left out, being a read-only lookup and not a detail of the casualty.
QList<Query*> TdmNewFireAdmin::ServiceCasualtyDetailDataSets()
{
    return {&tqServiceEquip, &tqServiceRemarks};
}

// The order runs up the chain: the three queries that follow tqService, then tqService, then the
// list that drives it. A new detail query belongs ahead of tqService.
void TdmNewFireAdmin::closeServiceCasualty()
{
    // The casualty's own rows first: closing the list would make them read again.
    for (Query* query :
         {&tqServPersonnel, &tqServiceEquip, &tqServiceRemarks, &tqService, &tqViewService})
        query->close();
}

} // namespace fire
