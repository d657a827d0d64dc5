/*
 * Sets up the queries behind the patient list and the patient window. Parameters are filled as a
 * query opens, so closing and reopening it is enough to follow a changed IncidentId, NewPatient or
 * list row. Keys run from the list to the patient row and from there to its five lists, so they
 * have to be opened in that order. Deleting goes by the rows remembered when the list was last
 * opened, which is why the list is reopened after each attempt.
 */
#include "incidents/ems/TdmEMSIncident.h"

#include "core/util/TextHelpers.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/modules/IncidentModuleRows.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

TdmEMSIncident::TdmEMSIncident(QObject* parent)
    : QObject(parent), dsViewEMS(&tqViewEMS), dsEMS(&tqEMS),
      patientsShown_(IncidentModuleRows::KindOf(QStringLiteral("EMS")))
{
    TdmFireCodes& codes = *dmFireCodes;
    define(tqViewEMS, fireDatabase, "tqViewEMS",
           QStringLiteral("SELECT * FROM EMS WHERE ( ID = :ID ) ORDER BY ID, PATIENTNUMBER"));
    tqViewEMS.beforeOpen = [this](DataSet&) {
        tqViewEMS.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    };
    patientsShown_.ReadBeforeOpen(tqViewEMS, {QStringLiteral("ID")});
    codeLookup(tqViewEMS, "RaceDesc", "RACE", codes.tqFCRace);
    codeLookup(tqViewEMS, "ProviderAssessmentDesc", "PROVIDERASSESSMENT", codes.tqFCProvImpr);
    setUpPatient();
    setUpLists();

    define(tqPeople, fireDatabase, "tqPeople",
           QStringLiteral("SELECT ID, PERSONTYPE, SEQUENCE, NAME_ID, LAST_NAME, FIRST_NAME, "
                          "MIDDLE_NAME  FROM VIEWINCIDENTPEOPLE WHERE ID = :ID ORDER BY SEQUENCE"));
    tqPeople.beforeOpen = [this](DataSet&) {
        tqPeople.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    };
    define(tqLUPeople, fireDatabase, "tqLUPeople",
           QStringLiteral("SELECT ID, PERSONTYPE, SEQUENCE, LAST_NAME, FIRST_NAME, MIDDLE_NAME, "
                          "NAME_ID FROM VIEWINCIDENTPEOPLE "
                          "WHERE (ID = :ID) AND (NAME_ID = :NAME_ID) "));
}

TdmEMSIncident::~TdmEMSIncident()
{
    // The five lists close before the patient row, and that row before the list it was picked
    // from: the reverse of the order their keys depend on.
    tqLUPeople.close();
    tqPeople.close();
    for (Query* list : DetailDataSets())
        list->close();
    tqEMS.close();
    tqViewEMS.close();
}

// The key columns and the key procedure come from the same ModuleTables entry, so the update
// statements and the new-row handler agree on the table's key. The other columns are named here.
void TdmEMSIncident::setUpPatient()
{
    define(tqEMS, fireDatabase, "tqEMS",
           QStringLiteral("SELECT * FROM EMS WHERE ( ID = :ID ) AND "
                          "( PATIENTNUMBER = :PATIENTNUMBER )"),
           true);
    const ModuleTable& patient = ModuleTables::Get(QStringLiteral("EMS"));
    const IncidentTable patientRow{
        QStringLiteral("EMS"), patient.keyColumns(),
        IncidentTable::Names("ARRIVEDATPATIENTDATE PATIENTTRANSFERDATE PROVIDERASSESSMENT AGE "
                             "MONTHSFLAG DOB GENDER RACE ETHNICITY CAUSEOFILLNESS "
                             "SAFETYEQUIPMENTUSED PREARRIVALARREST POSTARRIVALARREST WITNESSED "
                             "BYSTANDER INITIALARRESTRHYTHM INITIALLEVELOFPROVIDER "
                             "HIGHESTLEVELOFPROVIDER PATIENTSTATUS DISPOSITION NAME_ID "
                             "PULSEONTRANSFERFLAG REMARKS")};
    patientRow.attach(tqEMS, usqlEMS);
    // With NewPatient set, or with the list on no row, the query asks for number 0 and opens
    // empty; with the list on patient 12 it asks for 12. The list's row is read at this moment, so
    // moving the list later does not move tqEMS.
    tqEMS.beforeOpen = [this](DataSet&) {
        tqEMS.paramByName(QStringLiteral("ID")).setValue(IncidentId);
        // A patient number is never 0: the key procedure starts at 1.
        tqEMS.paramByName(QStringLiteral("PATIENTNUMBER"))
            .setValue(!NewPatient && onRow(tqViewEMS) ? field(tqViewEMS, "PATIENTNUMBER").value()
                                                      : QVariant(0));
    };
    // The number is drawn when the row is appended, not when it is saved, so that the list rows
    // can copy PATIENTNUMBER from a patient that is not stored yet.
    tqEMS.onNewRecord = [this, procedure = patient.procedure](DataSet& row) {
        field(row, "PATIENTNUMBER").setValue(nextKey(fireDatabase, procedure));
        field(row, "ID").setValue(IncidentId);
    };
    TdmFireCodes& codes = *dmFireCodes;
    codeLookups(
        tqEMS, {
                   {"RaceDesc", "RACE", &codes.tqFCRace},
                   {"EthnicityDesc", "ETHNICITY", &codes.tqFCEthnicity},
                   {"ProviderAssessmentDesc", "PROVIDERASSESSMENT", &codes.tqFCProvImpr},
                   {"CauseofIllnessDesc", "CAUSEOFILLNESS", &codes.tqFCEMSCauseInj},
                   {"InitialLevelofProviderDesc", "INITIALLEVELOFPROVIDER", &codes.tqFCInitLevProv},
                   {"HighestLevelOfProviderDesc", "HIGHESTLEVELOFPROVIDER", &codes.tqFCHLevProv},
                   {"PatientStatusDesc", "PATIENTSTATUS", &codes.tqFCPatientStat},
                   {"DispositionDesc", "DISPOSITION", &codes.tqFCDisposition},
               });
}

// The five lists differ only in table, columns and code list, so one loop over a table of them
// does the whole set-up. A null code list means that the rows have no single CODE column to
// describe.
void TdmEMSIncident::setUpLists()
{
    TdmFireCodes& codes = *dmFireCodes;
    const struct {
        Query* query;
        UpdateSql* updates;
        const char* name;
        const char* table;
        const char* columns;
        Query* codes;
    } lists[] = {
        {&tqEMSHF, &usqlEMSHF, "tqEMSHF", "EMSHUMANFACTORS", "CODE", &codes.tqFCHFContInj},
        {&tqEMSOF, &usqlEMSOF, "tqEMSOF", "EMSOTHERFACTORS", "CODE", &codes.tqFCOtherFactors},
        {&tqEMSBodySite, &usqlEMSBodySite, "tqEMSBodySite", "EMSBODYSITEOFINJURY",
         "BODYSITE INJURYTYPE", nullptr},
        {&tqEMSProcUsed, &usqlEMSProcUsed, "tqEMSProcUsed", "EMSPROCEDURESUSED", "CODE",
         &codes.tqFCProcUsed},
        {&tqEMSSafety, &usqlEMSSafety, "tqEMSSafety", "EMSSAFETYEQUIPMENT", "CODE",
         &codes.tqFCSafeEquip},
    };
    for (const auto& list : lists) {
        const ModuleTable& described = ModuleTables::Get(QLatin1String(list.table));
        define(*list.query, fireDatabase, list.name,
               QStringLiteral("SELECT * FROM %1 WHERE PATIENTNUMBER = :PATIENTNUMBER ORDER BY %2")
                   .arg(QLatin1String(list.table), QLatin1String(described.number)),
               true);
        const IncidentTable table{QString::fromLatin1(list.table), described.keyColumns(),
                                  IncidentTable::Names(list.columns)};
        table.attach(*list.query, *list.updates);
        // The query pointer is copied into the handler, because the array it comes from ends with
        // this method while the handler runs at each opening. Without a current patient row the
        // number is 0 and the list opens empty.
        list.query->beforeOpen = [this, query = list.query](DataSet&) {
            query->paramByName(QStringLiteral("PATIENTNUMBER"))
                .setValue(onRow(tqEMS) ? field(tqEMS, "PATIENTNUMBER").value() : QVariant(0));
        };
        // A new list row copies its patient number from tqEMS, so the patient row, stored or new,
        // has to be there before anything is appended.
        list.query->onNewRecord = [this, key = described.number,
                                   procedure = described.procedure](DataSet& row) {
            field(row, key).setValue(nextKey(fireDatabase, procedure));
            field(row, "PATIENTNUMBER").setValue(field(tqEMS, "PATIENTNUMBER").value());
        };
        // CODEDESC is the name the multi-code picker reads a stored code's description by.
        if (list.codes)
            codeLookup(*list.query, "CODEDESC", "CODE", *list.codes);
    }
    // Body site rows hold two codes, so each gets a description under its own name instead of
    // CODEDESC.
    codeLookup(tqEMSBodySite, "BodySiteDesc", "BODYSITE", codes.tqFCBodySite);
    codeLookup(tqEMSBodySite, "InjuryTypeDesc", "INJURYTYPE", codes.tqFCInjType);
}

QList<Query*> TdmEMSIncident::DetailDataSets()
{
    return {&tqEMSHF, &tqEMSOF, &tqEMSBodySite, &tqEMSProcUsed, &tqEMSSafety};
}

QList<Query*> TdmEMSIncident::CodeLists()
{
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCRace,         &c.tqFCProvImpr,   &c.tqFCEthnicity,   &c.tqFCHFContInj,
            &c.tqFCOtherFactors, &c.tqFCBodySite,   &c.tqFCInjType,     &c.tqFCEMSCauseInj,
            &c.tqFCProcUsed,     &c.tqFCSafeEquip,  &c.tqFCInitLevProv, &c.tqFCHLevProv,
            &c.tqFCPatientStat,  &c.tqFCDisposition};
}

// Only lists found closed are remembered, so that CloseCodeLists leaves alone what someone else
// opened. A second call adds nothing, since it finds them all open.
void TdmEMSIncident::OpenCodeLists()
{
    for (Query* codes : CodeLists())
        if (!codes->isOpen()) {
            codes->open();
            openedCodes_ << codes;
        }
}

void TdmEMSIncident::CloseCodeLists()
{
    for (Query* codes : openedCodes_)
        codes->close();
    // Emptied so that another call closes nothing twice.
    openedCodes_.clear();
}

// The close makes the open run the query again, which also renews the rows a later delete is
// checked against.
void TdmEMSIncident::OpenList()
{
    tqViewEMS.close();
    tqViewEMS.open();
}

// Both the incident and the person's key have to match, so the key of someone on another incident
// gives an empty name. The query is closed first so that it runs again with the new parameters,
// and it stays open afterwards.
QString TdmEMSIncident::PersonName(int nameId)
{
    tqLUPeople.close();
    tqLUPeople.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    tqLUPeople.paramByName(QStringLiteral("NAME_ID")).setValue(nameId);
    tqLUPeople.open();
    if (tqLUPeople.isEmpty())
        return {};
    return FormatPersonName(text(tqLUPeople, "FIRST_NAME"), text(tqLUPeople, "MIDDLE_NAME"),
                            text(tqLUPeople, "LAST_NAME"));
}

// Answers true after a delete and also when no row was current; a refused delete leaves by
// exception, not by false.
bool TdmEMSIncident::DeleteCurrentPatient()
{
    // Cleared so that the next opening of tqEMS follows the list's row again.
    NewPatient = false;
    if (!onRow(tqViewEMS)) {
        OpenList();
        return true;
    }
    // The patient as the list showed it, with its lists (their keys cascade): nothing read
    // again after the question.
    const QVariant patient = field(tqViewEMS, "PATIENTNUMBER").value();
    try {
        patientsShown_.Delete({{QStringLiteral("ID"), IncidentId}}, IncidentId,
                              QStringLiteral("PATIENTNUMBER = :PATIENTNUMBER"),
                              {{QStringLiteral("PATIENTNUMBER"), patient}});
    } catch (...) {
        // What the other workstation left is shown, and read for the next question.
        OpenList();
        // Passed on only after the list is fresh, so the caller can report the refusal over
        // current rows.
        throw;
    }
    OpenList();
    return true;
}

} // namespace fire
