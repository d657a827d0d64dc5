/*
 * Holds the datasets behind the crew windows and chains them: the list is opened by incident and
 * apparatus, the crew row by the list's current row, and the actions by that crew row. Each query
 * fills its parameters in beforeOpen, so a dataset shows the row that was current when it was
 * opened and has to be reopened to show another. New crew rows and actions get their number from a
 * stored procedure and their links from the module. Deletion goes through crewShown_, which works
 * from the crew as read when the list opened.
 */
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "platform/data/Database.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
#include "platform/data/StoredProc.h"

namespace fire {

// Set by TPersRespForm::Execute for as long as the list runs, and null again once that module is
// destroyed.
TdmPersonnelResponse* dmPersonnelResponse = nullptr;

const QString TdmPersonnelResponse::ResponseFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit Incident updates.");
const QString TdmPersonnelResponse::ActionsFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.");

namespace {

// The current row's value, or null when there is no row.
QVariant current(const DataSet& dataSet, const char* name)
{
    // The null ends up in a query parameter, and in SQL an equality with null is true for no row,
    // so a dataset opened without a row before it comes up empty instead of failing.
    if (!dataSet.isOpen() || dataSet.isEmpty())
        return {};
    return dataSet.fieldByName(QString::fromLatin1(name)).value();
}

// The key picks out a whole crew, while PERSRESPNO tells its rows apart; DeleteCurrentMember uses
// that column to narrow the delete to one member.
const RecordKind
    crewOfAnApparatus("crew of an apparatus on an exposure with their actions",
                      {QStringLiteral("ID"), QStringLiteral("APPARATUSNO")},
                      [](RecordAsRead& rows) {
                          rows.rows(QStringLiteral("PERSONNELRESPONSE"),
                                    {QStringLiteral("ID"), QStringLiteral("APPARATUSNO"),
                                     QStringLiteral("PERSRESPNO")},
                                    QStringLiteral("ID = :ID AND APPARATUSNO = :APPARATUSNO"))
                              .withCascades();
                      });

} // namespace

TdmPersonnelResponse::TdmPersonnelResponse(QObject* parent)
    : QObject(parent), dsViewPersInc(&tqViewPersInc), dsPersonnelResp(&tqPersonnelResp),
      dsPersRespAction(&tqPersRespAction), crewShown_(crewOfAnApparatus)
{
    define(tqViewPersInc, fireDatabase, "tqViewPersInc",
           QStringLiteral("SELECT *\nFROM VIEWPERSONNELRESPONSE VIEWPERSONNELRESPONSE \n"
                          "WHERE (  ID = :ID ) AND ( APPARATUSNO = :APPARATUSNO)\nORDER BY\n"
                          " VIEWPERSONNELRESPONSE.LAST_NAME , VIEWPERSONNELRESPONSE.FIRST_NAME "
                          ", VIEWPERSONNELRESPONSE.MIDDLE_NAME"));
    // The ids are taken at each opening, so changing IncidentId or ApparatusNo has no effect on a
    // list that is already open.
    tqViewPersInc.beforeOpen = [this](DataSet&) {
        tqViewPersInc.paramByName(QStringLiteral("ID")).setValue(IncidentId);
        tqViewPersInc.paramByName(QStringLiteral("APPARATUSNO")).setValue(ApparatusNo);
    };
    crewShown_.ReadBeforeOpen(tqViewPersInc, {QStringLiteral("ID"), QStringLiteral("APPARATUSNO")});

    define(tqPersonnelResp, fireDatabase, "tqPersonnelResp",
           QStringLiteral("SELECT * FROM PERSONNELRESPONSE WHERE ID = :ID AND "
                          "APPARATUSNO = :APPARATUSNO AND PERSONNELID = :PERSONNELID "
                          "ORDER BY PERSONNELID"),
           true);
    usqlPersonnelResp.describe(
        {QStringLiteral("PERSONNELRESPONSE"),
         {QStringLiteral("ID"), QStringLiteral("APPARATUSNO"), QStringLiteral("PERSRESPNO")},
         {QStringLiteral("PERSONNELID"), QStringLiteral("ATTENDFLAG")}});
    editable(tqPersonnelResp, usqlPersonnelResp);
    // The keys come from the list's current row. Over an empty list all three are null and the
    // dataset opens without rows, but it can still take an appended one, which is how the first
    // member of a crew is added.
    tqPersonnelResp.beforeOpen = [this](DataSet&) {
        for (const char* name : {"ID", "APPARATUSNO", "PERSONNELID"})
            tqPersonnelResp.paramByName(QString::fromLatin1(name))
                .setValue(current(tqViewPersInc, name));
    };
    // The ids come from the module and not from the list, which may have no row yet. PERSONNELID
    // is left for the caller to set before posting.
    tqPersonnelResp.onNewRecord = [this](DataSet& ds) {
        ds.fieldByName(QStringLiteral("PERSRESPNO"))
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_PERSRESPNO")));
        ds.fieldByName(QStringLiteral("ID")).setValue(IncidentId);
        ds.fieldByName(QStringLiteral("APPARATUSNO")).setValue(ApparatusNo);
        ds.fieldByName(QStringLiteral("ATTENDFLAG")).setValue(1);
    };

    // A cancelled edit of the crew row takes its actions' changes along.
    tqPersonnelResp.afterCancel = [this](DataSet&) {
        if (tqPersRespAction.isOpen())
            tqPersRespAction.cancelUpdates();
    };

    define(
        tqPersRespAction, fireDatabase, "tqPersRespAction",
        QStringLiteral("SELECT * FROM PERSONNELACTIONTAKEN WHERE APPARATUSNO = :APPARATUSNO "
                       "AND PERSRESPNO = :PERSRESPNO ORDER BY APPARATUSNO, PERSRESPNO, ACTIONID"),
        true);
    usqlPersRespAction.describe(
        {QStringLiteral("PERSONNELACTIONTAKEN"),
         {QStringLiteral("ACTIONID")},
         {QStringLiteral("APPARATUSNO"), QStringLiteral("PERSRESPNO"), QStringLiteral("CODE")}});
    editable(tqPersRespAction, usqlPersRespAction);
    // CodeDesc is not a column of the table: it shows the DESCRIPTION found for the row's CODE in
    // the action code list.
    tqPersRespAction.addLookupField(QStringLiteral("CodeDesc"), QStringLiteral("CODE"),
                                    &dmFireCodes->tqFCActionTaken, QStringLiteral("CODE"),
                                    QStringLiteral("DESCRIPTION"));
    // Needs the crew row opened first, since PERSRESPNO is taken from it.
    tqPersRespAction.beforeOpen = [this](DataSet&) {
        for (const char* name : {"APPARATUSNO", "PERSRESPNO"})
            tqPersRespAction.paramByName(QString::fromLatin1(name))
                .setValue(current(tqPersonnelResp, name));
    };
    // The new action hangs on the crew row open at this moment; without one its PERSRESPNO would
    // be null.
    tqPersRespAction.onNewRecord = [this](DataSet& ds) {
        ds.fieldByName(QStringLiteral("ACTIONID"))
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_PERSRESPACTIONID")));
        ds.fieldByName(QStringLiteral("APPARATUSNO")).setValue(ApparatusNo);
        ds.fieldByName(QStringLiteral("PERSRESPNO"))
            .setValue(current(tqPersonnelResp, "PERSRESPNO"));
    };

    // Has no apparatus condition on purpose: it answers whether a person already rides on any unit
    // of the incident.
    define(tqPersInc, fireDatabase, "tqPersInc",
           QStringLiteral("SELECT *\nFROM VIEWPERSONNELRESPONSE VIEWPERSONNELRESPONSE \n"
                          "WHERE (  ID = :ID ) \n ORDER BY PERSONNELID"));
    tqPersInc.beforeOpen = [this](DataSet&) {
        tqPersInc.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    };
}

TdmPersonnelResponse::~TdmPersonnelResponse()
{
    // The datasets are closed here, while all members that their handlers use still exist.
    CloseAll();
    // Cleared only when it still points here, so the pointer to another instance is left alone.
    if (dmPersonnelResponse == this)
        dmPersonnelResponse = nullptr;
}

// Leaves the crew row and its actions closed, since they belonged to the list row that was current
// before.
void TdmPersonnelResponse::ReopenCrew()
{
    tqPersRespAction.close();
    tqPersonnelResp.close();
    tqViewPersInc.close();
    tqViewPersInc.open();
}

void TdmPersonnelResponse::OpenCurrentMember()
{
    // Closed from the actions up and opened from the crew row down, because the actions query
    // reads its key from the open crew row.
    tqPersRespAction.close();
    tqPersonnelResp.close();
    tqPersonnelResp.open();
    tqPersRespAction.open();
}

void TdmPersonnelResponse::DeleteCurrentMember()
{
    tqPersRespAction.close();
    tqPersonnelResp.close();
    // Taken before the list is reopened, which could change the current row. It is null for an
    // empty list, and then nothing is deleted but the list is still read again.
    const QVariant member = current(tqViewPersInc, "PERSRESPNO");
    try {
        if (!member.isNull())
            crewShown_.Delete(
                {{QStringLiteral("ID"), IncidentId}, {QStringLiteral("APPARATUSNO"), ApparatusNo}},
                IncidentId, QStringLiteral("PERSRESPNO = :PERSRESPNO"),
                {{QStringLiteral("PERSRESPNO"), member}});
    } catch (...) {
        // What the other workstation left is shown, and read for the next question.
        ReopenCrew();
        // Passes the same exception on to the caller, after the list has been refreshed.
        throw;
    }
    ReopenCrew();
}

void TdmPersonnelResponse::CloseAll()
{
    tqPersRespAction.close();
    tqPersonnelResp.close();
    tqViewPersInc.close();
    tqPersInc.close();
}

} // namespace fire
