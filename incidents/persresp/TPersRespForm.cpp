#include "incidents/persresp/TPersRespForm.h"

#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/persresp/TfmSelectPersonnelResp.h"
#include "platform/data/Database.h"

namespace fire {

namespace {

const QString fire = QStringLiteral("FIRE");

void setKey(Query& query, int incidentId, int apparatusNo)
{
    query.paramByName(QStringLiteral("ID")).setValue(incidentId);
    query.paramByName(QStringLiteral("APPARATUSNO")).setValue(apparatusNo);
}

} // namespace

TPersRespForm::TPersRespForm(QObject* parent) : QObject(parent) {}

bool TPersRespForm::Execute()
{
    TdmPersonnelResponse dm;
    dmPersonnelResponse = &dm;
    TfmSelectPersonnelResp list(dm, qobject_cast<QWidget*>(parent()));
    list.FDID = FDID;
    list.Shift = Shift;
    list.SetIncidentId(IncidentId);
    list.SetApparatusNo(ApparatusNo);
    list.ShiftDate = ShiftDate;
    list.ApparatusId = ApparatusId;
    return list.exec() == QDialog::Accepted;
}

int TPersRespForm::CountPersRespRecords()
{
    Query query(fire, QStringLiteral("SELECT APPARATUSNO FROM PERSONNELRESPONSE "
                                     "WHERE ( ID = :ID ) AND ( APPARATUSNO = :APPARATUSNO);"));
    setKey(query, IncidentId, ApparatusNo);
    query.open();
    return query.recordCount();
}

bool TPersRespForm::HasApparatusRecord()
{
    Query query(fire, QStringLiteral("SELECT ID FROM VIEWAPPARATUSRESPONSE "
                                     "WHERE ID = :ID AND APPARATUSNO = :APPARATUSNO;"));
    setKey(query, IncidentId, ApparatusNo);
    query.open();
    return !query.isEmpty();
}

void TPersRespForm::DeletePersRespRecord(int incidentId, int apparatusNo)
{
    IncidentId = incidentId;
    ApparatusNo = apparatusNo;
    Query actions(fire, QStringLiteral("DELETE FROM PERSONNELACTIONTAKEN WHERE APPARATUSNO = "
                                       ":APPARATUSNO AND PERSRESPNO IN (SELECT PERSRESPNO FROM "
                                       "PERSONNELRESPONSE WHERE ID = :ID AND APPARATUSNO = "
                                       ":APPARATUSNO)"));
    Query crew(fire, QStringLiteral("DELETE FROM PERSONNELRESPONSE WHERE ID = :ID AND "
                                    "APPARATUSNO = :APPARATUSNO"));
    Transaction transaction(actions.database());
    for (Query* query : {&actions, &crew}) {
        setKey(*query, incidentId, apparatusNo);
        query->execSql();
    }
    transaction.commit();
}

} // namespace fire
