/*
 * Defines the rescue datasets and links them in a chain. The current incident feeds the victim
 * list and tqTmpRescue through a master source, the current victim selects the record in tqRescue,
 * and that record's PATIENTNUMBER selects the rows of its five lists. The last two links are made
 * in beforeOpen handlers and so are fixed at the moment of opening, which sets the order: victim
 * list, then record, then lists. New rows get their keys and links in onNewRecord. The code lists
 * of dmFireCodes must exist before this object is constructed.
 */
#include "incidents/rescue/TdmRescue.h"
#include "platform/data/Database.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

// Not set in this class's constructor; the destructor resets it.
TdmRescue* dmRescue = nullptr;

namespace {

} // namespace

TdmRescue::TdmRescue(TdmNewFireAdmin& incident, QObject* parent)
    : QObject(parent), incident_(incident)
{
    setObjectName(QStringLiteral("dmRescue"));
    define(tqRescueView, fireDatabase, "tqRescueView",
           QStringLiteral("SELECT * FROM VIEWINCIDENTPEOPLE "
                          "WHERE ( VIEWINCIDENTPEOPLE.ID = :ID ) AND "
                          "( VIEWINCIDENTPEOPLE.PERSONTYPE = 'V' ) ORDER BY SEQUENCE"));
    // The :ID parameter is filled from the incident's current row, so this list follows the
    // incident, unlike tqRescue below.
    tqRescueView.setMasterSource(&incident_.dsIncident);
    dsRescueView.setDataSet(&tqRescueView);
    setUpRescue();
    setUpLists();
    define(tqTmpRescue, fireDatabase, "tqTmpRescue",
           QStringLiteral(
               "SELECT * FROM RESCUE RESCUE WHERE ( ID = :ID ) ORDER BY ID, PATIENTNUMBER"));
    tqTmpRescue.setMasterSource(&incident_.dsIncident);
}

TdmRescue::~TdmRescue()
{
    // Cleared only when it points at this object, so that destroying another instance leaves the
    // program's pointer alone.
    if (dmRescue == this)
        dmRescue = nullptr;
}

int TdmRescue::IncidentId() const
{
    // Handlers below use this for both reading and writing the ID. Without a current incident it
    // gives 0 instead of touching a field of a missing row.
    return onRow(incident_.tqIncident) ? field(incident_.tqIncident, "ID").asInteger() : 0;
}

void TdmRescue::setUpRescue()
{
    // Not linked to the victim list: the record is read for the victim chosen when it opens,
    // and a list that moves meanwhile must not take it away.
    define(tqRescue, fireDatabase, "tqRescue",
           QStringLiteral("SELECT * FROM RESCUE RESCUE WHERE ( ID = :ID ) "
                          "AND ( NAME_ID = :NAME_ID )"),
           true);
    const ModuleTable& rescue = ModuleTables::Get(QStringLiteral("RESCUE"));
    // Names the key columns and the other stored columns of RESCUE for the update statements. A
    // new column of the record has to be added here as well as bound in the window.
    const IncidentTable table{
        QStringLiteral("RESCUE"), rescue.keyColumns(),
        IncidentTable::Names(
            "NAME_ID AGE DOB GENDER RACE ETHNICITY PERSONNELRESP CRASHUNITSRESP ALSUNITSRESP "
            "APPRESP OTHERVEHRESP PROPERTYINVOLVED LOCATIONCONDUCTED SITUATIONTYPE INCIDENTCAUSE "
            "MOBILEPROPERTYTYPE VEHICLEPARTREMOVED EXTRICATIONTIME SEATBELTWORN CHILDINVOLVED "
            "CHILDSAFETYRESTRAINT INJURY AIRBAGACTIVATED SEARCHINCIDENTRPT VICTIMFOUND "
            "AIRQUALITYMONITORED SCBA VICTIMSTATUS TRENCHRESCUE SYSTEMUSED DEPTHORHEIGHT BOATS "
            "DIVERS HOURSTORECOVERY RECOVERYNOTAPPLY REMARKS")};
    table.attach(tqRescue, usqlRescue);
    dsRescue.setDataSet(&tqRescue);
    // Both parameters are set afresh at each opening. Without a current victim NAME_ID becomes
    // null, which = does not match in SQL, so the query opens empty. To show another victim the
    // query has to be closed and opened again.
    tqRescue.beforeOpen = [this](DataSet&) {
        tqRescue.paramByName(QStringLiteral("ID")).setValue(IncidentId());
        tqRescue.paramByName(QStringLiteral("NAME_ID"))
            .setValue(onRow(tqRescueView) ? field(tqRescueView, "NAME_ID").value() : QVariant());
    };
    // The patient number is drawn as soon as the row is created, not at the save, because the rows
    // of the five lists copy it as their link.
    tqRescue.onNewRecord = [this, procedure = rescue.procedure](DataSet& ds) {
        field(ds, "PATIENTNUMBER").setValue(nextKey(fireDatabase, procedure));
        field(ds, "ID").setValue(IncidentId());
        if (onRow(tqRescueView))
            field(ds, "NAME_ID").setValue(field(tqRescueView, "NAME_ID").value());
    };
    // A cancelled record takes the changes of its lists with it.
    tqRescue.beforeCancel = [this](DataSet&) {
        // Runs before the record itself is cancelled. Lists that are not open hold no pending
        // changes and are passed over.
        for (Query* list : DetailDataSets())
            if (list->isOpen())
                list->cancelUpdates();
    };
    TdmFireCodes& codes = *dmFireCodes;
    // Each entry names the description field to add, the stored code column it is looked up by,
    // and the code list that supplies the text.
    codeLookups(tqRescue, {{"INCIDENTCAUSEDESC", "INCIDENTCAUSE", &codes.tqfcrcause},
                           {"DEPTHORHEIGHTDESC", "DEPTHORHEIGHT", &codes.tqfcrdepth},
                           {"MOBILEPROPERTYTYPEDESC", "MOBILEPROPERTYTYPE", &codes.tqfcrmobile},
                           {"VEHICLEPARTREMOVEDDESC", "VEHICLEPARTREMOVED", &codes.tqfcrvehpart},
                           {"SEARCHINCIDENTRPTDESC", "SEARCHINCIDENTRPT", &codes.tqfcrsearch},
                           {"SYSTEMUSEDDESC", "SYSTEMUSED", &codes.tqfcrsys},
                           {"EXTRICATIONTIMEDESC", "EXTRICATIONTIME", &codes.tqfcrtime},
                           {"TRENCHRESCUEDESC", "TRENCHRESCUE", &codes.tqfcrtrench},
                           {"LOCATIONCONDUCTEDDESC", "LOCATIONCONDUCTED", &codes.tqfcrlocation},
                           {"SITUATIONTYPEDESC", "SITUATIONTYPE", &codes.tqfcrsituation},
                           {"RACEDESC", "RACE", &codes.tqFCRace},
                           {"ETHNICITYDESC", "ETHNICITY", &codes.tqFCEthnicity}});
}

void TdmRescue::setUpLists()
{
    TdmFireCodes& codes = *dmFireCodes;
    // The five lists have the same shape and differ only in these entries, so a further list needs
    // a row here, its members, and a place in DetailDataSets.
    const struct {
        Query* query;
        UpdateSql* updates;
        DataSource* source;
        const char* name;
        const char* table;
        Query* codes;
    } lists[] = {
        {&tqRActions, &usqlRActions, &dsRActions, "tqRActions", "RESCUEACTIONS",
         &codes.tqfcraction},
        {&tqRComplaints, &usqlRComplaints, &dsRComplaints, "tqRComplaints", "RESCUECOMPLAINTS",
         &codes.tqfcrcomplaints},
        {&tqREquipment, &usqlREquipment, &dsREquipment, "tqREquipment", "RESCUEEQUIPMENT",
         &codes.tqfcrequip},
        {&tqRInjurySite, &usqlRInjurySite, &dsRInjurySite, "tqRInjurySite", "RESCUEINJURYSITE",
         &codes.tqfcrinjury},
        {&tqRObserved, &usqlRObserved, &dsRObserved, "tqRObserved", "RESCUEOBSERVED",
         &codes.tqfcrobserved},
    };
    for (const auto& list : lists) {
        const ModuleTable& described = ModuleTables::Get(QLatin1String(list.table));
        // %1 is the list's table and %2 its own number column, so the rows come back in the order
        // of their numbers.
        define(*list.query, fireDatabase, list.name,
               QStringLiteral("SELECT * FROM %1 WHERE ( PATIENTNUMBER = :PATIENTNUMBER ) "
                              "ORDER BY %2")
                   .arg(QLatin1String(list.table), QLatin1String(described.number)),
               true);
        // Besides the key columns, CODE is the only column of a list row named for storing.
        const IncidentTable table{QString::fromLatin1(list.table), described.keyColumns(),
                                  IncidentTable::Names("CODE")};
        table.attach(*list.query, *list.updates);
        list.source->setDataSet(list.query);
        // The query pointer is captured by value because the loop variable is gone when the
        // handler runs. Without a record row the parameter is null and the list opens empty.
        list.query->beforeOpen = [this, query = list.query](DataSet&) {
            query->paramByName(QStringLiteral("PATIENTNUMBER"))
                .setValue(onRow(tqRescue) ? field(tqRescue, "PATIENTNUMBER").value() : QVariant());
        };
        // A list row gets a number of its own and the patient number of the record, so tqRescue
        // must be on a row before anything is added to a list.
        list.query->onNewRecord = [this, key = described.number,
                                   procedure = described.procedure](DataSet& ds) {
            field(ds, key).setValue(nextKey(fireDatabase, procedure));
            field(ds, "PATIENTNUMBER").setValue(field(tqRescue, "PATIENTNUMBER").value());
        };
        // CODEDESC is the name the multi-code picker reads a stored code's description by.
        codeLookup(*list.query, "CODEDESC", "CODE", *list.codes);
    }
}

QList<Query*> TdmRescue::DetailDataSets()
{
    return {&tqRActions, &tqRComplaints, &tqREquipment, &tqRInjurySite, &tqRObserved};
}

} // namespace fire
