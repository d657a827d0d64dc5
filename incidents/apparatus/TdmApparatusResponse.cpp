/*
 * Reads, starts and deletes the apparatus rows of one incident for the windows above it. The
 * caller fills in the incident, department and times first, because the queries take their
 * parameters from them and a new row copies them. Data then opens in a fixed order: the list, the
 * apparatus row found through the list's current line, and the actions found through that row's
 * number. Row and actions are held as cached updates until a save applies them. Deletes run in one
 * transaction, with the dependent rows going before the apparatus.
 */
#include "incidents/apparatus/TdmApparatusResponse.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/data/RosterDay.h"
#include "incidents/persresp/TPersRespForm.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/StoredProc.h"

namespace fire {

namespace {

// A time the incident does not have stays NULL in the row.
void setTime(DataSet& row, const char* name, const QDateTime& value)
{
    if (value.isValid())
        field(row, name).setValue(value);
    else
        field(row, name).clear();
}

// Binds each map entry to the parameter of the same name, so the keys of values are the
// statement's parameter names without the colon.
void run(const QString& sql, const QVariantMap& values)
{
    Query statement(fireDatabase, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

} // namespace

// actionsAsRead_ is declared after usqlAppAction in the class, so the update object handed to it
// here is already constructed. Keep that order when moving members.
TdmApparatusResponse::TdmApparatusResponse(QObject* parent)
    : QObject(parent), dsViewAppInc(&tqViewAppInc), dsAppResp(&tqAppResp),
      dsAppAction(&tqAppAction),
      actionsAsRead_(QStringLiteral("tqAppAction"),
                     QStringLiteral("SELECT * FROM APPARATUSACTION WHERE ID = :ID AND "
                                    "APPARATUSNO = :APPARATUSNO"),
                     usqlAppAction)
{
    tqViewAppInc.setObjectName(QStringLiteral("tqViewAppInc"));
    tqViewAppInc.setDatabaseName(fireDatabase);
    tqViewAppInc.setSql(
        QStringLiteral("SELECT ID,  APPARATUSNO,  VEHICLE_ID,  UNIT_DESC, TYPE_DESC,"
                       " APPARATUSID,  FDID, REMARKS"
                       " FROM VIEWAPPARATUSRESPONSE"
                       " WHERE ID = :ID "
                       " AND FDID= :FDID"
                       " ORDER BY ID, APPARATUSNO"));

    // The list's column titles.
    tqViewAppInc.setDisplayLabels(
        {{"VEHICLE_ID", "Vehicle Id"}, {"TYPE_DESC", "Unit Type"}, {"UNIT_DESC", "Description"}});

    tqAppResp.setObjectName(QStringLiteral("tqAppResp"));
    tqAppResp.setDatabaseName(fireDatabase);
    tqAppResp.setSql(QStringLiteral("SELECT * FROM APPARATUSRESPONSE WHERE ID = :ID AND FDID = "
                                    ":FDID AND APPARATUSID = :VEHICLE_ID"));
    tqAppResp.setCachedUpdates(true);
    // A row is identified by ID together with APPARATUSNO; the last list holds the other columns
    // written. A new column that the window edits has to be added here as well.
    usqlAppResp.describe(
        {QStringLiteral("APPARATUSRESPONSE"),
         {QStringLiteral("ID"), QStringLiteral("APPARATUSNO")},
         {QStringLiteral("FDID"), QStringLiteral("APPARATUSID"), QStringLiteral("APPARATUSTYPE"),
          QStringLiteral("APPARATUSUSE"), QStringLiteral("SENTFLAG"),
          QStringLiteral("NUMBERPEOPLE"), QStringLiteral("INSERVICEDATE"),
          QStringLiteral("DISPATCHDATE"), QStringLiteral("ENROUTEDATE"),
          QStringLiteral("ARRIVALDATE"), QStringLiteral("CLEARDATE"),
          QStringLiteral("INSERVICETIME"), QStringLiteral("REMARKS")}});
    tqAppResp.setUpdateObject(&usqlAppResp);
    tqAppResp.addLookupField(QStringLiteral("ApparatusTypeDesc"), QStringLiteral("APPARATUSTYPE"),
                             &dmFireCodes->tqFCApparatusType, QStringLiteral("CODE"),
                             QStringLiteral("DESCRIPTION"));
    // Runs when a row is appended, so VehicleId and ApparatusType must be set before the append,
    // not after it.
    tqAppResp.onNewRecord = [this](DataSet& row) { newApparatusRow(row); };

    tqAppAction.setObjectName(QStringLiteral("tqAppAction"));
    tqAppAction.setDatabaseName(fireDatabase);
    tqAppAction.setSql(
        QStringLiteral("SELECT * FROM APPARATUSACTION WHERE ID = :ID AND "
                       "APPARATUSNO = :APPARATUSNO ORDER BY ID, APPARATUSNO, ACTIONID"));
    tqAppAction.setCachedUpdates(true);
    usqlAppAction.describe(
        {QStringLiteral("APPARATUSACTION"),
         {QStringLiteral("ACTIONID")},
         {QStringLiteral("ID"), QStringLiteral("APPARATUSNO"), QStringLiteral("CODE")}});
    tqAppAction.setUpdateObject(&usqlAppAction);
    // The multi-code picker reads the stored codes' texts under this name.
    tqAppAction
        .addLookupField(QStringLiteral("CodeDesc"), QStringLiteral("CODE"),
                        &dmFireCodes->tqFCActionTaken, QStringLiteral("CODE"),
                        QStringLiteral("DESCRIPTION"))
        .displayLabel = QStringLiteral("Actions Taken");
    tqAppAction.onNewRecord = [this](DataSet& row) { newActionRow(row); };
}

TdmApparatusResponse::~TdmApparatusResponse()
{
    // Closes in the reverse of the opening order, the actions before the row they belong to.
    tqAppAction.close();
    tqAppResp.close();
    tqViewAppInc.close();
}

void TdmApparatusResponse::OpenList()
{
    tqViewAppInc.close();
    tqViewAppInc.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    tqViewAppInc.paramByName(QStringLiteral("FDID")).setValue(FDID);
    tqViewAppInc.open();
}

void TdmApparatusResponse::OpenAppResp()
{
    // Without a list row the query is still opened, so callers test tqAppResp.isEmpty() to learn
    // whether there is an apparatus.
    const bool row = tqViewAppInc.isOpen() && !tqViewAppInc.isEmpty();
    OpenAppRespFor(row ? field(tqViewAppInc, "APPARATUSID").asString() : QString());
}

void TdmApparatusResponse::OpenAppRespFor(const QString& vehicleId)
{
    tqAppResp.close();
    tqAppResp.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    tqAppResp.paramByName(QStringLiteral("FDID")).setValue(FDID);
    // The parameter is called VEHICLE_ID but is compared with the APPARATUSID column, the one
    // newApparatusRow fills from VehicleId.
    tqAppResp.paramByName(QStringLiteral("VEHICLE_ID")).setValue(vehicleId);
    tqAppResp.open();
}

void TdmApparatusResponse::OpenActions()
{
    tqAppAction.close();
    // The actions hang on the number of the open apparatus row, so that row must be opened or
    // appended first. Without one, 0 is bound as the number.
    const bool row = tqAppResp.isOpen() && !tqAppResp.isEmpty();
    tqAppAction.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    tqAppAction.paramByName(QStringLiteral("APPARATUSNO"))
        .setValue(row ? field(tqAppResp, "APPARATUSNO").value() : QVariant(0));
    tqAppAction.open();
}

void TdmApparatusResponse::newApparatusRow(DataSet& row)
{
    // The number is drawn when the row is started, not when it is saved, so actions picked for a
    // still unsaved apparatus can already carry it.
    field(row, "APPARATUSNO")
        .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_APPARATUSNO")));
    field(row, "FDID").setValue(FDID);
    field(row, "APPARATUSID").setValue(VehicleId);
    field(row, "ID").setValue(IncidentId);
    field(row, "SENTFLAG").setValue(1);
    // The alarm time is kept in INSERVICEDATE, which is also the column the window's alarm pickers
    // are linked to.
    setTime(row, "INSERVICEDATE", AlarmDate);
    setTime(row, "ENROUTEDATE", EnrouteDate);
    setTime(row, "DISPATCHDATE", DispatchDate);
    setTime(row, "ARRIVALDATE", ArrivalDate);
    setTime(row, "CLEARDATE", ClearDate);
    field(row, "APPARATUSUSE").setAsString(QStringLiteral("1"));
    if (ApparatusType.isEmpty())
        field(row, "APPARATUSTYPE").clear();
    else
        field(row, "APPARATUSTYPE").setAsString(ApparatusType);
}

void TdmApparatusResponse::newActionRow(DataSet& row)
{
    field(row, "ACTIONID")
        .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_APPACTIONID")));
    // Both key parts are copied from the apparatus row itself, so an action matches its parent
    // even while that parent is only pending.
    field(row, "ID").setValue(field(tqAppResp, "ID").value());
    field(row, "APPARATUSNO").setValue(field(tqAppResp, "APPARATUSNO").value());
}

QDateTime TdmApparatusResponse::ShiftDate(const QTime& time, const QDateTime& reference) const
{
    // With a shift start of 07:00 and a reference on 10 March, 07:00 gives 10 March and 06:30
    // gives 9 March. The reference's own time of day is carried along unchanged.
    return time >= RosterDay::ShiftStart(fireDatabase, FDID) ? reference : reference.addDays(-1);
}

// Needs an open, non-empty apparatus row. The key names match the parameters of the select given
// to actionsAsRead_.
QVariantMap TdmApparatusResponse::currentKey() const
{
    return {{QStringLiteral("ID"), field(tqAppResp, "ID").value()},
            {QStringLiteral("APPARATUSNO"), field(tqAppResp, "APPARATUSNO").value()}};
}

void TdmApparatusResponse::ReadForDelete()
{
    OpenAppResp();
    if (tqAppResp.isEmpty())
        return;
    // The snapshot is taken before the user is asked, so a change made elsewhere while the
    // question is open shows up as a difference at the delete.
    const QVariantMap key = currentKey();
    actionsAsRead_.read(key);
    crewAsRead_.ReadPersRespRecords(key.value(QStringLiteral("ID")).toInt(),
                                    key.value(QStringLiteral("APPARATUSNO")).toInt());
}

void TdmApparatusResponse::DeleteCurrentApparatus()
{
    if (!tqAppResp.isOpen() || tqAppResp.isEmpty())
        return;
    // The values are copied out now because the row they come from is removed further down.
    const QVariantMap key = currentKey();
    tqAppAction.close();
    // Reads only when the snapshot belongs to another apparatus. Reading again for the same one
    // would take in later changes and hide them from the comparison.
    if (!actionsAsRead_.isReadWith(key))
        actionsAsRead_.read(key);
    {
        // The inner block ends the transaction before the list is read again below.
        Transaction transaction(tqAppResp.database());
        // Children first: the keys are immediate.
        crewAsRead_.DeletePersRespRecord(key.value(QStringLiteral("ID")).toInt(),
                                         key.value(QStringLiteral("APPARATUSNO")).toInt());
        actionsAsRead_.removeAll();
        // The row as the window read it, remarks included.
        tqAppResp.remove();
        try {
            tqAppResp.applyUpdates();
        } catch (...) {
            // Puts the row back in the cached dataset, which would otherwise still hold it as
            // deleted, and passes the error on to the caller.
            tqAppResp.cancelUpdates();
            throw;
        }
        transaction.commit();
    }
    tqAppResp.close();
    OpenList();
}

// Deletes by incident number alone, without the comparison with rows read earlier that
// DeleteCurrentApparatus makes. Being static, it needs no open list or row.
void TdmApparatusResponse::DeleteIncidentApparatus(int incidentId)
{
    const QVariantMap key{{QStringLiteral("ID"), incidentId}};
    Transaction transaction(Database::byName(fireDatabase));
    // The crews' actions go with their crew rows.
    run(QStringLiteral("DELETE FROM PERSONNELRESPONSE WHERE ID = :ID"), key);
    run(QStringLiteral("DELETE FROM APPARATUSACTION WHERE ID = :ID"), key);
    run(QStringLiteral("DELETE FROM APPARATUSRESPONSE WHERE ID = :ID"), key);
    transaction.commit();
}

} // namespace fire
