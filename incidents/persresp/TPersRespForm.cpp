/*
 * Runs the crew list of one apparatus as a modal dialog, and counts, checks for and deletes that
 * crew without a window. Execute, the count and the check work from IncidentId and ApparatusNo,
 * which must be set beforehand; the read and the delete take their own values. The delete removes
 * rows as an earlier ReadPersRespRecords found them, so that read belongs before the user is
 * asked.
 */
#include "incidents/persresp/TPersRespForm.h"

#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/persresp/TfmSelectPersonnelResp.h"
#include "platform/data/Database.h"

namespace fire {

namespace {

void setKey(Query& query, int incidentId, int apparatusNo)
{
    query.paramByName(QStringLiteral("ID")).setValue(incidentId);
    query.paramByName(QStringLiteral("APPARATUSNO")).setValue(apparatusNo);
}

} // namespace

// PERSONNELACTIONTAKEN is not searched by incident directly: its rows are found through the
// PERSRESPNO of the crew rows, which do carry the incident's ID.
TPersRespForm::TPersRespForm(QObject* parent)
    : QObject(parent),
      crewAsRead_(QStringLiteral("tqPersonnelResp"),
                  QStringLiteral("SELECT * FROM PERSONNELRESPONSE WHERE ID = :ID AND "
                                 "APPARATUSNO = :APPARATUSNO"),
                  crewStatements_),
      actionsAsRead_(QStringLiteral("tqPersRespAction"),
                     QStringLiteral("SELECT * FROM PERSONNELACTIONTAKEN WHERE APPARATUSNO = "
                                    ":APPARATUSNO AND PERSRESPNO IN (SELECT PERSRESPNO FROM "
                                    "PERSONNELRESPONSE WHERE ID = :ID AND APPARATUSNO = "
                                    ":APPARATUSNO)"),
                     actionStatements_)
{
    crewStatements_.describe(
        {QStringLiteral("PERSONNELRESPONSE"),
         {QStringLiteral("ID"), QStringLiteral("APPARATUSNO"), QStringLiteral("PERSRESPNO")},
         {QStringLiteral("PERSONNELID"), QStringLiteral("ATTENDFLAG")}});
    actionStatements_.describe(
        {QStringLiteral("PERSONNELACTIONTAKEN"),
         {QStringLiteral("ACTIONID")},
         {QStringLiteral("APPARATUSNO"), QStringLiteral("PERSRESPNO"), QStringLiteral("CODE")}});
}

bool TPersRespForm::Execute()
{
    // Declared before the list so that it is destroyed after it: the list's destructor still
    // detaches its grid while the module exists.
    TdmPersonnelResponse dm;
    dmPersonnelResponse = &dm;
    // A parent that is not a widget casts to null, and the dialog then opens without a parent.
    TfmSelectPersonnelResp list(dm, qobject_cast<QWidget*>(parent()));
    list.FDID = FDID;
    list.Shift = Shift;
    // Both ids must reach the module before exec, because showing the window opens the crew query
    // with them.
    list.SetIncidentId(IncidentId);
    list.SetApparatusNo(ApparatusNo);
    list.ShiftDate = ShiftDate;
    list.ApparatusId = ApparatusId;
    return list.exec() == QDialog::Accepted;
}

int TPersRespForm::CountPersRespRecords()
{
    Query query(fireDatabase,
                QStringLiteral("SELECT APPARATUSNO FROM PERSONNELRESPONSE "
                               "WHERE ( ID = :ID ) AND ( APPARATUSNO = :APPARATUSNO);"));
    setKey(query, IncidentId, ApparatusNo);
    query.open();
    return query.recordCount();
}

bool TPersRespForm::HasApparatusRecord()
{
    Query query(fireDatabase, QStringLiteral("SELECT ID FROM VIEWAPPARATUSRESPONSE "
                                             "WHERE ID = :ID AND APPARATUSNO = :APPARATUSNO;"));
    setKey(query, IncidentId, ApparatusNo);
    query.open();
    return !query.isEmpty();
}

void TPersRespForm::ReadPersRespRecords(int incidentId, int apparatusNo)
{
    const QVariantMap key{{QStringLiteral("ID"), incidentId},
                          {QStringLiteral("APPARATUSNO"), apparatusNo}};
    crewAsRead_.read(key);
    actionsAsRead_.read(key);
}

void TPersRespForm::DeletePersRespRecord(int incidentId, int apparatusNo)
{
    IncidentId = incidentId;
    ApparatusNo = apparatusNo;
    const QVariantMap key{{QStringLiteral("ID"), incidentId},
                          {QStringLiteral("APPARATUSNO"), apparatusNo}};
    // One stale set is enough to read both again. After a read for incident 7, apparatus 2, a
    // delete for 7 and 3 reads afresh, while one for 7 and 2 keeps the rows as first read.
    if (!crewAsRead_.isReadWith(key) || !actionsAsRead_.isReadWith(key))
        ReadPersRespRecords(incidentId, apparatusNo);
    // Covers both removals: an exception from either one skips the commit.
    Transaction transaction(Database::byName(fireDatabase));
    // The actions first: their crew row is their key.
    actionsAsRead_.removeAll();
    crewAsRead_.removeAll();
    transaction.commit();
}

} // namespace fire
