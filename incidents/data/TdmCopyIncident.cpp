/*
 * Copies one exposure group by group through pairs of queries: the source's rows are read by its
 * base ID and new rows are written by the new one. The base row goes first, because its new-record
 * handler draws newId_, which the handlers of the other groups put into their rows. master_ is set
 * only while a copy runs and supplies the new exposure's number, exposure and department. Each
 * group is opened, filled, applied and closed before the next, all inside one transaction.
 */
#include "incidents/data/TdmCopyIncident.h"

#include "incidents/data/ExposureDetail.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/StoredProc.h"

namespace fire {

TdmCopyIncident* dmCopyIncident = nullptr;

namespace {

// What each group takes from the source; every other column starts empty.
const QStringList& baseColumns()
{
    static const QStringList c = IncidentTable::Names(
        "LOCATION_ID TRANSACTIONTYPE INCIDENTTYPE WILDLANDFLAG MUTUALAID SHIFT DISTRICT "
        "RESOURCEFORMUSED PROPERTYLOSS CONTENTSLOSS PROPERTYVALUE CONTENTSVALUE "
        "FIRESERVICEFATALITIES OTHERFATALITIES FIRESERVICEINJURIES OTHERINJURIES "
        "DETECTORALERTEDOCCUPANTS HAZARDOUSMATERIALSRELEASED MIXEDPROPERTYUSE PROPERTYUSE");
    return c;
}

const QStringList& alarmColumns()
{
    static const QStringList c =
        IncidentTable::Names("ALARMDATE ARRIVALDATE CONTROLLEDDATE CLEAREDDATE");
    return c;
}

const QStringList& addressColumns()
{
    static const QStringList c =
        IncidentTable::Names("CENSUSTRACT LOCATIONTYPE DIRECTIONS CROSSSTREET");
    return c;
}

const QStringList& callSummaryColumns()
{
    static const QStringList c = IncidentTable::Names(
        "NOOFALARMS RESOURCECOUNTINCMUTUALAID NOOFSUPPRESSIONPERSONNEL NOOFEMSPERSONNEL "
        "NOOFOTHERPERSONNEL NOOFSUPPRESSIONAPPARATUS NOOFEMSAPPARATUS NOOFOTHERAPPARATUS");
    return c;
}

const QStringList& aidColumns()
{
    static const QStringList c = IncidentTable::Names("FDIDAID FDIDSTATE DEPARTMENTALINCIDENTNO");
    return c;
}

const QStringList& actionColumns()
{
    static const QStringList c = IncidentTable::Names("ACTIONTAKEN");
    return c;
}

const QStringList& peopleColumns()
{
    static const QStringList c =
        IncidentTable::Names("PERSONTYPE SEQUENCE NAME_ID ADDRESS_ID PHONE_NUMBER_ID");
    return c;
}

// Columns are matched by name, so each one listed must exist in both the source and the target.
void copyValues(const DataSet& from, DataSet& to, const QStringList& columns)
{
    for (const QString& c : columns)
        to.fieldByName(c).setValue(from.fieldByName(c).value());
}

void sourceRows(Query& query, const char* name, const char* table, const char* order)
{
    define(query, fireDatabase, name, ExposureDetail::Sql(QLatin1String(table), order));
}

void target(Query& query, UpdateSql& updates, const char* name, const IncidentTable& table)
{
    define(query, fireDatabase, name, ExposureDetail::Sql(table.table), true);
    table.attach(query, updates);
}

} // namespace

TdmCopyIncident::TdmCopyIncident(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmCopyIncident"));
    tqICheck.setObjectName(QStringLiteral("tqICheck"));
    tqICheck.setDatabaseName(fireDatabase);
    // Exposure numbers are text: shorter numbers first puts "10" after "2".
    tqICheck.setSql(
        QStringLiteral("SELECT * FROM VIEWINCIDENT WHERE INCIDENTNO = :INCIDENTNO AND FDID = :FDID "
                       "ORDER BY FDID, INCIDENTNO, CHAR_LENGTH(TRIM(EXPOSURE)), EXPOSURE"));
    sourceRows(tqViewAid, "tqViewAid", "INCIDENTAID", "INCIDENTAIDID");
    sourceRows(tqViewActions, "tqViewActions", "ACTION_TAKEN", "ACTIONTAKEN");
    sourceRows(tqPeople, "tqPeople", "VIEWINCIDENTPEOPLE", "SEQUENCE");

    target(tqIncident, usqlIncident, "tqIncident", IncidentTable::BaseInformation());
    // Reads master_, which is null outside a copy, so a row may be appended to tqIncident only
    // while CopyIncident runs.
    tqIncident.onNewRecord = [this](DataSet& ds) {
        for (const char* key : {"INCIDENTNO", "EXPOSURE", "FDID"})
            field(ds, key).setValue(field(*master_, key).value());
        // Kept in newId_ for the groups that follow, which belong to this base row through the
        // same ID.
        newId_ = StoredProc::nextId(fireDatabase, QStringLiteral("GET_INCIDENTID"));
        field(ds, "ID").setValue(newId_);
    };
    target(tqAlarms, usqlAlarms, "tqAlarms", IncidentTable::Alarms());
    target(tqIncidentAddress, usqlIncidentAddress, "tqIncidentAddress", IncidentTable::Address());
    target(tqCallSummary, usqlCallSummary, "tqCallSummary", IncidentTable::CallSummary());
    target(tqIncidentAid, usqlIncidentAid, "tqIncidentAid", IncidentTable::Aid());
    // Each aid row needs a key of its own besides the exposure's ID, since an exposure can have
    // several.
    tqIncidentAid.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(newId_);
        field(ds, "INCIDENTAIDID")
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_INCIDENTAIDID")));
    };
    target(tqActionsTaken, usqlActionsTaken, "tqActionsTaken", IncidentTable::ActionsTaken());
    target(tqIncidentPeople, usqlIncidentPeople, "tqIncidentPeople", IncidentTable::People());
    // The drawn sequence gives way to the source's, so a person keeps its number.
    tqIncidentPeople.onNewRecord = [this](DataSet& ds) {
        field(ds, "SEQUENCE")
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_INCPEOPLESEQ")));
        field(ds, "ID").setValue(newId_);
    };
    // These four need no drawn key beyond the exposure's ID; their other values come from the
    // copied columns.
    for (Query* idOnly : {&tqAlarms, &tqIncidentAddress, &tqCallSummary, &tqActionsTaken})
        idOnly->onNewRecord = [this](DataSet& ds) { field(ds, "ID").setValue(newId_); };
}

TdmCopyIncident::~TdmCopyIncident()
{
    // Only the instance the global points to clears it; destroying another leaves the global as it
    // is.
    if (dmCopyIncident == this)
        dmCopyIncident = nullptr;
}

void TdmCopyIncident::CopyIncident()
{
    CopyIncident(dmNewFireAdmin->tqFireIncidentMaster, tqICheck);
}

// Every group goes through here. On the base group newId_ is still null when the query opens, as
// the row appended by fill draws it; later groups open on the ID already drawn.
void TdmCopyIncident::copyGroup(Query& target, const std::function<void()>& fill)
{
    target.close();
    target.paramByName(QStringLiteral("ID")).setValue(newId_);
    target.open();
    try {
        fill();
        target.applyUpdates();
    } catch (...) {
        // The unwritten rows are dropped and the query closed before the error goes on, so the
        // next copy does not start with leftovers of this one.
        target.cancelUpdates();
        target.close();
        throw;
    }
    // Closing forgets the rows: the caller's commit or rollback decides what stays.
    target.close();
}

void TdmCopyIncident::copyRow(const DataSet& from, Query& into, const QStringList& columns)
{
    // append runs the new-record handler before any value is copied, so a copied column overrides
    // what the handler set. That is how SEQUENCE of a person ends up as the source's and not the
    // drawn one.
    into.append();
    copyValues(from, into, columns);
    into.post();
}

// A source with no rows gives an empty group, not an error. With source ID 500, new ID 812 and two
// aid rows, the loop appends two rows with ID 812, each with its own INCIDENTAIDID.
void TdmCopyIncident::copyRows(Query& rows, const QVariant& sourceId, Query& into,
                               const QStringList& columns)
{
    rows.close();
    rows.paramByName(QStringLiteral("ID")).setValue(sourceId);
    rows.open();
    copyGroup(into, [&] {
        for (rows.first(); !rows.eof(); rows.next())
            copyRow(rows, into, columns);
    });
    rows.close();
}

void TdmCopyIncident::CopyIncident(const DataSet& master, const DataSet& source)
{
    // Clears master_ on return and on an exception alike, so no pointer to the caller's data set
    // outlives the call.
    struct ForgetMaster {
        const DataSet*& master;
        ~ForgetMaster() { master = nullptr; }
    } forget{master_};
    master_ = &master;
    // A copy that fails before the new ID is drawn leaves NewId() null instead of the ID of the
    // copy before it.
    newId_.clear();
    const QVariant sourceId = field(source, "ID").value();
    Transaction transaction(tqIncident.database());
    // Must stay ahead of the other groups: until this row is appended, newId_ is null and they
    // would have no exposure to belong to.
    copyGroup(tqIncident, [&] { copyRow(source, tqIncident, baseColumns()); });
    copyGroup(tqAlarms, [&] { copyRow(source, tqAlarms, alarmColumns()); });
    copyGroup(tqIncidentAddress, [&] { copyRow(source, tqIncidentAddress, addressColumns()); });
    copyGroup(tqCallSummary, [&] { copyRow(source, tqCallSummary, callSummaryColumns()); });
    copyRows(tqViewAid, sourceId, tqIncidentAid, aidColumns());
    copyRows(tqViewActions, sourceId, tqActionsTaken, actionColumns());
    copyRows(tqPeople, sourceId, tqIncidentPeople, peopleColumns());
    transaction.commit();
}

} // namespace fire
