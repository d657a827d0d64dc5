/*
 * Describes the tables the incident datasets write and turns each description into the statements
 * of an UpdateSql. Each table has a function that builds its description on the first call, keeps
 * it in a static and answers the same constant object from then on. Most spell out their names as
 * blank-separated text, which Names splits; Department and Station take theirs from the
 * organisation tables. A caller picks a description and calls attach, which fills the UpdateSql
 * and then makes the query editable through it.
 */
#include "incidents/data/IncidentTable.h"

#include "core/organisation/OrganisationTables.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/UpdateSql.h"

namespace fire {

namespace {

// Leaves procedure and readOnly at their empty defaults; withReadOnly adds the latter where a
// table needs it.
IncidentTable makeTable(const char* name, const char* keys, const char* columns)
{
    return {QString::fromLatin1(name), IncidentTable::Names(keys), IncidentTable::Names(columns)};
}

// Departments and stations are kept by the organisation windows, with the same columns.
IncidentTable fromOrganisation(const OrganisationTable& table)
{
    return {QString::fromLatin1(table.table), table.keys, table.columns};
}

// The table comes in by value, so the names are added to a copy and the caller's description stays
// as it was.
IncidentTable withReadOnly(IncidentTable table, const char* readOnly)
{
    table.readOnly = IncidentTable::Names(readOnly);
    return table;
}

} // namespace

// Empty parts are dropped, so "ID  SEQUENCE" with two blanks still gives two names, and an empty
// text gives an empty list instead of one blank name. ActionsTaken and System count on the latter.
QStringList IncidentTable::Names(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void IncidentTable::setStatements(UpdateSql& updates) const
{
    // The values go by position, so their order here has to match that of the structure describe
    // takes.
    updates.describe({table, keys, columns, procedure, readOnly});
}

void IncidentTable::attach(Query& query, UpdateSql& updates) const
{
    setStatements(updates);
    editable(query, updates);
}

// clang-format off
const IncidentTable& IncidentTable::Master()
{
    static const IncidentTable t = makeTable("FIRE_INCIDENT_MASTER", "INCIDENTNO EXPOSURE FDID",
        "COMPANY_ID USERID");
    return t;
}

const IncidentTable& IncidentTable::BaseInformation()
{
    // The master's three key columns are plain columns here and the row's own key is ID. The
    // pieces of text are joined as they stand, so each needs its blank at the end: without it
    // WILDLANDFLAG and MUTUALAID would become one name.
    static const IncidentTable t = makeTable("FIRE_INCIDENT_BASE_INFORMATION", "ID",
        "INCIDENTNO EXPOSURE FDID LOCATION_ID TRANSACTIONTYPE INCIDENTTYPE WILDLANDFLAG "
        "MUTUALAID SHIFT DISTRICT RESOURCEFORMUSED PROPERTYLOSS CONTENTSLOSS PROPERTYVALUE "
        "CONTENTSVALUE FIRESERVICEFATALITIES OTHERFATALITIES FIRESERVICEINJURIES OTHERINJURIES "
        "DETECTORALERTEDOCCUPANTS HAZARDOUSMATERIALSRELEASED MIXEDPROPERTYUSE PROPERTYUSE "
        "JURISDICTION INCIDENTSTATUS");
    return t;
}

const IncidentTable& IncidentTable::Address()
{
    static const IncidentTable t = makeTable("INCIDENTADDRESS", "ID",
        "CENSUSTRACT LOCATIONTYPE DIRECTIONS CROSSSTREET USNATIONALGRID");
    return t;
}

const IncidentTable& IncidentTable::Aid()
{
    // The second key column tells the rows of one ID apart, so an exposure can have several; a
    // table keyed by ID alone has one row for each.
    static const IncidentTable t = makeTable("INCIDENTAID", "ID INCIDENTAIDID",
        "FDIDAID FDIDSTATE DEPARTMENTALINCIDENTNO");
    return t;
}

const IncidentTable& IncidentTable::CallSummary()
{
    static const IncidentTable t = makeTable("CALL_SUMMARY", "ID",
        "NOOFALARMS RESOURCECOUNTINCMUTUALAID NOOFSUPPRESSIONPERSONNEL NOOFEMSPERSONNEL "
        "NOOFOTHERPERSONNEL NOOFSUPPRESSIONAPPARATUS NOOFEMSAPPARATUS NOOFOTHERAPPARATUS");
    return t;
}

// Only the six dates are written; the four text times are named as read-only, so that the
// description still covers them.
const IncidentTable& IncidentTable::Alarms()
{
    // The times as text are no longer kept: the dates carry the times.
    static const IncidentTable t = withReadOnly(makeTable("ALARM_STATISTICS", "ID",
        "ALARMDATE DISPATCHDATE ENROUTEDATE ARRIVALDATE CONTROLLEDDATE CLEAREDDATE"),
        "ALARMTIME ARRIVALTIME CONTROLLEDTIME CLEAREDTIME");
    return t;
}

const IncidentTable& IncidentTable::SpecialStudies()
{
    static const IncidentTable t = makeTable("SPECIALSTUDIES", "ID SPECIALSTUDYSEQNO",
        "SPECIALSTUDYID SPECIALSTUDYCODE");
    return t;
}

const IncidentTable& IncidentTable::ActionsTaken()
{
    // Both columns are the key and nothing else is written, so changing the action of a row
    // changes its key.
    static const IncidentTable t = makeTable("ACTION_TAKEN", "ID ACTIONTAKEN", "");
    return t;
}

const IncidentTable& IncidentTable::Approval()
{
    static const IncidentTable t = makeTable("INCIDENTAPPR", "ID INCIDENTAPPROVALID",
        "AUTHORITYTYPE PERSONNEL_ID DATEAPPROVED DATEREPORTED OFFICERINCHARGE");
    return t;
}

const IncidentTable& IncidentTable::Verified()
{
    static const IncidentTable t = makeTable("INCIDENTVERIFIED", "ID", "DATE_STAMP");
    return t;
}

const IncidentTable& IncidentTable::People()
{
    static const IncidentTable t = makeTable("INCIDENTPEOPLE", "ID SEQUENCE",
        "PERSONTYPE NAME_ID ADDRESS_ID PHONE_NUMBER_ID");
    return t;
}

const IncidentTable& IncidentTable::ZipCode()
{
    static const IncidentTable t = makeTable("ZIP_CODE", "ZIP_CODE", "ADDRESS_ID CITY STATE");
    return t;
}

const IncidentTable& IncidentTable::AuditTrail()
{
    static const IncidentTable t = makeTable("INCIDENT_AUDIT_TRAIL", "AUDIT_TRAIL_ID",
        "INCIDENTNO USERID DATETIME FORMNAME FDID");
    return t;
}

const IncidentTable& IncidentTable::Department()
{
    // Copied from the organisation's description on the first call, so a column added there is
    // written here as well.
    static const IncidentTable t = fromOrganisation(OrganisationTable::Department());
    return t;
}

const IncidentTable& IncidentTable::Station()
{
    static const IncidentTable t = fromOrganisation(OrganisationTable::Station());
    return t;
}

// The one settings row has no key: it is found by its values as read.
const IncidentTable& IncidentTable::System()
{
    // INCIDENTNO is among the values the row is found by, so a row read before IncidentCounter
    // moved the number on is no longer matched.
    static const IncidentTable t = makeTable("SYSTEM", "", "SYSTEM_ID INCIDENTNO DISPLAYLOGO");
    return t;
}
// clang-format on

} // namespace fire
